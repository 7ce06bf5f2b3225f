/*
 * Builds the read-from-radio dialog around a RadioReader session and runs it on the program port,
 * reporting whether a complete read happened.
 */
#include "link/ReadRadio.h"

#include "app/Maindb.h"
#include "link/ProgramPort.h"
#include "link/RadioReader.h"

TfReadRadio::TfReadRadio(TfMaindb& db, SerialLink& link, Scheduler& scheduler, QWidget* parent)
    : TfRadioDialog(db, link, scheduler, QStringLiteral("fReadRadio"),
                    QStringLiteral("Read data From radio"), parent) {
    // The dialog keeps a plain pointer for ReadDone, while session_ takes ownership of the reader.
    auto reader = std::make_unique<RadioReader>(db_, link_, scheduler_, Events());
    reader_ = reader.get();
    session_ = std::move(reader);
}

bool TfReadRadio::ReadDone() const {
    return reader_->ReadDone();
}

bool RunReadRadio(TfMaindb& db, QWidget* parent) {
    return ExecOnProgramPort<TfReadRadio>(
        db, parent, [](const TfReadRadio& dialog) { return dialog.ReadDone(); });
}
