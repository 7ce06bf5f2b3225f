#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

class TfMaindb;

// Each window that has a section in the language files, built on a data
// module the caller owns, keyed by its section. A new window adds itself to
// the table in LanguageWindows.cpp.
using WindowFactory = std::function<std::unique_ptr<QWidget>(TfMaindb&)>;
const std::map<std::string, WindowFactory>& LanguageWindows();
