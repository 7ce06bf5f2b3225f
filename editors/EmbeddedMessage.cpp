/*
 * Builds a fixed-size dialog with two single-line message fields stacked above an Ok and Cancel
 * row. Ok accepts the dialog and Cancel rejects it. Each field is capped at MessageLineLength
 * characters and limited to the characters AcceptMessageKey allows, whether they are typed or
 * pasted.
 */
#include "editors/EmbeddedMessage.h"

#include "editors/KeyFilter.h"
#include "editors/MessageFilter.h"
#include "lang/TranslateForm.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfEmbeddedMessage::TfEmbeddedMessage(const TALL& all, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fEmbeddedMessage"));
    setWindowTitle(QStringLiteral("Embedded Message"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* top = new QVBoxLayout(this);
    auto addLine = [&](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(MessageLineLength);
        // All 32 characters in view, even of the widest letter.
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QString(MessageLineLength, u'W')) +
            2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
        // The validator that RestrictTextField installs refuses a paste as a whole when any one of
        // its characters is refused.
        RestrictTextField(*edit, AcceptMessageKey);
        top->addWidget(edit);
    };
    addLine("edEMA");
    addLine("edEMB");

    auto* btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the minimum widths set above
    // decide its width and the window cannot be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);
    TranslateOnOpen(*this, all, true);
}
