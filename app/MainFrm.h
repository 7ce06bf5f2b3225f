#pragma once

#include "app/Desktop.h"
#include "app/Document.h"
#include "app/EditorHost.h"
#include "app/Windows.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class CommandKeys;
class EditorWindow;
class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TfMaindb;

// The frame of the application: menu, tool bar, navigation tree, status bar
// and the work area for the editor windows. Every command comes down to a
// number that RunCommand carries out; the windows behind the numbers come
// from the TfWindows table, so the frame itself only dispatches and keeps the
// open windows in step.
class TfMainFrm : public QMainWindow, public EditorHost, private DocumentUi {
    Q_OBJECT
public:
    TfMainFrm(TfMaindb& db, TfWindows windows, std::unique_ptr<Desktop> desktop,
              QWidget* parent = nullptr);
    ~TfMainFrm() override;

    void RunCommand(int no);
    void RefreshEditors(int kind) override;
    void SelectChannelNode(bool reload) override;
    void ImageEdited() override;
    void RefreshStatus();
    void SetTreeTexts();
    void CloseEditorWindows();
    void ShowHelp();

    // Focuses the window when it is open, else creates it; null when the
    // window has no factory yet.
    QMdiSubWindow* ShowChildWindow(EditorKind kind);
    // The open window of that kind, or null.
    QMdiSubWindow* ChildWindow(EditorKind kind) const;

    // The current data file and the document commands on it.
    TDocument& Document() { return doc_; }

    // Opens a data file the user named outside the window (on the command
    // line, from the file manager), as Open does; `path` is absolute.
    void OpenFile(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildTreePanel();
    void BuildStatusBar();
    void FormShow();
    void cxQN7415DblClick(QTreeWidgetItem* item);
    void TimerTimer();
    void FitTreePanel();
    void TileChildren(Qt::Orientation orientation);
    void ArrangeIcons();
    EditorWindow* Editor(EditorKind kind) const;
    void PlaceBesideGrid(QMdiSubWindow& frame);
    void LanguageChanged();
    // Every open editor window takes the entry it has in progress: a grid
    // cell, a field of the channel edit window.
    void EndCellEdit();
    void CommitEdits();
    void ImageRestored(const ImageBytes& before);
    void RefreshEditState();
    void FillRecentMenu();
    void LetFieldsKeepKeys();

    bool Ask(const std::string& text) override;
    void Tell(const std::string& text) override;
    std::optional<std::string> OpenPath() override;
    std::optional<std::string> SavePath() override;
    void FileChanged() override;
    void ImageReplaced() override;
    DateTimeBytes Now() override;

    TfMaindb& db_;
    TfWindows windows_;
    std::unique_ptr<Desktop> desktop_;
    TDocument doc_{db_, *this};
    std::array<QPointer<QMdiSubWindow>, EditorKindCount> children_;
    bool shown_ = false;
    bool commitQueued_ = false;

    QMdiArea* work_ = nullptr;
    QToolBar* tbar_ = nullptr;
    CommandKeys* commandKeys_ = nullptr;
    QWidget* pTree_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QTimer* timer_ = nullptr;
    std::array<QLabel*, 7> panels_{};
    QLabel* lCom_ = nullptr;
    QLabel* lModified_ = nullptr;
    QMenu* mRecent_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
};
