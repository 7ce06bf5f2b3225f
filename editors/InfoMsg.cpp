#include "editors/InfoMsg.h"

#include "app/Maindb.h"
#include "editors/IdentityFields.h"
#include "editors/KeyFilter.h"
#include "radio/RadioImage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// A read-only field takes the colour of the window behind it.
void ShowEditable(QLineEdit* edit, bool editable) {
    edit->setReadOnly(!editable);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base,
                     QPalette().color(editable ? QPalette::Base : QPalette::Window));
    edit->setPalette(palette);
}

} // namespace

TfInfoMsg::TfInfoMsg(TfMaindb& db, QWidget* parent)
    : TEditorForm(QStringLiteral("fInfoMsg"), QStringLiteral("Radio Information"), db.All, parent),
      db_(db) {
    auto* grid = new QGridLayout;
    auto addRow = [&](const char* label, const char* caption, const char* field) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(label));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(field));
        // Wide enough for the longest text a field shows: a blank write time,
        // or a serial number of the widest letter.
        const QFontMetrics metrics = edit->fontMetrics();
        edit->setMinimumWidth(
            std::max(metrics.horizontalAdvance(QStringLiteral("65535-255-255 255:255:255 ")),
                     metrics.horizontalAdvance(
                         QString(static_cast<int>(RadioImage::SerialNumber.Size), u'W'))) +
            2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
        ShowEditable(edit, false);
        l->setBuddy(edit);
        const int row = grid->rowCount();
        grid->addWidget(l, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    cxModel_ = addRow("lbModel", "Model Type", "cxModel");
    cxFreq_ = addRow("lbFreq", "Frequency[MHz]", "cxFreq");
    cxSerial_ = addRow("lbSerial", "Serial Number", "cxSerial");
    cxRadioTime_ = addRow("lbRadioTime", "Write Time", "cxRadioTime");
    cxSerial_->setMaxLength(static_cast<int>(RadioImage::SerialNumber.Size));
    // A character the image cannot hold is refused rather than stored as a
    // space. Typed letters become capitals, as serial numbers are written;
    // a stored serial number shows its letters as they are.
    RestrictTextField(*cxSerial_, IdentityChar);
    cxSerial_->installEventFilter(new KeyFilter(IdentityChar, cxSerial_, KeyFilter::Case::Upper));
    connect(cxSerial_, &QLineEdit::textChanged, this, &TfInfoMsg::cxSerialChange);
    // Each key is stored as it is typed; the whole entry is one undo step.
    connect(cxSerial_, &QLineEdit::editingFinished, this, &TfInfoMsg::ImageEdited);

    SetBody(grid);
}

void TfInfoMsg::FormShow() {
    Translate();
    LoadFields();
}

void TfInfoMsg::LoadFields() {
    state_ = 1;
    const TALL& all = db_.All;
    const RadioImageView image(all.Image);
    cxModel_->setText(Text(all.ModelName));
    cxFreq_->setText(Text(all.BandText));
    if (all.SerialEditable)
        ShowEditable(cxSerial_, true);
    cxSerial_->setText(Text(SerialNumberText(image)));
    cxRadioTime_->setText(Text(WriteTimeText(image)));
    state_ = 2;
}

void TfInfoMsg::cxSerialChange() {
    if (state_ == 2)
        StoreSerialNumber(cxSerial_->text().toStdString(), db_.All);
}

void TfInfoMsg::btnOkClick() {
    StoreSerialNumber(cxSerial_->text().toStdString(), db_.All);
    ImageEdited();
    CloseForm();
}
