#pragma once

#include <string>

struct TALL;

// The file the help command opens, in the data folder AppDir: the compiled
// help file HelpName_Language.chm when there is one, otherwise the manual of
// the language (Manual_Language.html), otherwise the English manual. Without
// any of them it is the compiled help file's path, so that the desktop says
// what is missing.
std::string HelpFile(const TALL& all);
