/*
 * Gives the texts that windows which are not open would show in the chosen language, by reading
 * each form's stored texts with TFormTexts. StoredChannelTexts opens the channel grid form
 * "fChInfo" itself. The two function-setting helpers take a TFormTexts that the caller has already
 * opened for the settings form. Every lookup passes the built-in text, which is used as the answer
 * where no item replaces it.
 */
#include "editors/StoredTexts.h"

#include "lang/FormTexts.h"
#include "lang/ItemTags.h"

TChannelTexts StoredChannelTexts(const TALL& all) {
    const TFormTexts form = TFormTexts::OnOpen(all, "fChInfo");
    TChannelTexts texts;
    for (std::size_t i = 0; i < texts.ColumnList.size(); ++i) {
        // Each column title starts as the TChannelTexts default, and that default is handed to
        // form.Item for the same index.
        texts.ColumnList[i] = form.Item("lbColumns", static_cast<int>(i), texts.ColumnList[i]);
    }
    const auto list = [&](const char* name, std::array<std::string, 2>& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i] = form.Item(name, static_cast<int>(i), entries[i]);
        }
    };
    list("cbPower", texts.Power);
    list("cbWN", texts.Bandwidth);
    list("cbYesNo", texts.YesNo);
    texts.None = form.Item("cbDec", 0, texts.None);
    return texts;
}

std::string StoredFunSetCaption(const TFormTexts& texts, FunSetId id) {
    const TFunSetControl& c = FunSetControl(id);
    // A check box takes its caption from the control's Name and any other kind from its Label;
    // c.Caption is the built-in text.
    return texts.Caption(c.Kind == FunSetKind::Check ? c.Name : c.Label, c.Caption);
}

std::string StoredFunSetText(const TFormTexts& texts, const TFunctionSettings& settings,
                             FunSetId id) {
    const TFunSetControl& c = FunSetControl(id);
    const int index = settings[id];
    // Controls that are not lists, and a list with a negative index (no entry chosen), use
    // FunSetText's plain formatting.
    if (c.Kind != FunSetKind::List || index < 0) {
        return FunSetText(settings, id);
    }
    const int count = static_cast<int>(c.Entries.size());
    const std::string builtin(c.Entries[static_cast<std::size_t>(index)]);
    // Only the first TranslatedItemCount entries may be replaced by the language file. For
    // example, with 3 translated entries out of 5, index 4 shows the built-in entry.
    if (index < TranslatedItemCount(ItemList::ComboBox, c.Tag, true, count)) {
        return texts.Item(c.Name, index, builtin);
    }
    return builtin;
}
