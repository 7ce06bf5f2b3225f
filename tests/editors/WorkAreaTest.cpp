/*
 * Checks where the main window's work area places editor windows and how it scrolls. The fixture
 * builds the real main frame at a given size with a fake desktop and a message-box hook that
 * answers 1, so no dialog waits for input. Open triggers a menu action by object name, runs posted
 * events, and returns the sub-window for that editor kind. SmallScreenTest reuses the fixture at
 * 800 by 600.
 */
#include "ShellFakes.h"
#include "app/MainFrm.h"
#include "app/Maindb.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The real main window with the real editor windows in its work area.
class WorkAreaTest : public ::testing::Test {
protected:
    explicit WorkAreaTest(QSize size = {1600, 1000}) {
        // Every message box is answered with 1 at once, so no test blocks on a dialog.
        db.MessageBox = [](const std::string&, const std::string&, int) { return 1; };
        frm = std::make_unique<TfMainFrm>(db, DefaultWindows(), std::make_unique<FakeDesktop>());
        frm->resize(size);
        frm->show();
        frm->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }

    QMdiSubWindow* Open(const char* menuItem, EditorKind kind) {
        frm->findChild<QAction*>(QString::fromLatin1(menuItem))->trigger();
        // Posted events are run so the action's work is done before the sub-window is looked up.
        QCoreApplication::processEvents();
        return frm->ChildWindow(kind);
    }

    QTemporaryDir dir;
    TfMaindb db{dir.path().toStdString() + "/"};
    std::unique_ptr<TfMainFrm> frm;
};

class SmallScreenTest : public WorkAreaTest {
protected:
    SmallScreenTest() : WorkAreaTest({800, 600}) {}
};

} // namespace

TEST_F(WorkAreaTest, FixedFormsOpenBesideTheGridWithMinimiseAndCloseOnly) {
    const QMdiSubWindow* grid = frm->ChildWindow(EditorKind::ChannelGrid);
    ASSERT_NE(grid, nullptr);
    const std::pair<const char*, EditorKind> forms[] = {
        {"miRadioInfo", EditorKind::RadioInformation},
        {"miFunction", EditorKind::FunctionSetting},
        {"miPassWord", EditorKind::Password},
        {"miChannelEdit", EditorKind::ChannelEdit},
    };
    for (const auto& [item, kind] : forms) {
        QMdiSubWindow* frame = Open(item, kind);
        ASSERT_NE(frame, nullptr) << item;
        // Each form opens to the right of the grid's right edge, with minimise and close buttons
        // but no maximise.
        EXPECT_GT(frame->x(), grid->geometry().right()) << item;
        EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint) << item;
        EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint) << item;
        EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint) << item;
    }
}

TEST_F(SmallScreenTest, TheGridsRightHandColumnsCanBeScrolledIntoView) {
    auto* work = frm->findChild<QMdiArea*>();
    const QMdiSubWindow* grid = frm->ChildWindow(EditorKind::ChannelGrid);
    // The precondition: at 800 by 600 the grid reaches past the work area's visible width.
    ASSERT_GT(grid->geometry().right(), work->viewport()->width());
    QScrollBar* bar = work->horizontalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    // Scrolling to the maximum moves the sub-windows in viewport coordinates, so the grid's right
    // edge comes into view once events are processed.
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    EXPECT_LE(grid->geometry().right(), work->viewport()->width());
}
