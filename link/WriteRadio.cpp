/*
 * Writes the image to one radio after another and counts the writes. With chVerify checked, a
 * WriteOk message sets verifying_ and arms verifyTimer_ instead of showing the usual message;
 * Verify then reads the radio on the same link and compares it with the image. EndVerify shows the
 * combined message and arms nextTimer_, and ReadyForNext destroys the reader and attaches the
 * writer to the line again. The zero-delay timers let the reporting engine finish its callback
 * before the next step replaces it.
 */
#include "link/WriteRadio.h"

#include "app/LocalNow.h"
#include "app/Maindb.h"
#include "lang/ShowMessageBox.h"
#include "lang/TranslateForm.h"
#include "link/DifferenceList.h"
#include "link/ProgramPort.h"
#include "link/RadioReader.h"
#include "link/RadioWriter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

TfWriteRadio::TfWriteRadio(TfMaindb& db, SerialLink& link, Scheduler& scheduler,
                           std::function<DateTimeBytes()> localNow, QWidget* parent)
    : TfRadioDialog(db, link, scheduler, QStringLiteral("fWriteRadio"),
                    QStringLiteral("Write data to radio"), parent),
      chVerify(new QCheckBox(QStringLiteral("&Verify after each write"), this)),
      lbWritten(new QLabel(QStringLiteral("Radios written:"), this)),
      lbCount(new QLabel(QStringLiteral("0"), this)), gvDiff(MakeDifferenceList(this)),
      lbChannel(HiddenLabel(this, "lbChannel", "Channel")),
      lbSame(HiddenLabel(this, "lbSame", "The radio holds the image.")),
      lbDiffers(HiddenLabel(this, "lbDiffers", "The radio differs from the image; see the list.")),
      lbNotRead(HiddenLabel(this, "lbNotRead", "The radio could not be read back:")),
      verifyTimer_(scheduler, [this] { Verify(); }),
      nextTimer_(scheduler, [this] { ReadyForNext(); }) {
    chVerify->setObjectName(QStringLiteral("chVerify"));
    lbWritten->setObjectName(QStringLiteral("lbWritten"));
    lbCount->setObjectName(QStringLiteral("lbCount"));
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(chVerify);
    rowLayout->addStretch();
    rowLayout->addWidget(lbWritten);
    rowLayout->addWidget(lbCount);
    AddContent(row);
    AddContent(gvDiff);
    gvDiff->hide();

    LinkEvents events = Events();
    const auto show = events.Message;
    // Every message except WriteOk goes straight to the base handler.
    events.Message = [this, show](LinkMessage message, const std::string& reason) {
        if (message != LinkMessage::WriteOk) {
            show(message, reason);
            return;
        }
        lbCount->setNum(++written_);
        gvDiff->hide();
        // Without read-back, the usual WriteOk message shows and the count is the only change.
        if (!chVerify->isChecked()) {
            show(message, reason);
            return;
        }
        // verifying_ is set before the timer is armed, so the writer's EnableOk calls are ignored
        // until ReadyForNext.
        verifying_ = true;
        verifyTimer_.Arm(0);
    };
    // While the read-back runs, the writer cannot enable Ok.
    events.EnableOk = [this](bool enabled) {
        if (!verifying_) {
            EnableOk(enabled);
        }
    };
    auto writer = std::make_unique<RadioWriter>(db_, link_, scheduler_, std::move(events),
                                                std::move(localNow));
    writer_ = writer.get();
    session_ = std::move(writer);
}

TfWriteRadio::~TfWriteRadio() = default;

void TfWriteRadio::Verify() {
    // done clears verifying_, so a Verify that is already queued does nothing after the dialog has
    // ended.
    if (!verifying_) {
        return;
    }
    LinkEvents events;
    events.Progress = [this](int value) { pBar->setValue(value); };
    events.Explain = [this](const Error& why) { return db_.Texts.Of(why); };
    events.Message = [this](LinkMessage message, const std::string& reason) {
        const std::string& written = db_.Language.WriteOk;
        // Every ending starts with the write-ok text, followed by either the read-back failure
        // with its reason or the comparison result.
        if (message != LinkMessage::ReadOk) {
            EndVerify(written + "\n" + lbNotRead->text().toStdString() + "\n" +
                      MessageWithReason(message, reason));
            return;
        }
        const auto rows = DifferenceRows(db_.All, reader_->RxData(),
                                         lbChannel->text().toStdString(), db_.Language, db_.Texts);
        ShowDifferences(*gvDiff, rows);
        // The list is shown only when there are differences.
        gvDiff->setVisible(!rows.empty());
        EndVerify(written + "\n" + (rows.empty() ? lbSame : lbDiffers)->text().toStdString());
    };
    // The port is open: the read-back starts at once, and it never closes
    // the dialog.
    reader_ = std::make_unique<RadioReader>(db_, link_, scheduler_, std::move(events));
    reader_->ReadOnlyBlocks(0, ProgramSession::MemoryEnd);
    reader_->Start();
}

void TfWriteRadio::EndVerify(const std::string& text) {
    ShowMessageBox(db_, db_.Language.Confirmation, text, MsgInformation);
    nextTimer_.Arm(0);
}

void TfWriteRadio::ReadyForNext() {
    // The writer takes the line back from the reader.
    reader_.reset();
    writer_->Attach();
    verifying_ = false;
    pBar->setValue(0);
    EnableOk(true);
}

void TfWriteRadio::done(int result) {
    // Only a read-back in progress needs stopping; the writer is stopped by the base dialog.
    if (reader_) {
        reader_->Stop();
    }
    verifying_ = false;
    verifyTimer_.Disarm();
    nextTimer_.Disarm();
    TfRadioDialog::done(result);
}

bool RunWriteRadio(TfMaindb& db, QWidget* parent) {
    return ExecOnProgramPort<TfWriteRadio>(
        db, parent, [](const TfWriteRadio&) { return false; }, LocalNow);
}
