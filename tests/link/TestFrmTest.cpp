/*
 * Drives the power test dialog TfTestFrm through its widgets against a virtual radio on a bench
 * whose clock moves only when a test advances it, so every delay and time-out is stepped in exact
 * milliseconds. Each test clicks, types or drags as a user would. It then checks three things: the
 * bytes the radio received after a mark, the dialog's labels, lights and enabled controls, and the
 * message boxes that ScriptedMessages recorded and answered from its scripted list. Most tests
 * first go online, which sends the access code and reads the power slots. The fixture gives each
 * slot its own low and high power so that values from different slots can be told apart.
 */
#include "link/TestFrm.h"
#include "app/Maindb.h"
#include "link/TestCode.h"

#include "EnglishWords.h"
#include "RadioBench.h"
#include "ScriptedMessages.h"
#include "TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The power test dialog on a virtual radio in test mode, band 400 - 470 MHz.
struct TestFrmTest : ::testing::Test {
    TfMaindb db{"/nonexistent/"};
    RadioBench bench;
    VirtualRadio& radio = bench.Radio;
    ScriptedMessages messages{db};
    std::unique_ptr<TfTestFrm> form;

    void SetUp() override {
        ASSERT_TRUE(db.CompleteStartup({0xEA, 0x07, 0x0C, 0x09, 0x08, 0x26, 0x0A}).has_value());
        radio.SetTestCode(std::string(DefaultTestCode));
        // Low power of slot n is 10 + n and high power is 200 + n, so slot 3 reads back as 13 and
        // 203, as the sub-band test checks.
        for (int slot = 0; slot < PowerSlotCount; ++slot) {
            radio.TestMemory()[PowerAddress(slot, PowerLevel::Low)] = std::uint8_t(10 + slot);
            radio.TestMemory()[PowerAddress(slot, PowerLevel::High)] = std::uint8_t(200 + slot);
        }
        Open();
    }
    // Called by SetUp and again by tests that need a fresh dialog per case or have just loaded
    // other texts into db.
    void Open() {
        form.reset(); // one dialog at a time on the link
        form = std::make_unique<TfTestFrm>(db, bench.Link, bench.PcScheduler);
        form->show();
    }
    // Three seconds of bench time cover the whole online sequence; an enabled PTT button is taken
    // as the sign that it finished.
    void GoOnline() {
        QTest::mouseClick(form->btnTx, Qt::LeftButton);
        bench.Clock.AdvanceMs(3000);
        ASSERT_TRUE(form->btnPtt->isEnabled());
    }
    // Tests take radio.Received().size() as the mark just before the action they check, so this
    // returns only what that action sent.
    Bytes SentSince(std::size_t from) const {
        return Bytes(radio.Received().begin() + static_cast<std::ptrdiff_t>(from),
                     radio.Received().end());
    }
    // The indicator lights show state by their window colour: red means online for fSTx and keyed
    // for fD1.
    bool Red(const QLabel* light) const {
        return light->palette().color(QPalette::Window) == QColor(Qt::red);
    }
    // Sets the text and signals editingFinished directly, without focus or keys, so the dialog
    // need not be the active window.
    void Type(QLineEdit* box, const QString& text) {
        box->setText(text);
        emit box->editingFinished();
    }
    // Clicks into a box, replaces its text with typed keys and presses Return,
    // as a user does; the keys go wherever the focus is.
    void TypeAndReturn(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        // Asserting the focus first makes sure the keys below reach this box and not some other
        // widget.
        ASSERT_EQ(QApplication::focusWidget(), box);
        // Ctrl+A selects the old text so the typed keys replace it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Key events follow the focus, and Qt gives the focus only within the active window; tests
    // that type with real keys call this first.
    void Activate() {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A drag over the bar, then the mouse is let go.
    void Drag(QSlider* bar, std::initializer_list<int> positions) {
        for (const int position : positions)
            bar->setValue(position);
        // Moving with setValue sends nothing; the release is what makes the dialog send the final
        // position, once.
        QTest::mouseRelease(bar, Qt::LeftButton);
    }
};

TEST_F(TestFrmTest, OpensOfflineOnTheFirstSubBand) {
    EXPECT_EQ(form->objectName(), "fTestFrm");
    EXPECT_EQ(form->windowTitle(), "Power Test");
    ASSERT_EQ(form->cxFreq->count(), 7);
    EXPECT_EQ(form->cxFreq->itemText(0), "400.000 -- 410.000MHz");
    EXPECT_EQ(form->cxFreq->itemText(6), "460.000 -- 470.000MHz");
    EXPECT_EQ(form->cxFreqV->text(), "405.12500");
    EXPECT_EQ(form->lbPort->text().toStdString(), " COM:    " + db.Language.Close);
    EXPECT_FALSE(form->tbTx[0]->isEnabled());
    EXPECT_FALSE(form->btnPtt->isEnabled());
    EXPECT_TRUE(form->fP[0]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->fP[1]->isVisibleTo(form.get()));
    // Opening the dialog stores the parsed default access code in the data module.
    EXPECT_EQ(db.All.TestCode, *ParseTestCode(DefaultTestCode));
}

TEST_F(TestFrmTest, OnlineShowsTheRadiosValuesAndEnablesTheControls) {
    GoOnline();
    // 13 requests is one whole online sequence, the same 13 steps the sequencer counts.
    EXPECT_EQ(radio.Requests().size(), 13u);
    EXPECT_EQ(radio.Received().back(), 'B');
    EXPECT_TRUE(Red(form->fSTx));
    EXPECT_EQ(form->lbPort->text().toStdString(), " COM:    " + db.Language.Open);
    // The bars show slot 0 of the fixture: low 10, high 200.
    EXPECT_EQ(form->tbTx[0]->value(), 10);
    EXPECT_EQ(form->tbTx[1]->value(), 200);
    EXPECT_EQ(form->ceTx[1]->text(), "200");
    EXPECT_TRUE(form->cxFreq->isEnabled());
    EXPECT_TRUE(form->pMain->isEnabled());
    EXPECT_FALSE(form->cxBar->isVisible()) << "hidden again by CTimer";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TestFrmTest, SubBandsShowTheirSlotsAndKeepChangedValues) {
    GoOnline();
    // Sub-band 3 is 430 - 440 MHz, so its test frequency is 435.12500 and its slot holds 13 and
    // 203.
    form->cxFreq->setCurrentIndex(3);
    bench.Clock.AdvanceMs(1000);
    EXPECT_EQ(form->cxFreqV->text(), "435.12500");
    EXPECT_EQ(form->tbTx[0]->value(), 13);
    EXPECT_EQ(form->tbTx[1]->value(), 203);

    std::size_t from = radio.Received().size();
    // High power of slot 3 lives at 0x89 (0x16 + 3 * 0x26 + 1): the first 'X' frame selects level
    // 1, the second writes 170 there, and 'B' ends the sequence.
    Drag(form->tbTx[1], {150, 160, 170});
    bench.Clock.AdvanceMs(1000);
    EXPECT_EQ(SentSince(from), (Bytes{'X', 0, 6, 1, 1, 'X', 0x00, 0x89, 1, 170, 'B'}))
        << "one sequence on release, not one per move";
    // Touching the high bar shows its panel in place of the low one.
    EXPECT_TRUE(form->fP[1]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->fP[0]->isVisibleTo(form.get()));

    from = radio.Received().size();
    // Arrow and page keys do not move the bar, and a release without a move sends nothing; the
    // byte check after the sub-band switches covers that too.
    QTest::keyClick(form->tbTx[0], Qt::Key_Right);
    QTest::keyClick(form->tbTx[0], Qt::Key_PageUp);
    QTest::mouseRelease(form->tbTx[0], Qt::LeftButton);
    EXPECT_EQ(form->tbTx[0]->value(), 13) << "keys do not move the bars";

    form->cxFreq->setCurrentIndex(0);
    bench.Clock.AdvanceMs(1000);
    form->cxFreq->setCurrentIndex(3);
    bench.Clock.AdvanceMs(1000);
    // Switching away and back keeps the 170 from the drag instead of the 203 the slot was read
    // with.
    EXPECT_EQ(form->tbTx[1]->value(), 170);
    EXPECT_EQ(form->ceTx[1]->text(), "170");
    EXPECT_EQ(SentSince(from), (Bytes{'X', 0, 0, 6, 0x00, 0x25, 0x51, 0x40, 0xFF, 0xFF, 'B',
                                      'X', 0, 0, 6, 0x00, 0x25, 0x51, 0x43, 0xFF, 0xFF, 'B'}))
        << "selecting a sub-band sends only its test frequency";
}

TEST_F(TestFrmTest, TypedPowerIsClampedAndSentAtOnce) {
    GoOnline();
    const std::size_t from = radio.Received().size();
    // 300 does not fit in a byte, so it is shown, set and written as 255 at slot 0's low address
    // 0x16.
    Type(form->ceTx[0], "300");
    bench.Clock.AdvanceMs(1000);
    EXPECT_EQ(form->ceTx[0]->text(), "255");
    EXPECT_EQ(form->tbTx[0]->value(), 255);
    EXPECT_EQ(SentSince(from), (Bytes{'X', 0, 6, 1, 0, 'X', 0x00, 0x16, 1, 255, 'B'}));
    EXPECT_EQ(radio.TestMemory()[0x16], 255);
}

// Each case types into the frequency box and checks what the box then shows and whether an error
// box came up.
TEST_F(TestFrmTest, FrequencyBoxIsClampedSnappedAndSent) {
    GoOnline();
    struct Case {
        const char* typed;
        const char* shown;
        bool errRange;
    };
    // 405.1234 comes back as 405.11875, the multiple of 6.25 kHz just below it. 415 lies above the
    // first sub-band and comes back as 409.99500. An empty box falls back to 405.12500. '4o5' is
    // no number at all.
    const Case cases[] = {
        {"405.1234", "405.11875", false},
        {"415", "409.99500", false},
        {"", "405.12500", false},
        {"4o5", "405.12500", true},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        const std::size_t from = radio.Received().size();
        Type(form->cxFreqV, QString::fromLatin1(c.typed));
        bench.Clock.AdvanceMs(1000);
        EXPECT_EQ(form->cxFreqV->text(), c.shown) << c.typed;
        // Each accepted value sends one 11-byte frequency frame.
        ASSERT_EQ(messages.shown.size(), c.errRange ? 1u : 0u) << c.typed;
        if (c.errRange) {
            EXPECT_EQ(messages.shown[0].Caption, db.Language.Caution);
            EXPECT_EQ(messages.shown[0].Text, db.Language.ErrRange);
            EXPECT_EQ(SentSince(from), Bytes{}) << "nothing sent for a non-number";
        } else {
            EXPECT_EQ(SentSince(from).size(), 11u) << c.typed;
        }
    }
    // The last accepted value was the empty box's 405.12500, so the radio's frequency bytes end on
    // that frame.
    EXPECT_EQ(Bytes(radio.TestMemory().begin(), radio.TestMemory().begin() + 6),
              (Bytes{0x00, 0x25, 0x51, 0x40, 0xFF, 0xFF}));
}

// The controls are forced enabled so that every input path runs while the dialog is offline.
TEST_F(TestFrmTest, NothingIsSentBeforeOnline) {
    for (QWidget* w : {static_cast<QWidget*>(form->cxFreq), static_cast<QWidget*>(form->tbTx[0]),
                       static_cast<QWidget*>(form->ceTx[1]), static_cast<QWidget*>(form->btnPtt)})
        w->setEnabled(true);
    form->cxFreq->setCurrentIndex(2);
    Type(form->cxFreqV, "421");
    Drag(form->tbTx[0], {40});
    Type(form->ceTx[1], "77");
    QTest::mouseClick(form->btnPtt, Qt::LeftButton);
    bench.Clock.AdvanceMs(3000);
    EXPECT_TRUE(radio.Received().empty());
    // The changes still reach the cache: slot 2 holds the dragged 40 as low and the typed 77 as
    // high.
    EXPECT_EQ(form->Sequencer().CachedPower(2), (TestSequencer::PowerPair{40, 77}));
}

TEST_F(TestFrmTest, PttFollowsTheAcknowledges) {
    GoOnline();
    const std::size_t from = radio.Received().size();
    QTest::mouseClick(form->btnPtt, Qt::LeftButton);
    // The light turns red only after the radio's acknowledge, and that needs bench time to pass.
    EXPECT_FALSE(Red(form->fD1));
    bench.Clock.AdvanceMs(1000);
    EXPECT_TRUE(Red(form->fD1));
    QTest::mouseClick(form->btnPtt, Qt::LeftButton);
    bench.Clock.AdvanceMs(1000);
    EXPECT_FALSE(Red(form->fD1));
    // 0x05 0xAA keys and 0x05 0x55 unkeys, each followed by 'B'.
    EXPECT_EQ(SentSince(from), (Bytes{0x05, 0xAA, 'B', 0x05, 0x55, 'B'}));
}

TEST_F(TestFrmTest, SilentRadioOffersRetryAndCancelGoesOffline) {
    radio.Faults().Silent = true;
    // Retry is answered first, then Cancel; five seconds cover both tries and their time-outs.
    messages.answers = {IdRetry, IdCancel};
    QTest::mouseClick(form->btnTx, Qt::LeftButton);
    bench.Clock.AdvanceMs(5000);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].Text, db.Language.ComError);
    EXPECT_EQ(messages.shown[0].Caption, db.Language.Confirmation);
    EXPECT_EQ(messages.shown[0].Style, MsgRetryCancel);
    const auto code = *ParseTestCode(DefaultTestCode);
    Bytes twice(code.begin(), code.end());
    twice.insert(twice.end(), code.begin(), code.end());
    // The radio never answers, so it received the access code once per try and nothing else.
    EXPECT_EQ(radio.Received(), twice) << "Retry starts again with the access code";
    // After the try is given up, the port label takes this layout, not the ' COM:    ' one it has
    // when the dialog opens.
    EXPECT_EQ(form->lbPort->text(), "    COM:Close");
    EXPECT_FALSE(bench.Link.IsOpen());
    EXPECT_TRUE(form->pMain->isEnabled());
    EXPECT_FALSE(form->btnPtt->isEnabled());
    EXPECT_FALSE(Red(form->fSTx));
}

// The language file is copied to a temporary app directory and loaded, and the dialog is reopened
// with the new texts.
TEST_F(TestFrmTest, AChineseUserSeesThePortClosedInChinese) {
    TempDir tmp;
    std::filesystem::copy_file(std::string(KX40_LANG_DIR) + "Chinese.Ini", tmp.Path("Chinese.Ini"));
    db.All.AppDir = tmp.Dir();
    db.All.LanguageIndex = 1;
    db.All.LanguageName = "Chinese";
    db.LoadTexts();
    Open();
    radio.Faults().Silent = true;
    messages.answers = {IdCancel};
    QTest::mouseClick(form->btnTx, Qt::LeftButton);
    bench.Clock.AdvanceMs(5000);
    ASSERT_FALSE(bench.Link.IsOpen());
    // After the given-up try, the port label may hold no English word but COM.
    EXPECT_EQ(EnglishWords(form->lbPort->text().toStdString(), {"COM"}),
              std::vector<std::string>{});
}

TEST_F(TestFrmTest, PortThatDoesNotOpenShowsLPortError) {
    // The bench link refuses to open with this reason, which must appear in the LPortError box.
    bench.Link.SetOpenFailure("Permission denied");
    QTest::mouseClick(form->btnTx, Qt::LeftButton);
    bench.Clock.AdvanceMs(1000);
    ASSERT_EQ(messages.shown.size(), 1u);
    // rfind at position 0 checks that the text starts with LPortError.
    EXPECT_EQ(messages.shown[0].Text.rfind(db.Language.LPortError, 0), 0u);
    EXPECT_NE(messages.shown[0].Text.find("Permission denied"), std::string::npos);
    EXPECT_TRUE(radio.Received().empty());
}

TEST_F(TestFrmTest, CloseLeavesTestModeAndClosesHalfASecondLater) {
    GoOnline();
    const std::size_t from = radio.Received().size();
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    // At 499 ms the dialog is still shown; the last millisecond closes it.
    bench.Clock.AdvanceMs(499);
    EXPECT_TRUE(form->isVisible());
    bench.Clock.AdvanceMs(1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(SentSince(from), Bytes{'E'});
    EXPECT_FALSE(bench.Link.IsOpen());
}

} // namespace

namespace {

TEST_F(TestFrmTest, ReturnConfirmsTheBoxItIsTypedInAndNothingElse) {
    GoOnline();
    // Real keys go to the focus widget, which needs the dialog active.
    Activate();
    // Open calls so far; a Return that pressed the Online button would add one.
    const std::size_t opens =
        std::count(bench.Link.Calls().begin(), bench.Link.Calls().end(), "Open");
    struct Case {
        QLineEdit* box;
        const char* typed;
        Bytes sent;
    };
    // Retyping the shown value sends nothing. A new value sends its own frames: a frequency frame
    // from the frequency box, or a level select and a write from a power box.
    const Case cases[] = {
        {form->cxFreqV, "405.12500", {}},
        {form->cxFreqV, "407", {'X', 0, 0, 6, 0x00, 0x00, 0x70, 0x40, 0xFF, 0xFF, 'B'}},
        {form->ceTx[0], "10", {}},
        {form->ceTx[0], "33", {'X', 0, 6, 1, 0, 'X', 0x00, 0x16, 1, 33, 'B'}},
        {form->ceTx[1], "200", {}},
        {form->ceTx[1], "201", {'X', 0, 6, 1, 1, 'X', 0x00, 0x17, 1, 201, 'B'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t from = radio.Received().size();
        TypeAndReturn(c.box, QString::fromLatin1(c.typed));
        bench.Clock.AdvanceMs(1000);
        EXPECT_EQ(SentSince(from), c.sent);
        EXPECT_EQ(QApplication::focusWidget(), c.box) << "the box keeps the focus";
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_EQ(std::count(bench.Link.Calls().begin(), bench.Link.Calls().end(), "Open"), opens)
        << "Online was never pressed";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TestFrmTest, ClosingWithTheTransmitterKeyedUnkeysItFirst) {
    // Each way of closing is tried on a fresh dialog that is online with the transmitter keyed.
    const std::function<void(TfTestFrm&)> ways[] = {
        [](TfTestFrm& f) { QTest::mouseClick(f.btnClose, Qt::LeftButton); },
        [](TfTestFrm& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](TfTestFrm& f) { f.close(); },
    };
    for (const auto& way : ways) {
        Open();
        GoOnline();
        QTest::mouseClick(form->btnPtt, Qt::LeftButton);
        bench.Clock.AdvanceMs(1000);
        ASSERT_TRUE(radio.PttOn());
        const std::size_t from = radio.Received().size();
        way(*form);
        bench.Clock.AdvanceMs(2000);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(radio.PttOn());
        // The unkey goes first with its 'B', then 'E' leaves test mode, and the link ends closed.
        EXPECT_EQ(SentSince(from), (Bytes{0x05, 0x55, 'B', 'E'}));
        EXPECT_FALSE(bench.Link.IsOpen());
    }
    // Unkeyed, Escape closes at once and sends nothing, as before.
    Open();
    GoOnline();
    const std::size_t from = radio.Received().size();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    bench.Clock.AdvanceMs(1000);
    // One second is more than the 500 ms close delay, so a late 'E' would show up here.
    EXPECT_EQ(SentSince(from), Bytes{});
}

TEST_F(TestFrmTest, ADroppedLineIsShownAndRetryGoesOnlineAgain) {
    struct Case {
        const char* name;
        bool duringStep;
    };
    // The line drops either with no step waiting, or while a PTT step waits for a reply that the
    // silent radio withholds.
    for (const Case c : {Case{"while idle", false}, Case{"during a step", true}}) {
        SCOPED_TRACE(c.name);
        Open();
        GoOnline();
        messages.shown.clear();
        messages.answers = {IdRetry};
        if (c.duringStep) {
            radio.Faults().Silent = true;
            QTest::mouseClick(form->btnPtt, Qt::LeftButton);
            bench.Clock.AdvanceMs(100);
            // The radio answers again so that the retry can succeed.
            radio.Faults().Silent = false;
        }
        // 50 ms after the link's line error, the one question has been asked.
        bench.Link.RaiseLineError();
        bench.Clock.AdvanceMs(50);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].Text, db.Language.ComError);
        EXPECT_EQ(messages.shown[0].Style, MsgRetryCancel);
        // Retry: the port is opened again and the radio put in test mode again.
        const std::size_t from = radio.Received().size();
        bench.Clock.AdvanceMs(3000);
        EXPECT_EQ(messages.shown.size(), 1u) << "one question, not one per time-out";
        const auto code = *ParseTestCode(DefaultTestCode);
        const Bytes sent = SentSince(from);
        // The first five bytes sent after the retry must be the whole access code.
        ASSERT_GE(sent.size(), 5u);
        EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 5), Bytes(code.begin(), code.end()));
        EXPECT_EQ(form->lbPort->text().toStdString(), " COM:    " + db.Language.Open);
        EXPECT_TRUE(Red(form->fSTx));
        EXPECT_TRUE(form->pMain->isEnabled());
        EXPECT_TRUE(form->btnPtt->isEnabled());
    }
}

TEST_F(TestFrmTest, ADroppedLineGivenUpLeavesTheDialogOfflineAndUsable) {
    GoOnline();
    messages.answers = {IdCancel};
    // The silent radio leaves the power write waiting when the link hangs up; Cancel is the only
    // scripted answer.
    radio.Faults().Silent = true;
    Activate();
    TypeAndReturn(form->ceTx[0], QStringLiteral("50"));
    bench.Clock.AdvanceMs(100);
    bench.Link.HangUp();
    bench.Clock.AdvanceMs(3000);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Text, db.Language.ComError);
    EXPECT_EQ(form->lbPort->text(), "    COM:Close");
    EXPECT_FALSE(Red(form->fSTx));
    EXPECT_TRUE(form->pMain->isEnabled());
    EXPECT_TRUE(form->btnTx->isEnabled());
    EXPECT_FALSE(form->btnPtt->isEnabled());
    EXPECT_FALSE(bench.Link.IsOpen());
    // Online again fails with the reason, and the dialog still closes.
    QTest::mouseClick(form->btnTx, Qt::LeftButton);
    bench.Clock.AdvanceMs(1000);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].Text.rfind(db.Language.LPortError, 0), 0u);
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    bench.Clock.AdvanceMs(1000);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TestFrmTest, OnlineTwiceFindsTheRadioInTestModeAgain) {
    GoOnline();
    const std::size_t from = radio.Received().size();
    QTest::mouseClick(form->btnTx, Qt::LeftButton);
    bench.Clock.AdvanceMs(3000);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(SentSince(from).back(), 'B');
    // 26 requests are two whole online sequences of 13; a radio already in test mode goes through
    // the second one just the same.
    EXPECT_EQ(radio.Requests().size(), 26u);
    EXPECT_TRUE(form->btnPtt->isEnabled());
}

} // namespace
