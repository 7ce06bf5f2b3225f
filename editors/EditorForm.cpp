/*
 * Holds the common behaviour of editor windows: an object name and caption, an Ok and Close button
 * row under the body, closing through the work-area frame, telling the host of edits, and a
 * one-time load on first show. Subclasses build their body and pass it to SetBody, and they
 * implement FormShow.
 */
#include "editors/EditorForm.h"

#include "app/EditorHost.h"
#include "lang/TranslateForm.h"

#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sub-window of the work area that holds the editor, or the editor itself
// when it is shown on its own.
QWidget* Frame(QWidget* editor) {
    // qobject_cast yields null when the parent is not a work-area sub-window, so the editor itself
    // is used.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget()))
        return sub;
    return editor;
}

} // namespace

TEditorForm::TEditorForm(const QString& name, const QString& caption, const TALL& all,
                         QWidget* parent)
    : QWidget(parent), all_(all) {
    setObjectName(name);
    setWindowTitle(caption);
    // Closing deletes the widget, so no caller may keep a pointer to it after CloseForm.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TEditorForm::SetBody(QLayout* body) {
    auto* btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->hide();
    // btnOkClick is virtual, so the hidden Ok runs a subclass's storing step before closing.
    connect(btnOk, &QPushButton::clicked, this, &TEditorForm::btnOkClick);
    auto* btnCancel = new QPushButton(QStringLiteral("&Close"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &TEditorForm::CloseForm);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(buttons);
    // The window takes its layout's size and cannot be resized by the user.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

void TEditorForm::Translate() {
    TranslateOnOpen(*this, all_, true);
}

void TEditorForm::CloseForm() {
    // Closing only the inner widget would leave an empty sub-window in the work area, so the frame
    // is closed.
    Frame(this)->close();
}

void TEditorForm::btnOkClick() {
    CloseForm();
}

void TEditorForm::ImageEdited() {
    if (host_ != nullptr) {
        host_->ImageEdited();
    }
}

void TEditorForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag makes the load and placement happen on the first show only, not on every re-show.
    if (!shown_) {
        shown_ = true;
        FormShow();
        constexpr int Margin = 20;
        // The frame is placed 20 pixels from its parent's corner after FormShow has filled the
        // window.
        Frame(this)->move(Margin, Margin);
    }
}
