/*
 * Builds the channel edit window and keeps it in step with a TChannelEditor. Controls sit in one
 * grid on a single tab. Each user change is read into the editor's form by ReadControls, handed to
 * the matching editor call, and drawn back by ShowForm. The loading_ flag makes every handler
 * ignore values that LoadChannel and ShowForm write themselves. rxEdited_ and txEdited_ let the
 * frequency handlers act only after the user typed in that field, and warnings are shown only once
 * the form has been redrawn.
 */
#include "editors/BInfoEdit.h"

#include "app/Maindb.h"
#include "editors/FreqWarning.h"
#include "editors/KeyFilter.h"
#include "editors/ToneBox.h"
#include "editors/ToneLists.h"
#include "editors/ToneOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The channel box: a typed value is taken down to a whole channel and held to
// 1..16 when the box is left, never refused.
class ChannelSpin : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Any character besides space, digit and point is refused outright. Otherwise the text is
    // Acceptable only when ChannelBoxValue gives a nonzero value whose plain number equals the
    // trimmed input. QString::number of an int never holds a point, so a text such as "3.5" always
    // stays Intermediate and is left to fixup.
    QValidator::State validate(QString& input, int&) const override {
        const std::string text = input.toStdString();
        if (text.find_first_not_of(" 0123456789.") != std::string::npos) {
            return QValidator::Invalid;
        }
        const int value = ChannelBoxValue(text, 0);
        return value != 0 && QString::number(value) == input.trimmed() ? QValidator::Acceptable
                                                                       : QValidator::Intermediate;
    }
    // Qt calls this when the box is left holding Intermediate text. The current value() goes in as
    // ChannelBoxValue's fallback, and its result replaces the text.
    void fixup(QString& input) const override {
        input = QString::number(ChannelBoxValue(input.toStdString(), value()));
    }
};

// Captions go in column 0 of the row; the caller puts the matching field in column 1.
QLabel* AddLabel(QGridLayout* grid, const char* name, const char* caption, int row) {
    auto* label = new QLabel(QString::fromLatin1(caption));
    label->setObjectName(QString::fromLatin1(name));
    grid->addWidget(label, row, 0);
    return label;
}

// Returns the same pointer, so a widget can be created and named in one expression.
template <class W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TfBInfoEdit::TfBInfoEdit(TfMaindb& db, EditorHost& host, QWidget* parent)
    : TEditorForm(QStringLiteral("fBInfoEdit"), QStringLiteral("Channel Edit"), db.All, parent),
      db_(db), editor_(db.All, host, ToneBoxList().front()) {
    // The default picker is the tone option dialog; the member is read at each double click, so a
    // replacement takes effect at once.
    PickTone = [this](QWidget* owner) { return TfToneOption::PickTone(db_, owner); };

    auto* pages = Named(new QTabWidget(this), "pcInfo");
    auto* page = Named(new QWidget, "tsInfo");
    pages->addTab(page, QStringLiteral("Information"));
    auto* grid = new QGridLayout(page);

    sexd_ = Named(new ChannelSpin, "sexd");
    sexd_->setRange(1, RadioImage::MaxChannels);
    // Without keyboard tracking, valueChanged fires only on Enter or on leaving the box. Typing
    // "12" therefore never jumps to channel 1 on the way.
    sexd_->setKeyboardTracking(false);
    // An out-of-range number is set to the nearest bound rather than kept.
    sexd_->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    eRx_ = Named(new QLineEdit, "eRx");
    eTX_ = Named(new QLineEdit, "eTX");
    cbQT_ = MakeToneBox("cbQT", this, nullptr);
    cbDQT_ = MakeToneBox("cbDQT", this, nullptr);
    cbkz_ = Named(new QComboBox, "cbkz");
    cbfsgl_ = Named(new QComboBox, "cbfsgl");
    chsmtj_ = Named(new QCheckBox(QStringLiteral("Scan Add")), "chsmtj");
    chfm_ = Named(new QCheckBox(QStringLiteral("Busy Lock")), "chfm");
    chCp_ = Named(new QCheckBox(QStringLiteral("Compander")), "chCp");
    chSr_ = Named(new QCheckBox(QStringLiteral("Scrambler")), "chSr");
    chWp_ = Named(new QCheckBox(QStringLiteral("Whisper")), "chWp");
    chpppy_ = Named(new QCheckBox(QStringLiteral("Beat Shift")), "chpppy");

    // labels, fields and the loop below are paired by index, and the loop count of 7 must match
    // both arrays.
    const std::pair<const char*, const char*> labels[] = {
        {"lbChannel", "Channel No."}, {"lbRx", "RX Frequency[MHz]"}, {"lbTx", "TX Frequency[MHz]"},
        {"lbDec", "QT/DQT Deconde"},  {"lbEnc", "QT/DQT Encode"},    {"lbWN", "Wide/Narrow"},
        {"lbPower", "TX Power"},
    };
    QWidget* fields[] = {sexd_, eRx_, eTX_, cbQT_, cbDQT_, cbkz_, cbfsgl_};
    for (int row = 0; row < 7; ++row) {
        AddLabel(grid, labels[row].first, labels[row].second, row);
        grid->addWidget(fields[row], row, 1);
    }
    // Two boxes per row from row 7: i=0,1 fill row 7, i=2,3 row 8, and i=4,5 row 9, so chWp_ lands
    // in row 9, column 1.
    QCheckBox* checks[] = {chsmtj_, chfm_, chCp_, chSr_, chpppy_, chWp_};
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(checks[i], 7 + i / 2, i % 2);
    }
    // chWp_ keeps its grid cell while hidden, and ReadControls still copies its state into the
    // form.
    chWp_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    // A fixed form like the other editors: nothing to gain from a larger one.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QLineEdit* box : {eRx_, eTX_}) {
        RestrictTextField(*box, FreqKeyAllowed);
    }
    // activated covers a pick from the list and editingFinished covers typed text. Both may fire
    // for one change, but ToneChange returns once the box text equals the form's, so the second
    // call does nothing.
    for (QComboBox* box : {cbQT_, cbDQT_}) {
        connect(box, &QComboBox::activated, this, [this, box] { ToneChange(box); });
        connect(box->lineEdit(), &QLineEdit::editingFinished, this,
                [this, box] { ToneChange(box); });
    }
    // Item index 1 means Narrow and High power in ReadControls and ShowForm. High is preselected
    // until LoadChannel sets the record's value.
    cbkz_->addItems({QStringLiteral("Wide"), QStringLiteral("Narrow")});
    cbfsgl_->addItems({QStringLiteral("Low"), QStringLiteral("High")});
    cbfsgl_->setCurrentIndex(1);

    connect(sexd_, &QSpinBox::valueChanged, this, &TfBInfoEdit::sexdChange);
    // textEdited fires only for user typing, not for setText, so these flags mark real edits.
    // editingFinished also fires when focus just passes through, and the flags keep that from
    // reaching the editor.
    connect(eRx_, &QLineEdit::textEdited, this, [this] { rxEdited_ = true; });
    connect(eTX_, &QLineEdit::textEdited, this, [this] { txEdited_ = true; });
    connect(eRx_, &QLineEdit::editingFinished, this, &TfBInfoEdit::eRxChange);
    connect(eTX_, &QLineEdit::editingFinished, this, &TfBInfoEdit::eTXChange);
    // activated and clicked come only from the user, so setCurrentIndex and setChecked in ShowForm
    // never store the channel.
    for (QComboBox* box : {cbkz_, cbfsgl_}) {
        connect(box, &QComboBox::activated, this, &TfBInfoEdit::StoreChannel);
    }
    for (QCheckBox* box : {chsmtj_, chfm_, chCp_, chSr_, chpppy_}) {
        connect(box, &QCheckBox::clicked, this, &TfBInfoEdit::StoreChannel);
    }
    // Runs last, once every control it writes exists.
    LoadChannel();
}

TfBInfoEdit::~TfBInfoEdit() {
    // The boxes lose the focus while QWidget tears them down; their signals
    // must not reach this window any more.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
    }
}

void TfBInfoEdit::FormShow() {
    // Handlers ignore anything that Translate's text changes set off.
    loading_ = true;
    Translate();
    loading_ = false;
    // The first tone entry is the text of "no tone" in the current language.
    if (cbQT_->count() > 0) {
        editor_.SetNoneText(cbQT_->itemText(0).toStdString());
        cbDQT_->setItemText(0, cbQT_->itemText(0));
    }
    // Writes the record into the controls afresh after the texts were replaced.
    LoadChannel();
}

void TfBInfoEdit::LoadChannel() {
    loading_ = true;
    // setValue emits valueChanged, but loading_ makes sexdChange return, so the record is loaded
    // only once.
    sexd_->setValue(db_.All.CurrentChannel);
    editor_.LoadChannel();
    ShowForm();
    loading_ = false;
}

void TfBInfoEdit::FinishEditing() {
    // A command works on the image as the fields show it: an entry still in
    // a field is taken as if the field had been left.
    eRxChange();
    eTXChange();
    ToneChange(cbQT_);
    ToneChange(cbDQT_);
}

void TfBInfoEdit::ReadControls() {
    TChannelForm& form = editor_.Form;
    form.Rx = eRx_->text().toStdString();
    form.Tx = eTX_->text().toStdString();
    form.RxTone = cbQT_->currentText().toStdString();
    form.TxTone = cbDQT_->currentText().toStdString();
    // Index 1 of each list is stored as 1 and any other index as 0, matching ShowForm's
    // setCurrentIndex.
    form.Narrow = cbkz_->currentIndex() == 1 ? 1 : 0;
    form.HighPower = cbfsgl_->currentIndex() == 1 ? 1 : 0;
    form.ScanAdd = chsmtj_->isChecked();
    form.BusyLock = chfm_->isChecked();
    form.Compander = chCp_->isChecked();
    form.Scrambler = chSr_->isChecked();
    form.BeatShift = chpppy_->isChecked();
    form.Whisper = chWp_->isChecked();
}

void TfBInfoEdit::ShowForm() {
    // Saving and restoring the flag lets this run inside LoadChannel or sexdChange without ending
    // their guard early.
    const bool wasLoading = loading_;
    loading_ = true;
    const TChannelForm& form = editor_.Form;
    eRx_->setText(Text(form.Rx));
    eTX_->setText(Text(form.Tx));
    cbQT_->setEditText(Text(form.RxTone));
    cbDQT_->setEditText(Text(form.TxTone));
    cbkz_->setCurrentIndex(form.Narrow);
    cbfsgl_->setCurrentIndex(form.HighPower);
    chsmtj_->setChecked(form.ScanAdd);
    chfm_->setChecked(form.BusyLock);
    chCp_->setChecked(form.Compander);
    chSr_->setChecked(form.Scrambler);
    chpppy_->setChecked(form.BeatShift);
    // FieldsEnabled gates everything but the channel box, RX frequency and encode tone; the encode
    // tone follows its own flag.
    for (QWidget* field : std::initializer_list<QWidget*>{eTX_, cbQT_, cbkz_, cbfsgl_, chsmtj_,
                                                          chfm_, chCp_, chSr_, chpppy_}) {
        field->setEnabled(form.FieldsEnabled);
    }
    cbDQT_->setEnabled(form.TxToneEnabled);
    // The boxes now show the form's text, so no typing is pending.
    rxEdited_ = false;
    txEdited_ = false;
    loading_ = wasLoading;
}

void TfBInfoEdit::StoreChannel() {
    if (loading_) {
        return;
    }
    ReadControls();
    editor_.StoreChannel();
}

void TfBInfoEdit::eRxChange() {
    if (loading_ || !rxEdited_) {
        return;
    }
    // The flag is cleared first, so a further editingFinished for the same edit does nothing.
    rxEdited_ = false;
    ReadControls();
    const auto messages = editor_.RxChanged();
    // The fields are redrawn before any warning, so the warning appears over values that are
    // already corrected.
    ShowForm();
    for (FreqMsg msg : messages) {
        ShowFreqWarning(db_, msg);
    }
}

void TfBInfoEdit::eTXChange() {
    if (loading_ || !txEdited_) {
        return;
    }
    txEdited_ = false;
    ReadControls();
    const auto messages = editor_.TxChanged();
    ShowForm();
    // After a TX entry the cursor moves on to the decode tone, unless TX was left empty.
    if (!eTX_->text().isEmpty()) {
        cbQT_->setFocus();
    }
    for (FreqMsg msg : messages) {
        ShowFreqWarning(db_, msg);
    }
}

void TfBInfoEdit::ToneChange(QComboBox* box) {
    const bool encode = box == cbDQT_;
    // cbDQT_ is the encode box and compares with TxTone; cbQT_ compares with RxTone. An unchanged
    // text returns early.
    const std::string& shown = encode ? editor_.Form.TxTone : editor_.Form.RxTone;
    if (loading_ || box->currentText().toStdString() == shown) {
        return;
    }
    ReadControls();
    editor_.ToneChanged(encode);
    ShowForm();
}

void TfBInfoEdit::sexdChange(int value) {
    if (loading_) {
        return;
    }
    // Holds loading_ while ShowForm writes the new channel, so its writes do not come back as
    // edits.
    loading_ = true;
    editor_.ChannelChosen(value);
    ShowForm();
    loading_ = false;
}

bool TfBInfoEdit::eventFilter(QObject* watched, QEvent* event) {
    // A double click in an enabled tone box's text opens the picker. The event is consumed even
    // when the picker returns an empty string, and then nothing changes.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QComboBox* box : {cbQT_, cbDQT_}) {
            if (watched == box->lineEdit() && box->isEnabled()) {
                const QString tone = PickTone(this);
                if (!tone.isEmpty()) {
                    box->setEditText(tone);
                    ToneChange(box);
                }
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
