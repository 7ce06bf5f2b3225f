/*
 * Reads the radio's memory up to MemoryEnd and compares it with the image. The Message event of
 * the base dialog is wrapped so that ReadOk shows the difference table and the result text instead
 * of a message, while every other message goes to the base handler. The reader is owned by
 * session_, and reader_ keeps a plain pointer to it so that ShowResult can get the received data.
 */
#include "link/VerifyRadio.h"

#include "app/Maindb.h"
#include "lang/TranslateForm.h"
#include "link/DifferenceList.h"
#include "link/ProgramPort.h"
#include "link/RadioReader.h"

#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

TfVerifyRadio::TfVerifyRadio(TfMaindb& db, SerialLink& link, Scheduler& scheduler, QWidget* parent)
    : TfRadioDialog(db, link, scheduler, QStringLiteral("fVerifyRadio"),
                    QStringLiteral("Verify with radio"), parent),
      lbResult(
          new QLabel(QStringLiteral("Ok reads the radio and compares it with the image."), this)),
      gvDiff(MakeDifferenceList(this)), lbChannel(HiddenLabel(this, "lbChannel", "Channel")),
      lbSame(HiddenLabel(this, "lbSame", "The radio holds the image.")),
      lbDiffers(HiddenLabel(this, "lbDiffers", "The radio differs from the image:")) {
    lbResult->setObjectName(QStringLiteral("lbResult"));
    AddContent(lbResult);
    AddContent(gvDiff);

    LinkEvents events = Events();
    const auto show = events.Message;
    // Only ReadOk is intercepted; errors and all other messages show as usual.
    events.Message = [this, show](LinkMessage message, const std::string& reason) {
        if (message == LinkMessage::ReadOk) {
            ShowResult();
        } else {
            show(message, reason);
        }
    };
    auto reader = std::make_unique<RadioReader>(db_, link_, scheduler_, std::move(events));
    reader->ReadOnlyBlocks(0, ProgramSession::MemoryEnd);
    // The pointer is taken before ownership moves to session_, which keeps the reader alive.
    reader_ = reader.get();
    session_ = std::move(reader);
}

void TfVerifyRadio::ShowResult() {
    // The text of the hidden lbChannel label is the word shown before each channel number, and
    // lbSame or lbDiffers gives the result text.
    const auto rows = DifferenceRows(db_.All, reader_->RxData(), lbChannel->text().toStdString(),
                                     db_.Language, db_.Texts);
    ShowDifferences(*gvDiff, rows);
    lbResult->setText(rows.empty() ? lbSame->text() : lbDiffers->text());
    // The next radio may follow.
    pBar->setValue(0);
    EnableOk(true);
}

bool RunVerifyRadio(TfMaindb& db, QWidget* parent) {
    return ExecOnProgramPort<TfVerifyRadio>(db, parent, [](const TfVerifyRadio&) { return false; });
}
