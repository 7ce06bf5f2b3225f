#include "link/RadioDialog.h"

#include "app/Maindb.h"
#include "lang/ShowMessageBox.h"
#include "lang/TranslateForm.h"
#include "link/PortOpenError.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfRadioDialog::TfRadioDialog(TfMaindb& db, SerialLink& link, Scheduler& scheduler,
                             const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent), pBar(new QProgressBar(this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this)), db_(db), link_(link),
      scheduler_(scheduler) {
    setObjectName(name);
    setWindowTitle(caption);
    pBar->setObjectName(QStringLiteral("pBar"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    pBar->setRange(0, ProgramSession::ProgressMax);
    pBar->setValue(0);
    pBar->setMinimumWidth(320);
    btnOk->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pBar);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOk, &QPushButton::clicked, this, &TfRadioDialog::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfRadioDialog::reject);
}

TfRadioDialog::~TfRadioDialog() = default;

LinkEvents TfRadioDialog::Events() {
    LinkEvents events;
    // The bar is drawn from the event loop, once the engine has sent what
    // follows: a bar repaints at once when its value changes, and that would
    // hold up every request by the time the repaint takes.
    events.Progress = [this](int value) {
        QMetaObject::invokeMethod(
            pBar, [bar = pBar, value] { bar->setValue(value); }, Qt::QueuedConnection);
    };
    events.Message = [this](LinkMessage message, const std::string& reason) {
        ShowMessageBox(db_, db_.Language.Confirmation, MessageWithReason(message, reason),
                       MsgInformation);
    };
    events.Explain = [this](const Error& why) { return db_.Texts.Of(why); };
    events.AskForce = [this] {
        return ShowMessageBox(db_, db_.Language.Confirmation, db_.Language.Modforce, MsgYesNo) ==
               IdYes;
    };
    events.CloseRequest = [this] { done(QDialog::Accepted); };
    events.EnableOk = [this](bool enabled) { EnableOk(enabled); };
    return events;
}

std::string TfRadioDialog::MessageWithReason(LinkMessage message, const std::string& reason) const {
    const std::string& text = MessageText(db_.Language, message);
    return reason.empty() ? text : WithReason(text, reason);
}

void TfRadioDialog::EnableOk(bool enabled) {
    btnOk->setEnabled(enabled);
    // While Ok was disabled the focus, and with it Return, went to Cancel:
    // Ok takes both back, so Return starts the next radio.
    if (enabled) {
        btnOk->setDefault(true);
        btnOk->setFocus();
    }
}

void TfRadioDialog::AddContent(QWidget* widget) {
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->insertWidget(box->count() - 1, widget);
}

void TfRadioDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfRadioDialog::FormShow() {
    TranslateOnOpen(*this, db_.All, false);
    pBar->setMaximum(ProgramSession::ProgressMax);
    session_->Open();
}

void TfRadioDialog::btnOkClick() {
    session_->Start();
}

void TfRadioDialog::done(int result) {
    // Closing closes the port: whatever the engine still had pending is dropped.
    session_->Stop();
    QDialog::done(result);
}
