#pragma once

#include <vector>

// Implemented by the editor windows of the work area so the main window can
// keep them in step with the image. The calls do nothing by default.
class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    // Takes an entry still in progress into the image (and hides drop-down
    // editors); the main window calls it before it carries out any command
    // and before it closes.
    virtual void FinishEditing() {}

    // Shows the record of CurrentChannel again: the channel grid redraws its
    // row, the channel edit window reloads its fields.
    virtual void ShowCurrentChannel() {}

    // Shows the whole image again: it was changed under the window (undo,
    // redo, a change to many channels).
    virtual void ShowImage() { ShowCurrentChannel(); }

    // One of the commands on the chosen channels (CmdCut .. CmdSortByRx).
    virtual void RunChannelCommand(int) {}

    // Makes these channels (1..16) the chosen ones.
    virtual void ChooseChannels(const std::vector<int>&) {}
};
