#include "link/RadioReader.h"

#include "app/Maindb.h"
#include "radio/Catalogue.h"

#include <algorithm>

RadioReader::RadioReader(TfMaindb& db, SerialLink& link, Scheduler& scheduler, LinkEvents events)
    : ProgramSession(link, scheduler, std::move(events), {20, 1000}, db.Models), db_(db),
      reTime_(scheduler, Guarded([this] { Restart(); })) {}

void RadioReader::Open() {
    readDone_ = false;
    retryAllowed_ = true;
    SetProgress(0);
    OpenPort(db_.All.ComPort, true);
}

void RadioReader::ReadOnlyBlocks(int first, int end) {
    keepImage_ = true;
    firstBlock_ = std::clamp(first / BlockLength * BlockLength, 0, MemoryEnd);
    endBlock_ = std::clamp(end / BlockLength * BlockLength, firstBlock_, MemoryEnd);
}

void RadioReader::Start() {
    readDone_ = false;
    BeginAttempt();
}

void RadioReader::Transfer() {
    if (awaiting_ == ReplyKind::Ack)
        RequestNextBlock();
    else
        StoreBlock();
}

void RadioReader::Identify() {
    headTime_.Disarm();
    if (db_.Models.FindByCode(ReplyModelCode()) == nullptr) {
        // The radio is told to leave programming mode; the attempt rests here
        // until the user closes the dialog.
        Expect(ReplyKind::None);
        halted_ = true;
        (void)Send({Leave});
        ShowError(LinkMessage::ModError);
        return;
    }
    blockAddress_ = firstBlock_ - BlockLength;
    dataIndex_ = firstBlock_;
    state_ = LinkState::Transfer;
    SendAck();
}

void RadioReader::RequestNextBlock() {
    tryTime_.Disarm();
    if (blockAddress_ + BlockLength < endBlock_) {
        blockAddress_ += BlockLength;
        Expect(ReplyKind::Block, blockAddress_);
        const auto address = static_cast<unsigned>(blockAddress_);
        if (!Send({ReadCommand, static_cast<std::uint8_t>(address >> 8),
                   static_cast<std::uint8_t>(address & 0xFF), BlockLength}))
            return;
        DrainOutput([this] { tryTime_.Arm(TryTimeMs); });
        return;
    }
    blockAddress_ = endBlock_;
    SendLeave([this] { Complete(); });
}

void RadioReader::StoreBlock() {
    tryTime_.Disarm();
    std::copy_n(Reply().begin() + 4, BlockLength,
                rxData_.begin() + static_cast<std::ptrdiff_t>(dataIndex_));
    dataIndex_ += BlockLength;
    SetProgress(progress_ + 1);
    SendAck();
}

void RadioReader::Complete() {
    state_ = LinkState::Idle;
    SetProgress(ProgressMax);
    if (keepImage_) {
        Report(LinkMessage::ReadOk);
        return;
    }
    // The band the radio names must belong to a model, or the image would
    // hold data the program cannot edit: refuse it whole.
    const std::size_t bandIndex = RadioImageView::IdentBandCode - RadioImageView::RadioBase;
    const std::uint8_t bandCode = rxData_[bandIndex];
    TALL probe = db_.All;
    if (auto applied = ApplyModel(probe, db_.Models, db_.Bands, bandCode, true); !applied) {
        ShowError(LinkMessage::ModError, Explain(applied.error()));
        return;
    }
    Report(LinkMessage::ReadOk);
    StoreRadioMemory(db_.All, rxData_);
    (void)ApplyModel(db_.All, db_.Models, db_.Bands, bandCode, true);
    SanitizeImage(db_.All, db_.Bands);
    db_.All.Modified = true;
    readDone_ = true;
    closeTime_.Arm(CloseTimeMs);
}

void RadioReader::LineError() {
    link_.FlushInput();
    link_.FlushOutput();
    state_ = LinkState::Idle;
    Expect(ReplyKind::None);
    if (retryAllowed_) {
        // The first line error of the dialog is taken for noise: a fresh
        // attempt follows without a message.
        errorShown_ = true;
        retryAllowed_ = false;
        headTime_.Disarm();
        tryTime_.Disarm();
        reTime_.Arm(RetryMs);
        return;
    }
    tryTime_.Arm(TryTimeMs);
}

void RadioReader::Restart() {
    EnableOk(true);
    // A line that broke may have closed the port (a cable pulled and put
    // back, an adapter that reset): it is opened again, and only if that
    // fails does the user hear of it.
    errorShown_ = false;
    OpenPort(db_.All.ComPort, true, [this] { Start(); });
}
