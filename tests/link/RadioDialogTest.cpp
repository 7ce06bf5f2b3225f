/*
 * Drives the read, write and verify dialogs the way a user would: the Qt widgets are real, while
 * ProgramRig supplies the serial line, radio and clock as simulations. The fixture fills the
 * radio's 368 bytes with zeros and an identification block. Each test then clicks or presses
 * Return and runs virtual time with RunAll or RunUntilReceived. It checks what ScriptedMessages
 * recorded, the widgets' state, the radio's memory and db.All. Image offsets sit 16 above radio
 * addresses, so ImageBytes(16, 384) covers the whole radio and image 32 is radio address 16.
 */
#include "link/ReadRadio.h"
#include "link/VerifyRadio.h"
#include "link/WriteRadio.h"

#include "lang/MessageBox.h"
#include "link/PortOpenError.h"

#include "radio/ChannelCodec.h"

#include "EnglishWords.h"
#include "ProgramRig.h"
#include "ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>

namespace {

// The dialogs on the virtual radio in virtual time: the window is real, the
// line and the clock are simulated.
struct DialogTest : ::testing::Test, ProgramRig {
    // Every message a dialog shows lands in shown, and answers supplies the replies to questions
    // such as Modforce, so no real message box waits for a user.
    ScriptedMessages messages{db};
    // Whether the radio's previous request began with 'W'. Only the hook set up by
    // ForgetChannelOneAfterWrites sets and reads it.
    bool wrote_ = false;

    DialogTest() {
        // The radio's memory is zeroed first. Then an identification block goes at address 320:
        // 'P', the model code WZRE at 321 to 324, and the band code at 325. Tests overwrite 321 or
        // 325 to make the model or band unknown.
        std::fill_n(bench.Radio.Memory().begin(), 368, 0x00);
        const std::uint8_t ident[8] = {'P', 'W', 'Z', 'R', 'E', 247, 0, 0};
        std::copy(std::begin(ident), std::end(ident), bench.Radio.Memory().begin() + 320);
    }
    // Shows the dialog, lets 100 ms of virtual time pass and then clicks Ok.
    // ReaderTest::ShowAndStart presses Ok at the same 100 ms.
    void ShowAndClickOk(TfRadioDialog& dialog) {
        dialog.show();
        bench.Clock.AdvanceMs(100);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    }
    // Makes the dialog the active window, as the user sees it.
    static void Activate(QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // The later Return key presses go to QApplication::focusWidget, so the window must really
        // be active before they are sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // The radio loses channel 1's receive frequency (446.12500 MHz instead)
    // at the end of every write.
    void ForgetChannelOneAfterWrites() {
        // The hook sees every request the radio gets. On an 'E' whose previous request began with
        // 'W', it overwrites radio bytes 16 to 19 (channel 1's receive frequency). A read-back
        // that follows therefore finds the changed value.
        bench.Radio.SetOnRequest([this](const std::vector<std::uint8_t>& request) {
            if (request == std::vector<std::uint8_t>{'E'} && wrote_) {
                const std::uint8_t freq[] = {0x00, 0x25, 0x61, 0x44};
                std::copy(std::begin(freq), std::end(freq), bench.Radio.Memory().begin() + 16);
            }
            // Updated after the check, so the check above still sees the previous request rather
            // than this one. An empty request counts as no write.
            wrote_ = !request.empty() && request[0] == 'W';
        });
    }
    // Flattens the table into one string per row, with cells joined by " | ", e.g. "Channel 1 RX
    // Frequency | 446.00625 | 446.12500". Every cell must hold an item, because item() is
    // dereferenced unchecked.
    static std::vector<std::string> Rows(const QTableWidget& list) {
        std::vector<std::string> rows;
        for (int r = 0; r < list.rowCount(); ++r) {
            std::string row;
            for (int c = 0; c < list.columnCount(); ++c)
                row += (c > 0 ? " | " : "") + list.item(r, c)->text().toStdString();
            rows.push_back(row);
        }
        return rows;
    }
    // The user has chosen Chinese, with the language file the program ships.
    void SpeakChinese() {
        // The shipped file goes into the same temporary directory where
        // ShowTranslatesFromTheChosenLanguage writes its English.Ini. LoadTexts then reads it once
        // the language index and name are set.
        std::filesystem::copy_file(std::string(KX40_LANG_DIR) + "Chinese.Ini",
                                   tmp.Path("Chinese.Ini"));
        db.All.LanguageIndex = 1;
        db.All.LanguageName = "Chinese";
        db.LoadTexts();
    }
    // Texts of all shown messages in order, so whole expected lists can be compared at once.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages.shown)
            texts.push_back(m.Text);
        return texts;
    }
};

TEST_F(DialogTest, ReadShowsReadOkAndClosesWithTheImageReplaced) {
    TfReadRadio dialog(db, bench.Link, bench.PcScheduler);
    EXPECT_EQ(dialog.objectName(), "fReadRadio");
    EXPECT_EQ(dialog.windowTitle(), "Read data From radio");
    // The bar's maximum is 44 although a full read is 46 blocks. ReaderTest shows the bar holding
    // 44 for the last two blocks.
    EXPECT_EQ(dialog.pBar->maximum(), 44);
    ShowAndClickOk(dialog);
    // Ok is disabled as soon as the read starts.
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    RunAll();

    EXPECT_EQ(Texts(), std::vector<std::string>{db.Language.ReadOk});
    EXPECT_EQ(messages.shown[0].Caption, db.Language.Confirmation);
    EXPECT_EQ(messages.shown[0].Style, MsgInformation);
    // The read dialog hides itself after the user acknowledges ReadOk, and ReadDone reports the
    // finished read.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.ReadDone());
    QCoreApplication::processEvents(); // the bar is drawn from the event loop
    EXPECT_EQ(dialog.pBar->value(), 44);
    // Image 32 to 47 is radio 16 to 31, which the fixture zeroed, so the image now holds the
    // radio's bytes. The read also sets Modified.
    EXPECT_EQ(ImageBytes(32, 48), std::vector<std::uint8_t>(16, 0x00));
    EXPECT_TRUE(db.All.Modified);
}

TEST_F(DialogTest, ShowTranslatesFromTheChosenLanguage) {
    // Only the window caption and btnOk are given. btnCancel keeps its built-in "&Cancel", as the
    // check below shows.
    tmp.Write("English.Ini", "[fWriteRadio]\nfWriteRadio.Caption=Program the radio\n"
                             "btnOk.Caption=&Go\n");
    db.All.LanguageIndex = 1;
    db.All.LanguageName = "English";
    // The date-time provider returns an empty DateTimeBytes, since this test writes nothing.
    TfWriteRadio dialog(db, bench.Link, bench.PcScheduler, [] { return DateTimeBytes{}; });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Program the radio");
    EXPECT_EQ(dialog.btnOk->text(), "&Go");
    EXPECT_EQ(dialog.btnCancel->text(), "&Cancel");
    dialog.reject();
}

TEST_F(DialogTest, CancelMidReadClosesAtOnceAndSendsNothingMore) {
    TfReadRadio dialog(db, bench.Link, bench.PcScheduler);
    const auto before = db.All.Image;
    ShowAndClickOk(dialog);
    // Waits for 9 bytes plus eight 5-byte read requests, then the user cancels in the middle of
    // the transfer.
    RunUntilReceived(9 + 5 * 8);
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // The count is taken at the cancel. Running all pending virtual time afterwards must not raise
    // it.
    const auto sent = bench.Radio.Received().size();
    RunAll();
    EXPECT_EQ(bench.Radio.Received().size(), sent);
    // Cancel closes the link without a message and leaves both the image and Modified untouched.
    EXPECT_FALSE(bench.Link.IsOpen());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(dialog.ReadDone());
    EXPECT_EQ(db.All.Image, before);
    EXPECT_FALSE(db.All.Modified);
}

TEST_F(DialogTest, PortFailureShowsTheReasonUnderTheMessageAndCloses) {
    // The link's Open will fail with this reason, and WithReason places it under the LPortError
    // text.
    bench.Link.SetOpenFailure("Permission denied");
    TfReadRadio dialog(db, bench.Link, bench.PcScheduler);
    dialog.show();
    // No Ok click is needed: showing the dialog is enough for RunAll to reach the failed open.
    RunAll();
    EXPECT_EQ(Texts(),
              std::vector<std::string>{WithReason(db.Language.LPortError, "Permission denied")});
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogTest, WhyThePortDidNotOpenIsSaidInTheUsersLanguage) {
    // %1 takes the port name and %2 the highest port number, so "COMX" yields “COMX”不是串口名称（COM1 至
    // COM256）。
    tmp.Write("Chinese.Ini", "[Texts]\nNotAPortName=“%1”不是串口名称（COM1 至 COM%2）。\n");
    db.All.LanguageIndex = 1;
    db.All.LanguageName = "Chinese";
    db.LoadTexts();
    // COMX is no port name, so the reason comes from the NotAPortName text of the chosen language.
    db.All.ComPort = "COMX";
    TfReadRadio dialog(db, bench.Link, bench.PcScheduler);
    dialog.show();
    RunAll();
    EXPECT_EQ(Texts(), std::vector<std::string>{WithReason(
                           db.Language.LPortError, "“COMX”不是串口名称（COM1 至 COM256）。")});
}

TEST_F(DialogTest, WriteAsksForAForeignRadioAndStaysOpenAfterWriteOk) {
    // An unknown model code makes the write ask Modforce as a yes/no question. The scripted IdYes
    // lets the write go on.
    bench.Radio.SetModelCode("ABCD");
    messages.answers = {IdYes};
    TfWriteRadio dialog(db, bench.Link, bench.PcScheduler,
                        [] { return DateTimeBytes{0xEA, 0x07, 12, 9, 8, 38, 10}; });
    EXPECT_EQ(dialog.objectName(), "fWriteRadio");
    EXPECT_EQ(dialog.windowTitle(), "Write data to radio");
    ShowAndClickOk(dialog);
    RunAll();

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].Text, db.Language.Modforce);
    EXPECT_EQ(messages.shown[0].Style, MsgYesNo);
    EXPECT_EQ(messages.shown[1].Text, db.Language.WriteOk);
    // Unlike the read dialog, the write dialog stays open with Ok enabled and the bar back at 0,
    // ready for the next radio.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.pBar->value(), 0);
    // Every byte of the radio now equals image offsets 16 to 383.
    EXPECT_EQ(std::vector<std::uint8_t>(bench.Radio.Memory().begin(), bench.Radio.Memory().end()),
              ImageBytes(16, 384));
    dialog.reject();
}

TEST_F(DialogTest, AfterWriteOkReturnWritesTheNextRadio) {
    TfWriteRadio dialog(db, bench.Link, bench.PcScheduler, [] { return DateTimeBytes{}; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The same 100 ms pause before the first key press that ShowAndClickOk uses.
    bench.Clock.AdvanceMs(100);
    // Return on the focused widget acts as a click on Ok.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    RunAll();
    ASSERT_EQ(Texts(), std::vector<std::string>{db.Language.WriteOk});

    // After WriteOk, focus goes back to Ok and Ok is the default button, so the next Return writes
    // the next radio.
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnOk);
    EXPECT_TRUE(dialog.btnOk->isDefault());
    EXPECT_FALSE(dialog.btnCancel->isDefault());
    const auto sent = bench.Radio.Received().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    RunAll();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Texts(), (std::vector<std::string>{db.Language.WriteOk, db.Language.WriteOk}));
    // The second write sends exactly as many bytes as the first.
    EXPECT_EQ(bench.Radio.Received().size(), 2 * sent);
    dialog.reject();
}

TEST_F(DialogTest, WriteLineErrorLeavesTheDialogOpenWithOkDisabled) {
    TfWriteRadio dialog(db, bench.Link, bench.PcScheduler, [] { return DateTimeBytes{}; });
    ShowAndClickOk(dialog);
    // Waits for 9 bytes plus three 12-byte write blocks ('W', address high, address low, 8, then
    // eight data bytes) before the line error.
    RunUntilReceived(9 + 12 * 3);
    bench.Link.RaiseLineError();
    RunAll();
    EXPECT_EQ(Texts(), std::vector<std::string>{db.Language.ComError});
    EXPECT_TRUE(dialog.isVisible());
    // The reader's first line error retries without a message. The write instead shows ComError
    // and stays open with Ok disabled.
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    dialog.reject();
}

TEST_F(DialogTest, VerifyListsTheChangedChannelByNameAndChangesNothing) {
    // The image: a channel 1 on 446.00625 MHz; the radio holds the same but
    // for its receive frequency.
    ASSERT_TRUE(SetChannelField(db.All, 1, 0, "446.00625").has_value());
    // Cleared so the end of the test can show that verifying leaves Modified unchanged.
    db.All.Modified = false;
    // The radio gets the image's 368 bytes from offset 16, then loses channel 1's receive
    // frequency.
    std::copy_n(db.All.Image.begin() + 16, 368, bench.Radio.Memory().begin());
    const std::uint8_t freq[] = {0x00, 0x25, 0x61, 0x44};
    std::copy(std::begin(freq), std::end(freq), bench.Radio.Memory().begin() + 16);
    const auto before = db.All.Image;

    TfVerifyRadio dialog(db, bench.Link, bench.PcScheduler);
    EXPECT_EQ(dialog.windowTitle(), "Verify with radio");
    Activate(dialog);
    bench.Clock.AdvanceMs(100);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    RunAll();

    // Each row gives the field name, the image's value and the radio's value, in that order.
    EXPECT_EQ(Rows(*dialog.gvDiff),
              std::vector<std::string>{"Channel 1 RX Frequency | 446.00625 | 446.12500"});
    EXPECT_EQ(dialog.lbResult->text(), "The radio differs from the image:");
    // Verify reports in the dialog through lbResult and gvDiff, never through a message box, and
    // copies nothing into the image.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(db.All.Image, before);
    EXPECT_FALSE(db.All.Modified);

    // The next radio holds the image: Return compares it.
    std::copy_n(db.All.Image.begin() + 16, 368, bench.Radio.Memory().begin());
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnOk);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    RunAll();
    EXPECT_EQ(dialog.gvDiff->rowCount(), 0);
    EXPECT_EQ(dialog.lbResult->text(), "The radio holds the image.");
    dialog.reject();
}

TEST_F(DialogTest, AChineseUserReadsInChineseWhyARadioOfAnotherBandIsRefused) {
    SpeakChinese();
    bench.Radio.Memory()[325] = 242; // "136 - 174MHz": no model lists it
    const auto before = db.All.Image;
    TfReadRadio dialog(db, bench.Link, bench.PcScheduler);
    ShowAndClickOk(dialog);
    RunAll();
    ASSERT_EQ(messages.shown.size(), 1u);
    // The message must begin with the ModError text, and no part of it may contain English words
    // once Chinese is chosen.
    EXPECT_EQ(messages.shown[0].Text.rfind(db.Language.ModError, 0), 0u);
    EXPECT_EQ(EnglishWords(messages.shown[0].Text), std::vector<std::string>{})
        << messages.shown[0].Text;
    EXPECT_EQ(db.All.Image, before);
}

TEST_F(DialogTest, AChineseUserReadsWhereTheRadioDiffersInChinese) {
    SpeakChinese();
    ASSERT_TRUE(SetChannelField(db.All, 1, 0, "446.00625").has_value());
    std::copy_n(db.All.Image.begin() + 16, 368, bench.Radio.Memory().begin());
    const std::uint8_t freq[] = {0x00, 0x25, 0x61, 0x44};
    std::copy(std::begin(freq), std::end(freq), bench.Radio.Memory().begin() + 16);
    bench.Radio.Memory()[321] = 'X'; // the model code
    bench.Radio.Memory()[325] = 249; // the band code

    TfVerifyRadio dialog(db, bench.Link, bench.PcScheduler);
    Activate(dialog);
    bench.Clock.AdvanceMs(100);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    RunAll();

    const std::vector<std::string> rows = Rows(*dialog.gvDiff);
    // Three rows, for the three places the radio differs: the receive frequency, the model code
    // and the band code.
    ASSERT_EQ(rows.size(), 3u);
    for (const std::string& row : rows) {
        // The model codes WZRE and XZRE are values rather than words, so EnglishWords is told to
        // allow them.
        EXPECT_EQ(EnglishWords(row, {"WZRE", "XZRE"}), std::vector<std::string>{}) << row;
    }
    EXPECT_EQ(EnglishWords(dialog.lbResult->text().toStdString()), std::vector<std::string>{});
    dialog.reject();
}

TEST_F(DialogTest, WriteVerifiesEveryRadioWhenAskedAndCountsThem) {
    TfWriteRadio dialog(db, bench.Link, bench.PcScheduler, [] { return DateTimeBytes{}; });
    Activate(dialog);
    bench.Clock.AdvanceMs(100);
    // lbCount counts the radios written in this dialog, starting from 0.
    EXPECT_EQ(dialog.lbCount->text(), "0");
    QTest::mouseClick(dialog.chVerify, Qt::LeftButton);
    ASSERT_TRUE(dialog.chVerify->isChecked());

    // Return writes from the check box too: Ok is the default button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    RunAll();
    // With the check box ticked, the write reads the radio back and appends the comparison's
    // result to WriteOk.
    EXPECT_EQ(Texts(),
              std::vector<std::string>{db.Language.WriteOk + "\nThe radio holds the image."});
    EXPECT_EQ(dialog.lbCount->text(), "1");
    // The difference table stays hidden while the radio matches the image.
    EXPECT_FALSE(dialog.gvDiff->isVisible());
    // The read-back went over the same line, after the write.
    EXPECT_EQ(bench.Radio.Requests().back(), std::vector<std::uint8_t>{'E'});

    // The next radio does not keep what it was sent.
    ForgetChannelOneAfterWrites();
    // Channel 1 in the image becomes 446.00625 MHz, against the 446.12500 MHz the radio will keep.
    ASSERT_TRUE(SetChannelField(db.All, 1, 0, "446.00625").has_value());
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnOk);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    RunAll();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].Text,
              db.Language.WriteOk + "\nThe radio differs from the image; see the list.");
    EXPECT_EQ(dialog.lbCount->text(), "2");
    EXPECT_TRUE(dialog.gvDiff->isVisible());
    EXPECT_EQ(Rows(*dialog.gvDiff),
              std::vector<std::string>{"Channel 1 RX Frequency | 446.00625 | 446.12500"});
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnOk);

    // Without the check the next write is not read back.
    QTest::mouseClick(dialog.chVerify, Qt::LeftButton);
    const auto requests = bench.Radio.Requests().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    RunAll();
    EXPECT_EQ(messages.shown.back().Text, db.Language.WriteOk);
    EXPECT_EQ(dialog.lbCount->text(), "3");
    // Three opening requests, 46 write blocks and the closing 'E', with no read-back requests
    // added.
    EXPECT_EQ(bench.Radio.Requests().size() - requests, 3u + 46 + 1);
    dialog.reject();
}

} // namespace
