#pragma once

#include "link/RadioDialog.h"

class QLabel;
class QTableWidget;
class RadioReader;

// "Verify with radio": reads the radio and lists where it differs from what
// the image would write, by channel and setting name. The image, the model
// and Modified stay as they are; Ok compares again (the next radio).
class TfVerifyRadio : public TfRadioDialog {
    Q_OBJECT
public:
    TfVerifyRadio(TfMaindb& db, SerialLink& link, Scheduler& scheduler, QWidget* parent = nullptr);

    QLabel* lbResult;
    QTableWidget* gvDiff;

private:
    void ShowResult();

    RadioReader* reader_;
    // Translated with the form: the word before a channel number, and what
    // lbResult says after a comparison.
    QLabel* lbChannel;
    QLabel* lbSame;
    QLabel* lbDiffers;
};

// The command Verify With Radio: runs the dialog on the program's serial port.
bool RunVerifyRadio(TfMaindb& db, QWidget* parent);
