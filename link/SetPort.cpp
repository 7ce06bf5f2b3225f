/*
 * Shows the communication port dialog, a grid of numbered radio buttons, and on Ok stores the
 * checked port's name into the settings. The constructor builds every button disabled. FormShow
 * runs once on the first show: it translates the texts, enumerates the ports and enables their
 * buttons, sets tooltips from the port directory and checks the stored port. The hidden label and
 * combo box only carry translated texts and the port list.
 */
#include "link/SetPort.h"

#include "app/Maindb.h"
#include "lang/ItemTags.h"
#include "lang/TranslateForm.h"
#include "link/SystemPorts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int PortRows = 5;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

TfSetPort::TfSetPort(TALL& all, PortDirectory directory, CanOpen canOpen, QWidget* parent)
    : QDialog(parent), all_(all), directory_(std::move(directory)), canOpen_(std::move(canOpen)) {
    setObjectName(QStringLiteral("fSetPort"));
    setWindowTitle(QStringLiteral("Communication Port"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    cxPort_ = new QGroupBox(QStringLiteral("Port"), this);
    cxPort_->setObjectName(QStringLiteral("cxPort"));
    auto* grid = new QGridLayout(cxPort_);
    // Four columns of five: 1-5, 6-10, 11-15, 16-20, each top to bottom.
    for (int n = 1; n <= PortButtons; ++n) {
        auto* button = new QRadioButton(Text(PortName(n)), cxPort_);
        button->setObjectName(QStringLiteral("cxPort%1").arg(n));
        button->setEnabled(false);
        // Position comes from n - 1: port 7 gives 6 % 5 = 1 for the row and 6 / 5 = 1 for the
        // column.
        grid->addWidget(button, (n - 1) % PortRows, (n - 1) / PortRows);
        buttons_[static_cast<std::size_t>(n - 1)] = button;
    }

    // Carriers of texts only: the caption prefix and the port list.
    lbName_ = new QLabel(QStringLiteral("Port:"), this);
    lbName_->setObjectName(QStringLiteral("lbName"));
    lbName_->hide();
    cbCom_ = new QComboBox(this);
    cbCom_->setObjectName(QStringLiteral("cbCom"));
    SetTag(*cbCom_, TagData);
    cbCom_->hide();

    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    btnCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk_, &QPushButton::clicked, this, &TfSetPort::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(btnOk_);
    buttonRow->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxPort_);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QRadioButton* TfSetPort::PortButton(int number) const {
    // Numbers outside 1..PortButtons give null; the array is indexed from zero.
    if (number < 1 || number > PortButtons)
        return nullptr;
    return buttons_[static_cast<std::size_t>(number - 1)];
}

void TfSetPort::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Guarded so that hiding and showing again neither translates twice nor adds the ports to the
    // list again.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfSetPort::FormShow() {
    // Only with a language index above zero are texts translated, and each button then becomes the
    // translated prefix followed by its number.
    if (all_.LanguageIndex > 0) {
        TranslateForm(*this, all_.AppDir, all_.LanguageName, true);
        for (int n = 1; n <= PortButtons; ++n)
            PortButton(n)->setText(lbName_->text() + QString::number(n));
    }
    // The group box takes the window title, as translated or not.
    cxPort_->setTitle(windowTitle());

    std::vector<std::string> ports;
    EnumeratePorts(&ports, directory_, canOpen_);
    for (const auto& port : ports) {
        cbCom_->addItem(Text(port));
        const auto number = DialogPortNumber(port);
        // A port whose name yields no button number, or one outside the grid, stays in the list
        // but enables no button.
        if (QRadioButton* button = number ? PortButton(*number) : nullptr)
            button->setEnabled(true);
    }
    TProgramTexts texts;
    texts.Load(all_.AppDir, all_.LanguageName);
    const QString noDevice = Text(texts(TextId::NoDevice));
    for (int n = 1; n <= PortButtons; ++n) {
        const auto device = directory_.DeviceOf(n);
        // Each button's tooltip is its device from the directory, or the translated no-device text
        // when there is none.
        PortButton(n)->setToolTip(device ? Text(*device) : noDevice);
    }
    // The stored port stays checked even when it cannot be opened now.
    const auto stored = DialogPortNumber(all_.ComPort);
    if (QRadioButton* button = stored ? PortButton(*stored) : nullptr)
        button->setChecked(true);
}

void TfSetPort::btnOkClick() {
    for (int n = 1; n <= PortButtons; ++n) {
        // With no button checked, ComPort keeps its value.
        if (PortButton(n)->isChecked())
            all_.ComPort = PortName(n);
    }
    accept();
}

bool RunSetPort(TfMaindb& db, QWidget* parent) {
    // Ports count as available when they can be opened exclusively; true only when the user
    // pressed Ok.
    TfSetPort dialog(db.All, CurrentPortDirectory(db.All), CanOpenExclusively, parent);
    return dialog.exec() == QDialog::Accepted;
}
