#pragma once

#include "editors/ChannelTable.h"
#include "editors/FunctionSettings.h"

#include <string>

struct TALL;
class TFormTexts;

// The texts of windows that are not open, as they would show them once
// opened in the chosen language: for the report and the lists of differences
// between the image and a radio.

// The channel grid: column titles from its hidden layout list, option
// entries from its drop-down lists.
TChannelTexts StoredChannelTexts(const TALL& all);

// The function setting window, with `texts` its form's texts
// (TFormTexts::OnOpen(all, "fBFunSet")): the caption of a setting, and the
// entry a list shows (translated where the language file may replace it) or
// the value of a check box or of the gain level.
std::string StoredFunSetCaption(const TFormTexts& texts, FunSetId id);
std::string StoredFunSetText(const TFormTexts& texts, const TFunctionSettings& settings,
                             FunSetId id);
