#pragma once

#include <QMenu>

#include <functional>

class TChannelTable;

// The channel grid's context menu: the commands on the chosen channels, as
// in the Edit menu, and a value of an option or tone column for all of them
// at once. Its entries are named controls of the grid's form, so the
// language file translates them with it.
class TChannelGridMenu : public QMenu {
    Q_OBJECT
public:
    explicit TChannelGridMenu(QWidget& form);

    // A command of the Edit menu (CmdCut .. CmdSortByRx).
    std::function<void(int command)> Command;
    // An entry of the list of an option column (6 to 11) was chosen.
    std::function<void(int column, int index)> SetOption;
    // A tone column (4 or 5): the tone is to be picked.
    std::function<void(int column)> SetTone;

    // Opens at `at` (global) with the option entries the grid shows and the
    // commands that can run now.
    void Open(const TChannelTable& table, const std::function<bool(int command)>& canRun,
              QPoint at);
};
