/*
 * Builds the grid's context menu once: the Edit menu's channel commands, a two-entry submenu for
 * each option column and one entry for each tone column. Each entry calls the matching function
 * member. Open enables the commands through the given check and sets the submenu entries' texts
 * from the table before showing the menu.
 */
#include "editors/ChannelGridMenu.h"

#include "app/MainMenu.h"
#include "editors/ChannelTable.h"

#include <array>

namespace {

// Column numbers are those of the grid's table, and Name is the object name Open uses to find the
// submenu.
struct ColumnItem {
    int Column;
    const char* Name;
    const char* Caption;
};

constexpr std::array<ColumnItem, 6> OptionItems = {{
    {6, "pmSetPower", "Set TX Power"},
    {7, "pmSetWN", "Set W/N"},
    {8, "pmSetScanAdd", "Set Scan Add"},
    {9, "pmSetCompander", "Set Compander"},
    {10, "pmSetScrambler", "Set Scrambler"},
    {11, "pmSetBusyLock", "Set Busy Lock"},
}};

constexpr std::array<ColumnItem, 2> ToneItems = {{
    {4, "pmSetDec", "Set QT/DQT Dec..."},
    {5, "pmSetEnc", "Set QT/DQT Enc..."},
}};

} // namespace

TChannelGridMenu::TChannelGridMenu(QWidget& form) : QMenu(&form) {
    setObjectName(QStringLiteral("pmGrid"));
    AddChannelCommands(*this, "pm");
    for (QAction* action : actions()) {
        // Only actions tagged with a positive command number are commands; the others are skipped.
        if (const int command = action->property("tag").toInt(); command > 0) {
            // The window's Edit menu holds the working shortcuts; here they
            // are only shown.
            action->setShortcutContext(Qt::WidgetShortcut);
            action->setShortcutVisibleInContextMenu(true);
            connect(action, &QAction::triggered, this, [this, command] { Command(command); });
        }
    }
    addSeparator();
    for (const ColumnItem& item : OptionItems) {
        QMenu* entries = addMenu(QString::fromLatin1(item.Caption));
        entries->setObjectName(QString::fromLatin1(item.Name));
        // Two entries with empty texts, which Open fills each time the menu opens.
        for (int index = 0; index < 2; ++index) {
            connect(entries->addAction(QString()), &QAction::triggered, this,
                    [this, column = item.Column, index] { SetOption(column, index); });
        }
    }
    for (const ColumnItem& item : ToneItems) {
        QAction* action = addAction(QString::fromLatin1(item.Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        connect(action, &QAction::triggered, this,
                [this, column = item.Column] { SetTone(column); });
    }
}

void TChannelGridMenu::Open(const TChannelTable& table,
                            const std::function<bool(int command)>& canRun, QPoint at) {
    for (QAction* action : actions()) {
        if (const int command = action->property("tag").toInt(); command > 0) {
            action->setEnabled(canRun(command));
        }
    }
    for (const ColumnItem& item : OptionItems) {
        const auto& entries = table.OptionList(item.Column);
        const QList<QAction*> actions =
            findChild<QMenu*>(QString::fromLatin1(item.Name))->actions();
        // Each option list must hold at least two entries.
        for (int index = 0; index < 2; ++index) {
            actions[index]->setText(QString::fromStdString(entries[std::size_t(index)]));
        }
    }
    // popup returns at once, and the entries call back later through the function members.
    popup(at);
}
