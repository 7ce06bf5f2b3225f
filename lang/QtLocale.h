#pragma once

class TProgramTexts;

// Makes Qt's own dialogs (file, print, print preview) and the serial port's
// reasons for a failure speak the language of the program texts: Qt's
// translations for their Locale text (e.g. "zh_CN"), as far as they are
// installed, and the program's own words where those lack one. Any other
// locale, or none found, leaves them in English.
void UseQtLocale(const TProgramTexts& texts);
