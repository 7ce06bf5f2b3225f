#pragma once

#include <string>

// Makes Qt's own dialogs (file, print, print preview) and the serial port's
// reasons for a failure speak the language of `locale` (a language file's Locale text, e.g.
// "zh_CN"), as far as Qt's translations for it are installed; any other locale, or none found,
// leaves them in English.
void UseQtLocale(const std::string& locale);
