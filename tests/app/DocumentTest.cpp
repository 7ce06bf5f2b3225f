/*
 * Tests TDocument, the layer that opens, saves, restarts and re-bands the radio image held in
 * TfMaindb and tracks whether it has unsaved changes. A scripted DocumentUi answers its questions
 * and dialogs from queues and counts every question, message, dialog and image replacement. Each
 * test builds a fresh database, marks one channel byte as an unsaved edit and keeps that image in
 * `edited`, so any later change to the image can be detected. Files are written to a private
 * temporary folder, which is removed after each test.
 */
#include "app/Document.h"
#include "app/Maindb.h"
#include "radio/RadioImage.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Fixed clock value, used by the fake UI's Now and by CompleteStartup, so every run stamps the
// same time.
constexpr DateTimeBytes Now{0xEA, 0x07, 0x0C, 0x09, 0x08, 0x26, 0x0A};

// Answers questions and dialogs from a script and records everything asked.
class ScriptedUi : public DocumentUi {
public:
    // Each question takes the next scripted answer; once the queue is empty every further question
    // is answered No. The text is recorded either way, so tests can check which questions came and
    // in what order.
    bool Ask(const std::string& text) override {
        asked.push_back(text);
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return yes;
    }
    void Tell(const std::string& text) override { told.push_back(text); }
    std::optional<std::string> OpenPath() override { return openPath; }
    std::optional<std::string> SavePath() override {
        ++saveDialogs;
        return savePath;
    }
    void FileChanged() override { ++fileChanges; }
    void ImageReplaced() override { ++replacements; }
    DateTimeBytes Now() override { return ::Now; }

    // Consumed front to back by Ask, one entry per question, so a test must queue exactly as many
    // answers as it expects questions.
    std::deque<bool> answers;
    std::optional<std::string> openPath;
    std::optional<std::string> savePath;
    std::vector<std::string> asked;
    std::vector<std::string> told;
    // Counts every call of SavePath, including the cancelled ones, which shows whether Save used
    // the current file name or asked for one.
    int saveDialogs = 0;
    int fileChanges = 0;
    int replacements = 0;
};

// Fixture shared by every TDocument test; the members below depend on being declared in this
// order.
class Document : public ::testing::Test {
protected:
    // Runs after all members exist, so `doc` already holds references to the finished `db` and
    // `ui`.
    Document() {
        char folder[] = "/tmp/kx40-document-XXXXXX";
        // mkdtemp replaces the XXXXXX in the local buffer and creates the folder; `dir` copies the
        // resulting path before the buffer goes out of scope.
        dir = ::mkdtemp(folder);
        // Startup has to finish before the image is edited, or the edit would be overwritten by
        // the startup image.
        EXPECT_TRUE(db.CompleteStartup(Now));
        // Gives channel 1 a byte a fresh image does not have, so New, Open and ChangeModel can be
        // seen replacing it.
        db.All.Image[RadioImage::ChannelRecord(1).Offset] = 0x12;
        db.All.Modified = true;
        // Snapshot of the edited image; tests compare against it to prove an operation changed
        // nothing.
        edited = db.All.Image;
    }
    ~Document() override { fs::remove_all(dir); }

    std::string Path(const char* name) const { return (dir / name).string(); }
    // KX40_TEST_DATA is the folder of prepared data files supplied to the build.
    static std::string Fixture(const char* name) {
        return (fs::path(KX40_TEST_DATA) / name).string();
    }

    TfMaindb db{"/tmp/kx40/"};
    ScriptedUi ui;
    // Declared after `db` and `ui` because it is built with references to both; members are
    // initialised in declaration order.
    TDocument doc{db, ui};
    fs::path dir;
    ImageBytes edited;
};

// The counter traces the path: cancelled Save asks (1), Save with a path asks (2), Save with a
// known file does not ask (still 2), cancelled Save As asks (3), and the Save after it has no file
// and asks again (4).
TEST_F(Document, SaveAsksForAPathOnlyWithoutAFileName) {
    ui.savePath = std::nullopt;
    EXPECT_EQ(doc.Save(), TDocument::SaveResult::Cancelled);
    EXPECT_TRUE(db.All.Modified);
    EXPECT_TRUE(fs::is_empty(dir));

    ui.savePath = Path("plan.dat");
    EXPECT_EQ(doc.Save(), TDocument::SaveResult::Saved);
    EXPECT_EQ(fs::file_size(Path("plan.dat")), 448u);
    EXPECT_FALSE(db.All.Modified);
    EXPECT_EQ(doc.Caption(), "KX-40 [" + Path("plan.dat") + "]");

    db.All.Modified = true;
    EXPECT_EQ(doc.Save(), TDocument::SaveResult::Saved);
    EXPECT_EQ(ui.saveDialogs, 2);

    // Save As that is cancelled leaves no file current; the next Save asks.
    ui.savePath = std::nullopt;
    EXPECT_EQ(doc.SaveAs(), TDocument::SaveResult::Cancelled);
    EXPECT_EQ(doc.Caption(), "KX-40");
    EXPECT_EQ(doc.Save(), TDocument::SaveResult::Cancelled);
    EXPECT_EQ(ui.saveDialogs, 4);
}

// The folder `missing` does not exist, so writing into it fails.
TEST_F(Document, AFailedSaveIsReportedAndKeepsThePath) {
    ui.savePath = Path("missing/plan.dat");
    EXPECT_EQ(doc.Save(), TDocument::SaveResult::Failed);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_NE(ui.told[0].find("plan.dat"), std::string::npos) << ui.told[0];
    EXPECT_TRUE(db.All.Modified);
    // The failed path stays current, so the next Save retries it without asking.
    EXPECT_EQ(doc.FileName, Path("missing/plan.dat"));
}

// Saves first so there is a real file to open, then New gives an image that differs from it.
TEST_F(Document, OpenReplacesTheImage) {
    ui.savePath = Path("plan.dat");
    ASSERT_EQ(doc.Save(), TDocument::SaveResult::Saved);
    const ImageBytes saved = db.All.Image;
    doc.New();
    ASSERT_NE(db.All.Image, saved);

    db.All.Modified = true;
    ui.answers = {false};
    ui.openPath = Path("plan.dat");
    doc.Open();
    // Open asked only whether to save the changes first; the queued No lets it continue without
    // writing.
    EXPECT_EQ(ui.asked, std::vector<std::string>{db.Language.SaveProgram});
    // The channel plan comes back; the settings block is also brought into range.
    const auto channels = saved.begin() + RadioImage::ChannelRecord(1).Offset;
    // Only the bytes from channel 1 up to the settings block are compared, because the settings
    // block may be adjusted on load.
    EXPECT_TRUE(std::equal(channels, saved.begin() + RadioImage::SettingsBlock.Offset,
                           db.All.Image.begin() + RadioImage::ChannelRecord(1).Offset));
    EXPECT_FALSE(db.All.Modified);
    EXPECT_EQ(doc.Caption(), "KX-40 [" + Path("plan.dat") + "]");
    // One replacement from New and one from Open.
    EXPECT_EQ(ui.replacements, 2);
}

// Each case starts with a current file and unsaved edits, then opens a file that must be refused.
// The image and the modified flag must survive, while the file name is cleared all the same.
TEST_F(Document, RefusedOpensChangeNothingAndForgetTheFile) {
    struct Case {
        std::string file;
        bool modError;
    };
    // A FIFO would never end: it is refused before it is read.
    ASSERT_EQ(::mkfifo(Path("fifo.dat").c_str(), 0600), 0);
    // The two fixtures are readable files with wrong content and get the model error text; the
    // missing file and the FIFO cannot be read and get a message naming the file.
    for (const Case& c :
         {Case{Fixture("unregistered_model.dat"), true}, Case{Fixture("short.dat"), true},
          Case{Path("no such file.dat"), false}, Case{Path("fifo.dat"), false}}) {
        SCOPED_TRACE(c.file);
        // Set again on each pass because a refused open clears it.
        doc.FileName = Path("current.dat");
        ui.told.clear();
        ui.openPath = c.file;
        ui.answers = {false};
        doc.Open();
        EXPECT_EQ(db.All.Image, edited);
        EXPECT_TRUE(db.All.Modified);
        EXPECT_EQ(doc.FileName, "");
        ASSERT_EQ(ui.told.size(), 1u);
        if (c.modError) {
            EXPECT_EQ(ui.told[0], db.Language.ModError);
        } else {
            EXPECT_NE(ui.told[0].find(fs::path(c.file).filename().string()), std::string::npos)
                << ui.told[0];
        }
    }
    // No refused open counts as replacing the image.
    EXPECT_EQ(ui.replacements, 0);
}

// No path from the open dialog: the file name and the image are left exactly as they were.
TEST_F(Document, OpenCancelledKeepsEverything) {
    doc.FileName = Path("current.dat");
    ui.openPath = std::nullopt;
    ui.answers = {false};
    doc.Open();
    EXPECT_EQ(doc.FileName, Path("current.dat"));
    EXPECT_EQ(db.All.Image, edited);
}

// The file name is set so the test can show New forgets it even though nothing is saved.
TEST_F(Document, NewOffersToSaveFirst) {
    // No: nothing is written, the image starts afresh.
    ui.answers = {false};
    doc.FileName = Path("plan.dat");
    doc.New();
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_NE(db.All.Image, edited);
    EXPECT_FALSE(db.All.Modified);
    EXPECT_EQ(doc.FileName, "");
    // Counts 1 here, 2 after the New without a question, 3 after the last one.
    EXPECT_EQ(ui.replacements, 1);

    // Without changes there is no question.
    ui.asked.clear();
    doc.New();
    EXPECT_TRUE(ui.asked.empty());

    // Yes with the save dialog cancelled: nothing to save to, New goes on.
    db.All.Modified = true;
    ui.answers = {true};
    ui.savePath = std::nullopt;
    doc.New();
    EXPECT_FALSE(db.All.Modified);
    EXPECT_EQ(ui.replacements, 3);
}

// Three Yes answers, one for each question: New and Open each ask to save and then stop when the
// save into the missing folder fails, and SaveCheck returns false because its save fails too.
TEST_F(Document, ChangesAreNeverDroppedWhenTheirSaveFails) {
    ui.savePath = Path("missing/plan.dat");
    // The save-failure messages go through Tell and take no answers from this queue.
    ui.answers = {true, true, true};
    doc.New();
    EXPECT_EQ(db.All.Image, edited);
    EXPECT_TRUE(db.All.Modified);
    ui.openPath = Fixture("kx40_two_channels.dat");
    doc.Open();
    EXPECT_EQ(db.All.Image, edited);
    EXPECT_FALSE(doc.SaveCheck());
    EXPECT_EQ(ui.replacements, 0);
}

// SaveCheck returns true when leaving may go on: after No, after Yes with the dialog cancelled,
// and after a successful save. It asks nothing once nothing is unsaved.
TEST_F(Document, SaveCheckOnLeaving) {
    ui.answers = {false};
    EXPECT_TRUE(doc.SaveCheck());
    EXPECT_TRUE(fs::is_empty(dir));

    // Yes, then the dialog is cancelled: the application may still close.
    ui.answers = {true};
    ui.savePath = std::nullopt;
    EXPECT_TRUE(doc.SaveCheck());
    EXPECT_TRUE(fs::is_empty(dir));

    ui.answers = {true};
    ui.savePath = Path("plan.dat");
    EXPECT_TRUE(doc.SaveCheck());
    EXPECT_TRUE(fs::exists(Path("plan.dat")));

    ui.asked.clear();
    EXPECT_TRUE(doc.SaveCheck());
    EXPECT_TRUE(ui.asked.empty());
}

// The fixture starts on the 400 - 470MHz band; each call asks to change to another one.
TEST_F(Document, ChangeModelStartsAFreshImageForTheBand) {
    ui.answers = {false};
    // A No to clearing the data cancels the change: band and image stay as they were.
    doc.ChangeModel("440 - 530MHz");
    EXPECT_EQ(ui.asked, std::vector<std::string>{db.Language.ClearData});
    EXPECT_EQ(db.All.BandText, "400 - 470MHz");
    EXPECT_EQ(db.All.Image, edited);

    ui.asked.clear();
    ui.answers = {true, false};
    doc.ChangeModel("440 - 530MHz");
    EXPECT_EQ(ui.asked, (std::vector<std::string>{db.Language.ClearData, db.Language.SaveProgram}));
    EXPECT_EQ(db.All.BandText, "440 - 530MHz");
    EXPECT_EQ(db.All.BandLow, 440.0);
    EXPECT_EQ(db.All.BandHigh, 530.0);
    // The band's identification code is written into the fresh image.
    EXPECT_EQ(db.All.Image[RadioImage::IdentBandCode], 249);
    EXPECT_FALSE(db.All.Modified);

    // Unchanged data: no question, the image still starts afresh.
    ui.asked.clear();
    db.All.Image[RadioImage::ChannelRecord(1).Offset] = 0x12;
    // The byte is written directly without setting Modified, so no question is asked, yet the new
    // image must still replace it.
    doc.ChangeModel("440 - 530MHz");
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_NE(db.All.Image[RadioImage::ChannelRecord(1).Offset], 0x12);
}

// Modified is worked out by comparing the image with the file contents, not kept as a separate
// switch. Undo, Redo and Save change it, so an undo past a save counts as a change again.
TEST_F(Document, ModifiedIsSetExactlyWhileTheImageDiffersFromTheFile) {
    // True starts as if the image matched a file, with an empty undo history.
    doc.Restart(true);
    EXPECT_FALSE(db.All.Modified);
    EXPECT_FALSE(doc.CanUndo());
    const ImageBytes opened = db.All.Image;

    db.All.Image[RadioImage::SquelchLevel] = 7;
    // The direct write is not yet a committed step, but CanUndo already reports it.
    EXPECT_TRUE(doc.CanUndo()) << "an edit not yet made a step can be undone";
    EXPECT_TRUE(doc.CommitEdits());
    EXPECT_TRUE(db.All.Modified);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(db.All.Image, opened);
    EXPECT_FALSE(db.All.Modified);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(db.All.Image[RadioImage::SquelchLevel], 7);
    EXPECT_TRUE(db.All.Modified);

    ui.savePath = Path("plan.dat");
    ASSERT_EQ(doc.Save(), TDocument::SaveResult::Saved);
    ASSERT_TRUE(doc.Undo());
    // After the save the file holds squelch 7, so undoing back to the opened image leaves it
    // different from the file.
    EXPECT_TRUE(db.All.Modified) << "the file holds the edit now";
    ASSERT_TRUE(doc.Redo());
    EXPECT_FALSE(db.All.Modified);

    // The same value stored again is no change.
    db.All.Modified = true;
    // Nothing differs from the last committed state, so there is no new step, and Modified is
    // recomputed to false despite being forced to true.
    EXPECT_FALSE(doc.CommitEdits());
    EXPECT_FALSE(db.All.Modified);

    // Open and New start afresh: nothing to undo into another file.
    ui.openPath = Path("plan.dat");
    doc.Open();
    EXPECT_FALSE(doc.CanUndo());
    db.All.Image[RadioImage::SquelchLevel] = 2;
    doc.CommitEdits();
    ui.answers = {false};
    doc.New();
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(db.All.Modified);
}

// Restart(false) starts from an image that matches no file, such as one read from the radio, so it
// counts as unsaved even after CommitEdits.
TEST_F(Document, AReadIsUnsavedAndAWriteStampIsNoEdit) {
    doc.Restart(false);
    EXPECT_TRUE(db.All.Modified);
    doc.CommitEdits();
    EXPECT_TRUE(db.All.Modified);

    doc.Restart(true);
    // Changing the write-time stamp and then reporting it through ImageStamped must not count as
    // an edit or an undo step.
    db.All.Image[RadioImage::WriteTime.Offset] ^= 1;
    doc.ImageStamped();
    EXPECT_FALSE(doc.CommitEdits());
    EXPECT_FALSE(db.All.Modified);
    EXPECT_FALSE(doc.CanUndo());
}

// The Save to a.dat and the Save As to b.dat add both to the recent list; reopening a.dat then
// moves it to the front.
TEST_F(Document, FilesOpenedAndSavedAreRemembered) {
    ui.savePath = Path("a.dat");
    doc.Save();
    ui.savePath = Path("b.dat");
    doc.SaveAs();
    ui.answers = {false};
    doc.OpenFile(Path("a.dat"));
    EXPECT_EQ(doc.FileName, Path("a.dat"));
    // Most recent first.
    EXPECT_EQ(db.All.RecentFiles, (std::vector<std::string>{Path("a.dat"), Path("b.dat")}));
    EXPECT_EQ(db.All.LastFolder, dir.string());

    // A file that fails to open is not one to come back to.
    doc.OpenFile(Fixture("unregistered_model.dat"));
    // The refused file is not added, so the list keeps its two entries.
    EXPECT_EQ(db.All.RecentFiles.size(), 2u);
}

} // namespace
