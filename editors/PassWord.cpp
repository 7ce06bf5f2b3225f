/*
 * Builds the password window: a password field, a new password field, and a box that enables the
 * new password. LoadFields fills the fields from the image while state_ is 1, so the textChanged
 * handlers do not write anything back. Once state_ is 2, any change writes both passwords to the
 * image, and finishing an edit calls ImageEdited.
 */
#include "editors/PassWord.h"

#include "app/Maindb.h"
#include "editors/IdentityFields.h"
#include "editors/KeyFilter.h"
#include "radio/RadioImage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TfPassWord::TfPassWord(TfMaindb& db, QWidget* parent)
    : TEditorForm(QStringLiteral("fPassWord"), QStringLiteral("PassWord"), db.All, parent),
      db_(db) {
    auto* lbOld = new QLabel(QStringLiteral("PassWard"), this);
    lbOld->setObjectName(QStringLiteral("lbOld"));
    cxoPasd_ = new QLineEdit(this);
    cxoPasd_->setObjectName(QStringLiteral("cxoPasd"));
    auto* lbNew = new QLabel(QStringLiteral("New PassWard"), this);
    lbNew->setObjectName(QStringLiteral("lbNew"));
    cxnPasd_ = new QLineEdit(this);
    cxnPasd_->setObjectName(QStringLiteral("cxnPasd"));
    // The field starts disabled. LoadFields enables it when NewPasswordEnabled is set.
    cxnPasd_->setEnabled(false);
    cbNps_ = new QCheckBox(this);
    cbNps_->setObjectName(QStringLiteral("cbNps"));
    for (QLineEdit* edit : {cxoPasd_, cxnPasd_}) {
        edit->setMaxLength(static_cast<int>(RadioImage::Password.Size));
        RestrictTextField(*edit, PasswordCharAllowed);
        connect(edit, &QLineEdit::textChanged, this, [this] {
            // setText in LoadFields also emits textChanged. The state_ check keeps a half-loaded
            // pair of fields from being written back.
            if (state_ == 2)
                StorePasswords();
        });
        connect(edit, &QLineEdit::editingFinished, this, &TfPassWord::ImageEdited);
    }
    lbOld->setBuddy(cxoPasd_);
    lbNew->setBuddy(cxnPasd_);
    connect(cbNps_, &QCheckBox::toggled, this, &TfPassWord::cbNpsClick);

    auto* grid = new QGridLayout;
    grid->addWidget(lbOld, 0, 0);
    grid->addWidget(cxoPasd_, 0, 1);
    grid->addWidget(lbNew, 1, 0);
    grid->addWidget(cxnPasd_, 1, 1);
    grid->addWidget(cbNps_, 1, 2);
    SetBody(grid);
}

void TfPassWord::FormShow() {
    Translate();
    LoadFields();
}

void TfPassWord::LoadFields() {
    state_ = 1;
    const RadioImageView image(db_.All.Image);
    cxoPasd_->setText(QString::fromStdString(PasswordText(image)));
    const bool enabled = db_.All.NewPasswordEnabled;
    // setChecked emits toggled when the state changes. cbNpsClick then only copies the same value
    // back, and it stores nothing because state_ is still 1.
    cbNps_->setChecked(enabled);
    cxnPasd_->setEnabled(enabled);
    // While the box is unticked the field shows nothing. StorePasswords then leaves the stored new
    // password alone, because NewPasswordEnabled is false.
    cxnPasd_->setText(enabled ? QString::fromStdString(NewPasswordText(image)) : QString());
    state_ = 2;
}

void TfPassWord::StorePasswords() {
    ::StorePasswords(cxoPasd_->text().toStdString(), cxnPasd_->text().toStdString(), db_.All);
}

void TfPassWord::cbNpsClick() {
    const bool ticked = cbNps_->isChecked();
    cxnPasd_->setEnabled(ticked);
    // The flag is set before the store below, because ::StorePasswords writes the new password
    // only while this flag is true.
    db_.All.NewPasswordEnabled = ticked;
    // From now on a write sends the new password: it must be the one the
    // field shows, not bytes left in the image from before.
    if (state_ == 2) {
        StorePasswords();
        ImageEdited();
    }
}

void TfPassWord::btnOkClick() {
    StorePasswords();
    ImageEdited();
    CloseForm();
}
