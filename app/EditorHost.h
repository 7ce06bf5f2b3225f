#pragma once

// What the editor windows ask of the main window to keep each other in step.
// The main window implements it; window tests can pass a recording fake.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // 0: an open channel grid redraws the row of CurrentChannel;
    // 1: every editor window closes and a fresh channel grid opens;
    // 2: an open channel edit window reloads its fields;
    // 3: every open editor window shows the image again (after undo, redo or
    //    a change to many channels).
    virtual void RefreshEditors(int kind) = 0;

    // Selects the tree node of CurrentChannel; with reload an open channel
    // edit window also reloads its fields.
    virtual void SelectChannelNode(bool reload) = 0;

    // The user changed the image. The changes of one user action, however
    // many stores it takes, become one undo step.
    virtual void ImageEdited() {}
};

// For a channel table that no window shows: there is nothing to keep in step.
class NoEditorHost final : public EditorHost {
public:
    void RefreshEditors(int) override {}
    void SelectChannelNode(bool) override {}
};
