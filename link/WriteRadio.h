#pragma once

#include "link/RadioDialog.h"
#include "radio/DateTimeCodec.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QTableWidget;
class RadioReader;
class RadioWriter;

// "Write data to radio": writes the image to the radio; stays open after a
// write, so that the next radio can follow, and counts the radios written
// while it is open. With chVerify checked every write is followed by a read
// of the radio that lists where it differs from the image.
class TfWriteRadio : public TfRadioDialog {
    Q_OBJECT
public:
    // `localNow` gives the time stamped into the image at the model check.
    TfWriteRadio(TfMaindb& db, SerialLink& link, Scheduler& scheduler,
                 std::function<DateTimeBytes()> localNow, QWidget* parent = nullptr);
    ~TfWriteRadio() override;

    QCheckBox* chVerify;
    QLabel* lbWritten;
    QLabel* lbCount;
    QTableWidget* gvDiff;

    void done(int result) override;

private:
    void Verify();
    // Shows how the write and its read-back ended, then lets the next radio come.
    void EndVerify(const std::string& text);
    void ReadyForNext();

    RadioWriter* writer_;
    std::unique_ptr<RadioReader> reader_;
    bool verifying_ = false;
    int written_ = 0;
    // Translated with the form: the word before a channel number, and what
    // the message after a write says of the read-back.
    QLabel* lbChannel;
    QLabel* lbSame;
    QLabel* lbDiffers;
    QLabel* lbNotRead;
    // The engine that reports goes on, and may be destroyed, only once it
    // has finished reporting: these run right after.
    OneShotTimer verifyTimer_;
    OneShotTimer nextTimer_;
};

// Command 21: runs the dialog on the program's serial port.
bool RunWriteRadio(TfMaindb& db, QWidget* parent);
