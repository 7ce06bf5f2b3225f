/*
 * Builds the Power Test dialog and binds it to a TestSequencer that talks to the radio. The
 * constructor makes every widget. FormShow, run once on the first non-spontaneous show,
 * translates, loads the test code, fills the sub-band list and selects its first entry. The
 * sequencer calls back through TestEvents to drive progress, indicator lights, port status, panel
 * enabling and closing. User edits go the other way: a band or frequency change sets the slot and
 * frequency, and a released slider or a confirmed power box sends a power level.
 */
#include "link/TestFrm.h"

#include "app/Maindb.h"
#include "editors/FreqEntry.h"
#include "lang/ItemTags.h"
#include "lang/ShowMessageBox.h"
#include "lang/TranslateForm.h"
#include "link/ProgramPort.h"
#include "link/TestCode.h"
#include "radio/FreqCodec.h"
#include "radio/NumberText.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSlider>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Power values run 0..255: the slider range, the ceiling for typed values, and what fits the byte
// sent.
constexpr int MaxPower = 255;

template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A light is a small label whose window colour shows the state; SetIndicator recolours it later.
QLabel* Light(QWidget* parent, const char* name, const QColor& color) {
    auto* light = Named(new QLabel(parent), name);
    light->setFixedSize(14, 14);
    light->setAutoFillBackground(true);
    QPalette palette = light->palette();
    palette.setColor(QPalette::Window, color);
    light->setPalette(palette);
    return light;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

TfTestFrm::TfTestFrm(TfMaindb& db, SerialLink& link, Scheduler& scheduler, QWidget* parent)
    : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("fTestFrm"));
    setWindowTitle(QStringLiteral("Power Test"));

    pMain = Named(new QWidget(this), "pMain");
    lbRange = Named(new QLabel(QStringLiteral("Select range for Frequency"), pMain), "lbRange");
    cxFreq = Named(new QComboBox(pMain), "cxFreq");
    SetTag(*cxFreq, TagData);
    lbFreqV = Named(new QLabel(QStringLiteral("Test Frequency"), pMain), "lbFreqV");
    cxFreqV = Named(new QLineEdit(pMain), "cxFreqV");
    cxFreqV->setMaxLength(12);
    const char* rowLabels[] = {"lbTx0", "lbTx1"};
    const char* bars[] = {"tbTx0", "tbTx1"};
    const char* boxes[] = {"ceTx0", "ceTx1"};
    const char* marks[] = {"fP0", "fP1"};
    const QString captions[] = {QStringLiteral("Low Power"), QStringLiteral("High Power")};
    auto* grid = new QGridLayout;
    grid->addWidget(lbRange, 0, 0, 1, 2);
    grid->addWidget(cxFreq, 0, 2, 1, 2);
    grid->addWidget(lbFreqV, 1, 0, 1, 2);
    grid->addWidget(cxFreqV, 1, 2, 1, 2);
    for (int row = 0; row < 2; ++row) {
        fP[row] = Light(pMain, marks[row], Qt::blue);
        lbTx[row] = Named(new QLabel(captions[row], pMain), rowLabels[row]);
        tbTx[row] = Named(new QSlider(Qt::Horizontal, pMain), bars[row]);
        tbTx[row]->setRange(0, MaxPower);
        tbTx[row]->setFocusPolicy(Qt::NoFocus);
        // Installed so that eventFilter can swallow keys and the wheel and send the value on mouse
        // release.
        tbTx[row]->installEventFilter(this);
        ceTx[row] = Named(new QLineEdit(QStringLiteral("0"), pMain), boxes[row]);
        // The box takes up to six digits; anything above the maximum is clamped when editing
        // finishes.
        ceTx[row]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,6}")), ceTx[row]));
        ceTx[row]->setMaximumWidth(60);
        grid->addWidget(fP[row], row + 2, 0);
        grid->addWidget(lbTx[row], row + 2, 1);
        grid->addWidget(tbTx[row], row + 2, 2);
        grid->addWidget(ceTx[row], row + 2, 3);
        connect(tbTx[row], &QSlider::valueChanged, this,
                [this, row](int value) { TrackBarChange(row, value); });
        connect(ceTx[row], &QLineEdit::editingFinished, this, [this, row] { ceTxValidate(row); });
    }
    // Only one adjust mark shows at a time, at first the low-power one.
    fP[1]->hide();

    btnTx = Named(new QPushButton(QStringLiteral("Online"), pMain), "btnTx");
    fSTx = Light(pMain, "fSTx", palette().color(QPalette::Button));
    btnPtt = Named(new QPushButton(QStringLiteral("PTT"), pMain), "btnPtt");
    fD1 = Light(pMain, "fD1", palette().color(QPalette::Button));
    btnClose = Named(new QPushButton(QStringLiteral("Close"), pMain), "btnClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fSTx);
    buttons->addWidget(btnTx);
    buttons->addWidget(fD1);
    buttons->addWidget(btnPtt);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* panel = new QVBoxLayout(pMain);
    panel->addLayout(grid);
    panel->addLayout(buttons);

    MainBar = Named(new QStatusBar(this), "MainBar");
    MainBar->setSizeGripEnabled(false);
    lbPort = Named(new QLabel(MainBar), "lbPort");
    lbPort->setMinimumWidth(120);
    cxBar = Named(new QProgressBar(MainBar), "cxBar");
    cxBar->setTextVisible(false);
    cxBar->hide();
    MainBar->addWidget(lbPort);
    MainBar->addWidget(cxBar, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pMain);
    layout->addWidget(MainBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cxFreq, &QComboBox::currentIndexChanged, this, &TfTestFrm::cxFreqChange);
    connect(cxFreqV, &QLineEdit::editingFinished, this,
            &TfTestFrm::cxFreqVPropertiesEditValueChanged);
    connect(btnTx, &QPushButton::clicked, this,
            [this] { seq_->GoOnline(db_.All.ComPort, db_.All.TestCode); });
    connect(btnPtt, &QPushButton::clicked, this, [this] { seq_->TogglePtt(); });
    // Close always leaves through the sequencer, whether or not the transmitter is keyed.
    connect(btnClose, &QPushButton::clicked, this, [this] { LeaveWith(QDialog::Accepted); });
    // Return confirms the box it is typed in and nothing else: no button is
    // the dialog's default.
    for (QPushButton* button : {btnTx, btnPtt, btnClose})
        button->setAutoDefault(false);

    // The button lambdas above read seq_ only when clicked, by which time it is set.
    seq_ = std::make_unique<TestSequencer>(link, scheduler, Events());
}

TfTestFrm::~TfTestFrm() = default;

TestEvents TfTestFrm::Events() {
    TestEvents e;
    e.Progress = [this](const TestProgress& progress) {
        // A maximum of 0 would turn the bar into a busy indicator, so at least 1 is used.
        cxBar->setMaximum(std::max(progress.Max, 1));
        cxBar->setValue(progress.Position);
        cxBar->setVisible(progress.Shown);
    };
    e.EnablePanel = [this](bool enabled) { EnablePanel(enabled); };
    e.EnableTestControls = [this](bool enabled) { EnableTestControls(enabled); };
    e.PortOpened = [this] { SetPortStatus(" COM:    " + db_.Language.Open); };
    e.PortOpenFailed = [this](const Error& why) {
        const std::string& text = db_.Language.LPortError;
        const std::string reason = db_.Texts.Of(why);
        // The reason goes on a second line only when the error has a text.
        ShowMessageBox(db_, db_.Language.Confirmation, reason.empty() ? text : text + "\n" + reason,
                       MsgInformation);
    };
    e.PortClosed = [this] {
        SetPortStatus(db_.Texts(TextId::PortClosedStatus));
        SetIndicator(fSTx, false);
    };
    e.OnlineDone = [this] {
        SetIndicator(fSTx, true);
        ShowCachedPower();
    };
    e.PttChanged = [this](bool on) {
        btnPtt->setProperty("state", on ? 1 : 0);
        SetIndicator(fD1, on);
    };
    e.AskRetry = [this] {
        return ShowMessageBox(db_, db_.Language.Confirmation, db_.Language.ComError,
                              MsgRetryCancel) == IdRetry;
    };
    // The sequencer ends a leave here: it is stopped and the dialog closes with the result
    // LeaveWith saved, bypassing the override of done.
    e.CloseRequest = [this] {
        seq_->Stop();
        QDialog::done(leaveResult_);
    };
    return e;
}

void TfTestFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring from minimised, do not count as the first show.
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        FormShow();
    }
}

void TfTestFrm::FormShow() {
    // The test controls stay off until the sequencer enables them through its events.
    EnableTestControls(false);
    TranslateOnOpen(*this, db_.All, false);
    LoadTestCode(db_.All);
    showAdjustMark_ = true;
    // Set before the bands load; with a first band, ShowCachedPower leaves it cleared, otherwise
    // it stays set.
    seq_->SetBusy(true);
    SetPortStatus(" COM:    " + db_.Language.Close);
    bands_ = SubBands(db_.All.BandLow, db_.All.BandHigh);
    // Signals are blocked while the list is rebuilt, so the change handler runs once, called
    // directly for index 0.
    const QSignalBlocker block(cxFreq);
    cxFreq->clear();
    for (const auto& band : bands_)
        cxFreq->addItem(Text(band.Text));
    if (!bands_.empty()) {
        cxFreq->setCurrentIndex(0);
        cxFreqChange(0);
    }
}

// Escape and the close box close at once, unless the transmitter is keyed:
// then they leave as Close does, unkeying it first.
void TfTestFrm::done(int result) {
    // Once a leave is under way, further close requests do nothing; CloseRequest finishes it.
    if (leaving_)
        return;
    // Only with PTT on while on line is closing deferred for unkeying; otherwise the sequencer
    // stops and the dialog closes now.
    if (seq_->PttOn() && seq_->Online()) {
        LeaveWith(result);
        return;
    }
    seq_->Stop();
    QDialog::done(result);
}

void TfTestFrm::LeaveWith(int result) {
    if (leaving_)
        return;
    leaving_ = true;
    leaveResult_ = result;
    // The sequencer later calls CloseRequest, which closes the dialog with leaveResult_.
    seq_->Leave();
}

void TfTestFrm::EnablePanel(bool enabled) {
    // Focus inside the panel is remembered before disabling it, since a disabled panel loses the
    // focus.
    if (!enabled && pMain->isAncestorOf(QApplication::focusWidget()))
        panelFocus_ = QApplication::focusWidget();
    pMain->setEnabled(enabled);
    // The box the user typed in keeps the focus across the sequence it sent.
    if (enabled && panelFocus_ && panelFocus_->isEnabled())
        panelFocus_->setFocus();
}

void TfTestFrm::EnableTestControls(bool enabled) {
    for (QWidget* control : {static_cast<QWidget*>(cxFreq), static_cast<QWidget*>(cxFreqV),
                             static_cast<QWidget*>(tbTx[0]), static_cast<QWidget*>(tbTx[1]),
                             static_cast<QWidget*>(ceTx[0]), static_cast<QWidget*>(ceTx[1]),
                             static_cast<QWidget*>(btnPtt)})
        control->setEnabled(enabled);
}

void TfTestFrm::SetPortStatus(const std::string& text) {
    lbPort->setText(Text(text));
}

void TfTestFrm::SetIndicator(QLabel* light, bool on) {
    QPalette palette = light->palette();
    palette.setColor(QPalette::Window,
                     on ? QColor(Qt::red) : this->palette().color(QPalette::Button));
    light->setPalette(palette);
}

void TfTestFrm::cxFreqChange(int index) {
    // Out-of-range indexes, including -1 from a cleared list, are ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= bands_.size())
        return;
    subBand_ = bands_[static_cast<std::size_t>(index)];
    cxFreqV->setText(Text(FormatFreq(DefaultTestFrequency(subBand_))));
    // Cleared so that the next settle sends the band's default even when its text equals the
    // previous band's.
    appliedFrequency_.clear();
    cxFreqVPropertiesEditValueChanged();
    seq_->SetSlot(subBand_.Slot);
    ShowCachedPower();
}

void TfTestFrm::cxFreqVPropertiesEditValueChanged() {
    // An empty result means the entry was refused: the band default is put back, a range message
    // shown, and nothing sent.
    const auto settled = SettleTestFrequency(cxFreqV->text().toStdString(), subBand_, db_.All);
    if (!settled) {
        cxFreqV->setText(Text(FormatFreq(DefaultTestFrequency(subBand_))));
        ShowMessageBox(db_, db_.Language.Caution, db_.Language.ErrRange, MsgInformation);
        return;
    }
    cxFreqV->setText(Text(*settled));
    // Compared after settling, so different spellings of the same frequency count as unchanged.
    if (cxFreqV->text() == appliedFrequency_)
        return;
    appliedFrequency_ = cxFreqV->text();
    // Text that cannot be encoded as BCD is recorded as applied but not sent.
    if (const auto bytes = FreqToBcd(*settled))
        seq_->SetFrequency(*bytes);
}

// The bars take the slot's values without sending them back to the radio and
// without moving the adjust mark.
void TfTestFrm::ShowCachedPower() {
    // Each setValue fires TrackBarChange, which copies the value into its box; busy is held while
    // both sliders change.
    showAdjustMark_ = false;
    seq_->SetBusy(true);
    const auto pair = seq_->CachedPower(seq_->Slot());
    for (int row = 0; row < 2; ++row)
        tbTx[row]->setValue(pair[static_cast<std::size_t>(row)]);
    seq_->SetBusy(false);
    showAdjustMark_ = true;
}

void TfTestFrm::TrackBarChange(int row, int value) {
    // Marks a change so that the mouse release sends it; a click without movement sends nothing.
    barMoved_ = true;
    if (showAdjustMark_) {
        fP[row]->show();
        fP[1 - row]->hide();
    }
    ceTx[row]->setText(QString::number(value));
}

void TfTestFrm::TackBarMouseUp(int row) {
    if (!barMoved_)
        return;
    RunPowerSequence(row, tbTx[row]->value());
    barMoved_ = false;
}

void TfTestFrm::ceTxValidate(int row) {
    const auto typed = ParseDigits(ceTx[row]->text().toStdString());
    // Empty or unreadable text falls back to the slider's value; large numbers clamp, so 999
    // becomes 255.
    const int value =
        typed ? static_cast<int>(std::min<std::uint32_t>(*typed, MaxPower)) : tbTx[row]->value();
    ceTx[row]->setText(QString::number(value));
    if (value == tbTx[row]->value())
        return;
    // setValue fires TrackBarChange, which writes the same number back into the box.
    tbTx[row]->setValue(value);
    RunPowerSequence(row, value);
}

void TfTestFrm::RunPowerSequence(int row, int value) {
    // Row 0 is low power and row 1 high; the value is already within 0..255, so the byte cast
    // keeps it.
    seq_->SetPower(row == 0 ? PowerLevel::Low : PowerLevel::High, static_cast<std::uint8_t>(value));
}

// Keys and the wheel would move a bar without sending its value: only the
// mouse moves the bars, and releasing it sends.
bool TfTestFrm::eventFilter(QObject* watched, QEvent* event) {
    for (int row = 0; row < 2; ++row) {
        if (watched != tbTx[row])
            continue;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            // Returning true keeps the slider from ever seeing these events.
            return true;
        case QEvent::MouseButtonRelease:
            // The bar settles first, then its value is sent.
            watched->event(event);
            TackBarMouseUp(row);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool RunTestFrm(TfMaindb& db, QWidget* parent) {
    // The dialog's result is always taken as success.
    return ExecOnProgramPort<TfTestFrm>(db, parent, [](const TfTestFrm&) { return true; });
}
