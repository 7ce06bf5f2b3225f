#pragma once

#include "editors/CsvImport.h"

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class TfMaindb;

// The preview of File > Import CSV...: every row of the file with the channel
// it fills or why it fills none, a check box per row and the choice of strict
// or fit mode. Ok replaces the channel plan in one step; Cancel leaves the
// image as it was.
class TfCsvPreview : public QDialog {
    Q_OBJECT

public:
    // `text` is the file's content; its name goes into the title.
    TfCsvPreview(TfMaindb& db, std::string text, QString fileName = {}, QWidget* parent = nullptr);

    QRadioButton* rbStrict;
    QRadioButton* rbFit;
    QTableWidget* gvRows;
    QLabel* lbSummary;
    QLabel* lbFitHint; // shown while strict mode finds rows the radio cannot hold
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // Columns of gvRows.
    enum Column {
        ColTick,
        ColLine,
        ColLocation,
        ColName,
        ColFrequency,
        ColMode,
        ColPower,
        ColChannel,
        ColNote,
        ColumnCount
    };

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ModeClick();
    void ReadRows();
    void ShowPlacement();
    void gvRowsItemChanged(QTableWidgetItem* item);
    void btnOkClick();

    TfMaindb& db_;
    std::string text_;
    QString fileName_;
    CsvImport import_;
    bool loading_ = false;
};
