/*
 * Builds the main window's menu bar and tool bar from constant tables. Each entry becomes a
 * QAction named after the entry, with its command number in the dynamic property "tag", its
 * shortcuts parsed from text and its visibility set from its hidden flag. The channel commands
 * live in a table of their own, which AddChannelCommands adds both to the Edit menu and to other
 * menus under another name prefix.
 */
#include "app/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <string_view>

namespace {

// One menu entry; a null caption marks an entry that adds no action of its own, and tag is the
// command number the action carries.
struct MenuItem {
    const char* name;
    const char* caption; // nullptr: a divider
    int tag;
    const char* shortcut; // alternatives separated by "; "
    bool hidden;
};

struct MenuDef {
    const char* name;
    const char* caption;
    bool hidden;
    std::initializer_list<MenuItem> items;
};

// Both markers have a null caption, and BuildMainMenu tells them apart only by name, so the
// channel marker's name must differ from the empty name of Divider.
const MenuItem Divider{"", nullptr, 0, "", false};
// Where the Edit menu takes the channel commands.
const MenuItem ChannelCommandsHere{"channels", nullptr, 0, "", false};

// Names here carry no prefix; AddChannelCommands prepends one. The tags run without gaps from
// CmdCut to CmdSortByRx, the range the main window enables or disables as one block.
const std::initializer_list<MenuItem> ChannelCommands = {
    {"Cut", "Cu&t", CmdCut, "Shift+Del", false},
    {"Copy", "Cop&y", CmdCopy, "Ctrl+C; Ctrl+Ins", false},
    {"Paste", "&Paste", CmdPaste, "Shift+Ins", false},
    Divider,
    {"Duplicate", "Dup&licate", CmdDuplicate, "", false},
    {"ClearChannels", "Cl&ear", CmdClearChannels, "", false},
    {"InsertChannel", "I&nsert Empty Channel", CmdInsertChannel, "", false},
    {"DeleteChannels", "&Delete Channel", CmdDeleteChannels, "", false},
    Divider,
    {"MoveUp", "&Move Up", CmdMoveUp, "Alt+Up", false},
    {"MoveDown", "Move Do&wn", CmdMoveDown, "Alt+Down", false},
    {"SortByRx", "Sort by R&X Frequency", CmdSortByRx, "", false},
};

// Menus in menu-bar order. The Window menu is built with all its actions, but its entry in the bar
// is hidden.
const std::initializer_list<MenuDef> Menus = {
    {"mFile",
     "&File",
     false,
     {{"miNew", "&New", 1, "Ctrl+N", false},
      {"miOpen", "&Open", 2, "Ctrl+O", false},
      {"mRecent", "Recent &Files", 0, "", false},
      {"miSave", "&Save", 3, "Ctrl+S", false},
      {"miSaveAs", "Save &As", 4, "Ctrl+A", false},
      Divider,
      {"miImportCsv", "&Import CSV...", CmdImportCsv, "", false},
      {"miExportCsv", "E&xport CSV...", CmdExportCsv, "", false},
      Divider,
      {"miPrint", "&Print", 7, "Ctrl+P", false},
      {"miPreview", "Print Pre&view", 8, "Ctrl+V", false},
      {"miExportPdf", "Export P&DF...", CmdExportPdf, "", false},
      Divider,
      {"miExit", "&Exit", 0, "Ctrl+X", false}}},
    {"mEdit",
     "&Edit",
     false,
     {{"miUndo", "&Undo", CmdUndo, "Ctrl+Z", false},
      {"miRedo", "&Redo", CmdRedo, "Ctrl+Y; Ctrl+Shift+Z", false},
      Divider,
      ChannelCommandsHere,
      Divider,
      {"miChannelInfo", "C&hannel Information", 5, "", false},
      {"miChannelEdit", "&Channel Edit", 10, "", false},
      {"miBatchEdit", "&Batch Channel Edit", 36, "", true},
      {"miRadioInfo", "Radio &Information", 11, "", false},
      {"miFunction", "Function &Setting", 37, "", false},
      {"miPassWord", "&Pass Word", 12, "", true},
      {"miTestFrequency", "&Test Frequency", 18, "", true},
      {"miEmbeddedMessage", "Embedded &Message", 19, "", true}}},
    {"mProgram",
     "&Program",
     false,
     {{"miRead", "&Read From Radio", 20, "Ctrl+R", false},
      {"miWrite", "&Write To Radio", 21, "Ctrl+W", false},
      {"miVerify", "&Verify With Radio", CmdVerifyRadio, "", false},
      Divider,
      {"miTestOnline", "&Test Online", 22, "", true}}},
    {"mSetup",
     "&Setup",
     false,
     {{"miModel", "&Model Information", 9, "", false},
      {"miPort", "&Communication Port", 24, "", false},
      {"miLanguage", "Language File Setup", 25, "", false}}},
    {"mView",
     "&View",
     false,
     {{"miTreeView", "Tree &View", CmdTreeView, "", false},
      {"miToolbar", "&Toolbar", CmdToolbar, "", false},
      {"miStatusBar", "&Status bar", CmdStatusBar, "", false}}},
    {"mWindow",
     "&Window",
     true,
     {{"miCascade", "&Cascade", 29, "", false},
      {"miTileHorizontal", "Tile Windows &Horizontally", 30, "", false},
      {"miTileVertical", "Tile Windows &Vertically", 31, "", false},
      {"miArrangeIcons", "&Arrange Icons", 32, "", false},
      {"miCloseAll", "Close All &Windows", 33, "", false}}},
    {"mHelp",
     "&Help",
     false,
     {{"miHelpTopics", "&Help Topics", 34, "", false}, {"miAbout", "About...", 35, "", false}}},
};

struct ToolItem {
    const char* name;
    const char* hint; // nullptr: a divider
    int tag;
    QStyle::StandardPixmap icon;
    bool hidden;
};

// tbChannelEdit and the divider after it are hidden together, so the visible bar shows one divider
// between Save and Print, not two in a row.
const std::initializer_list<ToolItem> Tools = {
    {"tbNew", "New", 1, QStyle::SP_FileIcon, false},
    {"tbOpen", "Open", 2, QStyle::SP_DialogOpenButton, false},
    {"tbSave", "Save", 3, QStyle::SP_DialogSaveButton, false},
    {"tbDivider1", nullptr, 0, QStyle::SP_CustomBase, false},
    {"tbChannelEdit", "Channel Edit", 10, QStyle::SP_FileDialogDetailedView, true},
    {"tbDivider2", nullptr, 0, QStyle::SP_CustomBase, true},
    {"tbPrint", "Print", 7, QStyle::SP_FileDialogContentsView, false},
    {"tbDivider3", nullptr, 0, QStyle::SP_CustomBase, false},
    {"tbRead", "Read", 20, QStyle::SP_ArrowDown, false},
    {"tbDivider4", nullptr, 0, QStyle::SP_CustomBase, false},
    {"tbWrite", "Write", 21, QStyle::SP_ArrowUp, false},
    {"tbDivider5", nullptr, 0, QStyle::SP_CustomBase, false},
    {"tbHelp", "Help", 34, QStyle::SP_MessageBoxQuestion, false},
};

} // namespace

// Appends to `bar`; what the bar already holds is kept.
void BuildMainMenu(QMenuBar& bar) {
    for (const MenuDef& def : Menus) {
        QMenu* menu = bar.addMenu(QString::fromUtf8(def.caption));
        menu->setObjectName(QString::fromLatin1(def.name));
        // Hiding the menu's own action removes only its entry in the bar; the actions inside still
        // exist and can still be found by name.
        menu->menuAction()->setVisible(!def.hidden);
        for (const MenuItem& item : def.items) {
            if (item.caption == nullptr) {
                // The marker expands into the whole channel command list with the "mi" prefix,
                // giving the names miCut, miMoveUp and so on that the main window looks up.
                if (std::string_view(item.name) == ChannelCommandsHere.name) {
                    AddChannelCommands(*menu, "mi");
                } else {
                    menu->addSeparator();
                }
                continue;
            }
            // Recent Files becomes a submenu, not an action: it gets its object name but no tag,
            // and it stays empty here.
            if (item.name == std::string_view("mRecent")) {
                menu->addMenu(QString::fromUtf8(item.caption))
                    ->setObjectName(QString::fromLatin1(item.name));
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            // The command number stays on the action itself, where the main window reads it back,
            // as it does for the Edit menu's channel range.
            action->setProperty("tag", item.tag);
            // listFromString splits on "; ", so "Ctrl+Y; Ctrl+Shift+Z" gives two shortcuts, and an
            // empty string gives none.
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(item.shortcut)));
            action->setVisible(!item.hidden);
        }
    }
}

void AddChannelCommands(QMenu& menu, const char* prefix) {
    for (const MenuItem& item : ChannelCommands) {
        if (item.caption == nullptr) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(prefix) + QString::fromLatin1(item.name));
        action->setProperty("tag", item.tag);
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(item.shortcut)));
    }
}

// Adds the tool entries in table order. A null hint makes a separator, whose QAction still gets
// the entry's name and hidden flag.
void BuildToolBar(QToolBar& bar) {
    QStyle* style = QApplication::style();
    for (const ToolItem& item : Tools) {
        QAction* action = item.hint == nullptr ? bar.addSeparator()
                                               : bar.addAction(style->standardIcon(item.icon),
                                                               QString::fromUtf8(item.hint));
        action->setObjectName(QString::fromLatin1(item.name));
        // Only real buttons get a tag and a tooltip; the hint serves as both the button's text and
        // its tooltip.
        if (item.hint != nullptr) {
            action->setProperty("tag", item.tag);
            action->setToolTip(QString::fromUtf8(item.hint));
        }
        action->setVisible(!item.hidden);
    }
}
