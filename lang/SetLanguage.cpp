/*
 * A dialog for picking the program's language. Two lists run side by side: the combo box shows
 * display texts, and the hidden list holds the language names at the same rows. Both are refilled
 * from ReadLanguageLists each time the dialog is shown by the program. OK stores the chosen index
 * and name in db_.All and marks the language as changed. ChooseLanguage runs the dialog modally
 * and reloads the program texts only after such a change.
 */
#include "lang/SetLanguage.h"

#include "app/Maindb.h"
#include "lang/ItemTags.h"
#include "lang/ShowMessageBox.h"
#include "lang/SysInfo.h"
#include "lang/TranslateForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

// Returns the same widget once it is named, so members can be made and named within the
// initializer list.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TfSetLanguage::TfSetLanguage(TfMaindb& db, QWidget* parent)
    : QDialog(parent), db_(db),
      lbName(Named(new QLabel(QStringLiteral("Language Mode: "), this), "lbName")),
      cbLanguage(Named(new QComboBox(this), "cbLanguage")),
      Language(Named(new QListWidget(this), "Language")),
      btnOk(Named(new QPushButton(QStringLiteral("&Ok"), this), "btnOk")),
      btnCancel(Named(new QPushButton(QStringLiteral("&Cancel"), this), "btnCancel")),
      titleRoom_(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed)) {
    setObjectName(QStringLiteral("fSetLanguage"));
    setWindowTitle(QStringLiteral("Language File Setup"));
    SetTag(*cbLanguage, TagData);
    // These placeholder rows are replaced by FormShow each time the dialog is shown.
    cbLanguage->addItems({QStringLiteral("English"), QStringLiteral("Chinese")});
    Language->addItems({QStringLiteral("English"), QStringLiteral("Chinese")});
    Language->hide();
    btnOk->setDefault(true);

    auto* row = new QHBoxLayout;
    row->addWidget(lbName);
    row->addWidget(cbLanguage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->addItem(titleRoom_);
    // With a fixed size, the dialog follows the layout's size hint, so the spacer's width sets the
    // dialog's width.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOk, &QPushButton::clicked, this, &TfSetLanguage::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfSetLanguage::reject);
}

void TfSetLanguage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restoring a minimised window is no new show: the lists stay as picked.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TfSetLanguage::FormShow() {
    cbLanguage->clear();
    Language->clear();
    std::vector<std::string> display;
    std::vector<std::string> names;
    // The two lists come back separately and may differ in length; btnOkClick checks for that.
    ReadLanguageLists(db_.All, display, names);
    for (const auto& text : display) {
        cbLanguage->addItem(QString::fromStdString(text));
    }
    for (const auto& name : names) {
        Language->addItem(QString::fromStdString(name));
    }
    // This runs before the caption is measured, so the width is taken from the caption as it
    // stands after this call.
    TranslateOnOpen(*this, db_.All, false);
    // The dialog is as wide as its caption needs beside the title bar's
    // buttons; the list takes the extra width.
    constexpr int TitleBarButtons = 120;
    // For example, a caption 180 pixels wide makes the spacer 300 wide.
    titleRoom_->changeSize(fontMetrics().horizontalAdvance(windowTitle()) + TitleBarButtons, 0,
                           QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The layout must be recomputed to take up the spacer's new size.
    layout()->invalidate();
    // A stored index past the end of the display list leaves nothing selected (-1).
    cbLanguage->setCurrentIndex(db_.All.LanguageIndex < cbLanguage->count() ? db_.All.LanguageIndex
                                                                            : -1);
    // Reset so that an OK from an earlier showing does not count for this one.
    languageChanged_ = false;
}

void TfSetLanguage::btnOkClick() {
    const int selected = cbLanguage->currentIndex();
    // Keeping the stored index closes the dialog without marking a change.
    if (selected != db_.All.LanguageIndex) {
        // A selection of -1, where nothing is picked, also lands here.
        if (selected < 0 || selected >= Language->count()) {
            // The display list is longer than the list of language names: there
            // is no language file to switch to.
            ShowMessageBox(db_, db_.Language.Confirmation,
                           db_.Texts(TextId::LanguageIndexOutOfBounds, {std::to_string(selected)}),
                           MsgInformation);
            // Returning without accept keeps the dialog open, so another language can be picked.
            return;
        }
        languageChanged_ = true;
        // The name is taken from the hidden list's row that matches the chosen display text.
        db_.All.LanguageName = Language->item(selected)->text().toStdString();
        db_.All.LanguageIndex = selected;
    }
    accept();
}

bool ChooseLanguage(TfMaindb& db, QWidget* parent) {
    TfSetLanguage dialog(db, parent);
    dialog.exec();
    if (!dialog.LanguageChanged()) {
        return false;
    }
    // Texts are reloaded only after a different language was accepted. Cancel, or OK on the same
    // index, returns false.
    db.LoadTexts();
    return true;
}
