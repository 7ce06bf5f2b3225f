#pragma once

class QMenu;
class QMenuBar;
class QToolBar;

// The command table of the main window. Every action that carries a command
// number holds it in the dynamic property "tag"; hidden items exist but are
// never shown, so their shortcuts do not fire either. File > Recent Files is
// the submenu "mRecent", filled by the main window.
void BuildMainMenu(QMenuBar& bar);
void BuildToolBar(QToolBar& bar);

// The commands on the chosen channels of the grid, as the Edit menu and the
// grid's context menu both offer them. Each action is named `prefix` and the
// command's name ("miCopy", "pmCopy") and carries its number as its "tag".
void AddChannelCommands(QMenu& menu, const char* prefix);

// Commands handled by their own menu handlers, never by the dispatcher.
inline constexpr int CmdTreeView = 26;
inline constexpr int CmdToolbar = 27;
inline constexpr int CmdStatusBar = 28;

// Commands this program adds to the original table.
inline constexpr int CmdExportPdf = 38;
inline constexpr int CmdImportCsv = 39;
inline constexpr int CmdExportCsv = 40;
inline constexpr int CmdUndo = 41;
inline constexpr int CmdRedo = 42;
inline constexpr int CmdVerifyRadio = 43;
inline constexpr int CmdCut = 44;
inline constexpr int CmdCopy = 45;
inline constexpr int CmdPaste = 46;
inline constexpr int CmdDuplicate = 47;
inline constexpr int CmdClearChannels = 48;
inline constexpr int CmdInsertChannel = 49;
inline constexpr int CmdDeleteChannels = 50;
inline constexpr int CmdMoveUp = 51;
inline constexpr int CmdMoveDown = 52;
inline constexpr int CmdSortByRx = 53;
