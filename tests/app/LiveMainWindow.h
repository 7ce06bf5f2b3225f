#pragma once

#include "ScriptedMessages.h"
#include "ShellFakes.h"
#include "app/MainFrm.h"
#include "app/Maindb.h"

#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The real main window with the real editor windows, shown and active as
// after start-up; its dialogs are fakes that record into `log`.
class LiveMainWindow : public ::testing::Test {
protected:
    LiveMainWindow() {
        auto fake = std::make_unique<FakeDesktop>();
        desktop = fake.get();
        frm = std::make_unique<TfMainFrm>(db, LiveEditors(log), std::move(fake));
        frm->resize(1200, 800);
        frm->show();
        frm->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }

    template <class W> W* Editor(EditorKind kind) const {
        QMdiSubWindow* frame = frm->ChildWindow(kind);
        return frame != nullptr ? dynamic_cast<W*>(frame->widget()) : nullptr;
    }

    QTemporaryDir dir;
    TfMaindb db{dir.path().toStdString() + "/"};
    ScriptedMessages messages{db};
    CallLog log;
    FakeDesktop* desktop = nullptr;
    std::unique_ptr<TfMainFrm> frm;
};
