#include "editors/ToneBox.h"

#include "editors/KeyFilter.h"
#include "editors/ToneLists.h"
#include "lang/ItemTags.h"
#include "lang/TranslateForm.h"

#include <QComboBox>
#include <QLineEdit>

QComboBox* MakeToneBox(const char* name, QObject* watcher, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Completing "25" to "250.3" would store a tone the user did not type.
    box->setCompleter(nullptr);
    SetTag(*box, TagFirstItem);
    for (const std::string& tone : ToneBoxList()) {
        box->addItem(QString::fromStdString(tone));
    }
    // The box takes the keys and passes them to its text field itself, past
    // any filter there: the key rule sits on the box. A code is read in
    // capitals only ("d023n" would be no code at all), so letters are
    // typed as capitals.
    box->installEventFilter(new KeyFilter(ToneKeyAllowed, box, KeyFilter::Case::Upper));
    box->lineEdit()->installEventFilter(watcher);
    return box;
}
