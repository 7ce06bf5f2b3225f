/*
 * Tests the import of CSV channel plans. Text comes from fixture files or literals and is read
 * into a CsvImport against the data module. The tests check each row's target channel and skip
 * reason, the errors, notices, warnings and summary, and then the 16-byte records Apply writes
 * into the image. In Strict mode, errors refuse the file as a whole. In Fit mode, the first usable
 * rows in file order fill the channels and the rest are listed as skipped. Rows can be ticked or
 * unticked after reading, which re-targets the others, and options place header-less clipboard
 * rows from a given channel on.
 */
#include "editors/CsvImport.h"

#include "EditorFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Channel plans as people share them, read from the files in tests/data/csv.

namespace {

// KX40_TEST_DATA names the data root. Binary mode hands line endings and bytes to the parser
// unchanged, and a missing file fails the test.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(KX40_TEST_DATA) + "/csv/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads sixteen whitespace-separated hex bytes, so "25 06 ..." starts with 0x25. A missing token
// leaves its byte at 0.
Bytes16 Hex(const std::string& text) {
    Bytes16 bytes{};
    std::istringstream in(text);
    for (auto& byte : bytes) {
        unsigned value = 0;
        in >> std::hex >> value;
        byte = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

class CsvImportTest : public EditorFixture {
protected:
    // Runs the import against the fixture's data module. Default options read in Strict mode, as
    // the strict test below relies on.
    CsvImport Read(const std::string& text, CsvImportOptions options = {}) {
        return CsvImport::Read(db.All, text, options);
    }
    // Records 1.. hold `records`, the rest are empty.
    void ExpectPlan(const std::vector<std::string>& records) {
        // Checks all sixteen channels, so any write past the plan shows up. n counts channels from
        // 1 and i indexes records from 0.
        for (int n = 1; n <= 16; ++n) {
            const auto i = static_cast<std::size_t>(n - 1);
            EXPECT_EQ(Record(n), i < records.size() ? Hex(records[i]) : EmptyRecord)
                << "channel " << n;
        }
    }
    // A target of 0 marks a row that gets no channel, for a bad location or for no room.
    std::vector<int> Targets(const CsvImport& import) {
        std::vector<int> targets;
        for (const CsvImportRow& row : import.Rows()) {
            targets.push_back(row.Target);
        }
        return targets;
    }
};

} // namespace

TEST_F(CsvImportTest, PmrPlanNumberedFromZeroWithWattsImportsAsItIs) {
    // Channel 16 is filled before the import, so the test shows that the sixteen-row plan
    // overwrites it.
    SetRecord(16, {0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                   0xFF, 0xFF, 0xFF});
    // Locations 0 to 15 are shifted up by one. This is reported as a notice, not an error, and the
    // plan still applies.
    const CsvImport import = Read(Fixture("pmr446_from0.csv"));
    ASSERT_EQ(import.Errors(), std::vector<std::string>{});
    EXPECT_EQ(import.Notices(),
              std::vector<std::string>{"Location counts from 0 in this file: each row goes to "
                                       "the channel one higher (Location 0 is channel 1)."});
    EXPECT_TRUE(import.Warnings().empty());
    EXPECT_EQ(import.Summary(), "16 channels imported");
    ASSERT_TRUE(import.Apply(db.All));
    // 0.5 W is the low level; NFM, scanned, tones none, TSQL, DTCS and Tone.
    ExpectPlan({
        "25 06 60 44 25 06 60 44 FF FF FF FF E7 FF FF FF",
        "75 18 60 44 75 18 60 44 70 06 70 06 E7 FF FF FF",
        "25 31 60 44 25 31 60 44 23 80 23 80 E7 FF FF FF",
        "75 43 60 44 75 43 60 44 FF FF 48 09 E7 FF FF FF",
        "25 56 60 44 25 56 60 44 FF FF FF FF E7 FF FF FF",
        "75 68 60 44 75 68 60 44 FF FF FF FF E7 FF FF FF",
        "25 81 60 44 25 81 60 44 FF FF FF FF E7 FF FF FF",
        "75 93 60 44 75 93 60 44 FF FF FF FF E7 FF FF FF",
        "25 06 61 44 25 06 61 44 FF FF FF FF E7 FF FF FF",
        "75 18 61 44 75 18 61 44 FF FF FF FF E7 FF FF FF",
        "25 31 61 44 25 31 61 44 FF FF FF FF E7 FF FF FF",
        "75 43 61 44 75 43 61 44 FF FF FF FF E7 FF FF FF",
        "25 56 61 44 25 56 61 44 FF FF FF FF E7 FF FF FF",
        "75 68 61 44 75 68 61 44 FF FF FF FF E7 FF FF FF",
        "25 81 61 44 25 81 61 44 FF FF FF FF E7 FF FF FF",
        "75 93 61 44 75 93 61 44 FF FF FF FF E7 FF FF FF",
    });
}

TEST_F(CsvImportTest, LocationFromZeroShiftsEveryRowAndNamesTheShiftedRange) {
    // A location of 0 makes the file count from 0: 3 goes to channel 4 and 0 to channel 1. "16"
    // would be channel 17 and "x" is no number, so both get target 0 and an error naming the range
    // 0 to 15.
    const CsvImport import = Read("Location,Frequency\n3,446.0\n0,446.1\n16,446.2\nx,446.3\n");
    EXPECT_EQ(Targets(import), (std::vector<int>{4, 1, 0, 0}));
    EXPECT_EQ(import.Errors(),
              (std::vector<std::string>{
                  "Line 4: the location \"16\" is not a channel number from 0 to 15.",
                  "Line 5: the location \"x\" is not a channel number from 0 to 15."}));
    EXPECT_EQ(Targets(Read("Location,Frequency\n3,446.0\n0,446.1\n")), (std::vector<int>{4, 1}));
    // Without a 0 the locations are taken as they are, and no notice is given.
    EXPECT_TRUE(Read("Location,Frequency\n3,446.0\n1,446.1\n").Notices().empty());
}

TEST_F(CsvImportTest, FitTakesTheFirstSixteenUsableRowsInFileOrderAndSaysWhatItSkipped) {
    const std::string plan = Fixture("mixed_plan.csv");
    // Strict: the same file is refused as a whole.
    const CsvImport strict = Read(plan);
    EXPECT_FALSE(strict.CanApply());
    EXPECT_EQ(strict.Summary(), "No channel imported: 21 errors");

    // The same file in Fit mode gives no errors, only warnings for the rows it leaves out.
    const CsvImport fit = Read(plan, {CsvMode::Fit});
    ASSERT_EQ(fit.Errors(), std::vector<std::string>{});
    EXPECT_TRUE(fit.Notices().empty());
    // The skipped counts add up to 11 (3+1+1+1+1+1+1+2), and with the 16 imported rows that makes
    // 27 rows.
    EXPECT_EQ(fit.Summary(), "16 channels imported, 11 rows skipped: 3 outside 300\u2013650 MHz, "
                             "1 DMR, 1 DN, 1 AM, 1 USB, 1 reverse squelch, 1 unusable tone, "
                             "2 no room");
    EXPECT_EQ(fit.Warnings(),
              (std::vector<std::string>{
                  "Line 2: skipped: the frequency \"146.520000\" is outside the radio's limits "
                  "300.00000 to 650.00000 MHz.",
                  "Line 3: skipped: the frequency \"146.940000\" is outside the radio's limits "
                  "300.00000 to 650.00000 MHz.",
                  "Line 6: skipped: the Mode \"DMR\" is not one this radio has (FM or NFM).",
                  "Line 8: skipped: the Mode \"DN\" is not one this radio has (FM or NFM).",
                  "Line 9: skipped: the Mode \"AM\" is not one this radio has (FM or NFM).",
                  "Line 12: skipped: the tone mode TSQL-R needs reverse squelch, which this "
                  "radio does not have.",
                  "Line 13: skipped: the frequency \"151.820000\" is outside the radio's limits "
                  "300.00000 to 650.00000 MHz.",
                  "Line 16: skipped: the rToneFreq \"1750.0\" is not a CTCSS tone this radio can "
                  "hold.",
                  "Line 18: skipped: the Mode \"USB\" is not one this radio has (FM or NFM).",
                  "Line 27: skipped: no channel is left for it.",
                  "Line 28: skipped: no channel is left for it.",
              }));
    // Records follow file order, with the skipped rows dropped and no gaps.
    ASSERT_TRUE(fit.Apply(db.All));
    // 5.0W, 4.0W, 2.0W and a missing power are high; 0.5W and 1W low.
    ExpectPlan({
        "00 00 60 44 00 00 60 44 FF FF FF FF EB FF FF FF",
        "00 00 21 44 00 00 71 44 FF FF 35 10 EB FF FF FF",
        "00 50 46 44 00 50 96 44 73 12 73 12 EB FF FF FF",
        "50 62 25 46 50 62 25 46 FF FF FF FF E7 FF FF FF",
        "50 87 25 46 50 87 25 46 23 80 23 80 E7 FF FF FF",
        "50 87 11 45 50 87 11 45 54 C7 54 87 EF FF FF FF",
        "50 12 12 45 50 12 12 45 25 81 70 07 F7 FF FF FF",
        "00 00 35 43 00 00 35 43 FF FF FF FF EB FF FF FF",
        "00 00 34 43 00 00 34 43 FF FF FF FF EB FF FF FF",
        "00 25 34 43 00 25 34 43 FF FF FF FF EB FF FF FF",
        "00 50 34 43 00 50 34 43 FF FF FF FF EB FF FF FF",
        "00 75 34 43 00 75 34 43 FF FF FF FF EB FF FF FF",
        "00 25 35 43 00 25 35 43 FF FF FF FF EB FF FF FF",
        "00 50 35 43 00 50 35 43 FF FF FF FF EB FF FF FF",
        "00 75 35 43 00 75 35 43 FF FF FF FF EB FF FF FF",
        "00 00 36 43 00 00 36 43 FF FF FF FF EB FF FF FF",
    });
}

TEST_F(CsvImportTest, SemicolonsWithDecimalCommasAndPlansWithoutPower) {
    CsvImport import = Read(Fixture("semicolon_decimal_comma.csv"));
    ASSERT_EQ(import.Errors(), std::vector<std::string>{});
    ASSERT_TRUE(import.Apply(db.All));
    // "2,5 W" is high, "0,5W" low.
    ExpectPlan({
        "00 75 92 43 00 75 16 43 FF FF 19 07 EB FF FF FF",
        "00 00 35 43 00 00 35 43 30 12 30 12 F7 FF FF FF",
        "50 37 99 44 50 37 99 44 47 C0 47 C0 EF FF FF FF",
    });

    import = Read(Fixture("gmrs_no_power.csv"));
    // Reusing import replaces the first result. This plan has no power column, and channels from 4
    // on are expected empty.
    ASSERT_EQ(import.Errors(), std::vector<std::string>{});
    ASSERT_TRUE(import.Apply(db.All));
    ExpectPlan({
        "50 62 25 46 50 62 25 46 FF FF FF FF EF FF FF FF",
        "00 50 25 46 00 50 25 46 FF FF FF FF EB FF FF FF",
        "00 50 25 46 00 50 75 46 13 14 13 14 EB FF FF FF",
    });
}

TEST_F(CsvImportTest, AFileWithoutDataRowsIsAnErrorInEitherMode) {
    // The image is copied first, so the test can show a failed Apply writes nothing and leaves
    // Modified false.
    const auto before = db.All.Image;
    for (const CsvMode mode : {CsvMode::Strict, CsvMode::Fit}) {
        const CsvImport import = Read(Fixture("header_only.csv"), {mode});
        EXPECT_EQ(import.Errors(),
                  std::vector<std::string>{"The file holds no channel rows, only its header."});
        EXPECT_FALSE(import.Apply(db.All));
    }
    EXPECT_EQ(db.All.Image, before);
    EXPECT_FALSE(db.All.Modified);
}

TEST_F(CsvImportTest, FitWithNoUsableRowIsAnErrorThatListsTheReasons) {
    const auto before = db.All.Image;
    // Each row fails differently: a VHF frequency, a DMR mode and an empty frequency. In Fit mode
    // no usable row at all is an error, not an empty plan.
    const CsvImport import =
        Read("Location,Frequency,Mode\n1,146.52,FM\n2,446.0,DMR\n3,,FM\n", {CsvMode::Fit});
    EXPECT_EQ(import.Errors(), std::vector<std::string>{"No row fits this radio."});
    EXPECT_EQ(import.Summary(), "No channel imported, 3 rows skipped: 1 no frequency, "
                                "1 outside 300\u2013650 MHz, 1 DMR");
    EXPECT_EQ(import.Warnings().size(), 3u);
    EXPECT_FALSE(import.Apply(db.All));
    EXPECT_EQ(db.All.Image, before);
}

TEST_F(CsvImportTest, TicksChooseTheRowsAndNeverMoreThanTheChannels) {
    // The first row is VHF and then 17 UHF rows follow at locations 2 to 18, with frequencies
    // 446.100 to 446.116. That is 18 rows: row 0 is unusable, rows 1 to 16 fill the sixteen
    // channels and row 17 finds no room.
    std::string text = "Location,Frequency,Mode\n1,146.52,FM\n";
    for (int i = 0; i < 17; ++i) {
        text += std::to_string(i + 2) + ",446." + std::to_string(100 + i) + ",FM\n";
    }
    CsvImport fit = Read(text, {CsvMode::Fit});
    EXPECT_EQ(fit.ChannelsFilled(), 16);
    EXPECT_FALSE(fit.Rows()[17].Ticked);
    EXPECT_EQ(fit.Rows()[17].Skip, CsvSkip::NoRoom);
    // Ticking fails while every channel is taken, and a row the radio cannot hold cannot be ticked
    // at all.
    EXPECT_FALSE(fit.SetTicked(17, true)); // no channel left
    EXPECT_FALSE(fit.SetTicked(0, true));  // VHF: the radio cannot hold it
    // Unticking row 2 frees a channel and marks the row NotChosen.
    EXPECT_TRUE(fit.SetTicked(2, false));
    EXPECT_EQ(fit.Rows()[2].Skip, CsvSkip::NotChosen);
    // Fit ignores Location and packs the ticked rows in order. Row 1 goes to channel 1, row 3
    // moves up to channel 2, and row 17 gets channel 16.
    EXPECT_TRUE(fit.SetTicked(17, true));
    EXPECT_EQ(fit.Rows()[17].Target, 16);
    EXPECT_EQ(fit.Rows()[3].Target, 2);
    // Two rows are skipped: row 0 is outside the band and row 2 is left out.
    EXPECT_EQ(fit.Summary(), "16 channels imported, 2 rows skipped: 1 outside 300\u2013650 MHz, "
                             "1 left out");
    ASSERT_TRUE(fit.Apply(db.All));
    EXPECT_EQ(Record(16)[2], 0x61); // 446.116

    // Strict: a row left out leaves its channel empty; leaving all out is no plan.
    CsvImport strict = Read("Location,Frequency\n2,446.0\n5,446.5\n");
    EXPECT_TRUE(strict.SetTicked(0, false));
    EXPECT_EQ(Targets(strict), (std::vector<int>{0, 5}));
    EXPECT_EQ(strict.Warnings(), std::vector<std::string>{"Line 2: skipped: left out."});
    // Unticking the last ticked row turns the plan into an error.
    EXPECT_TRUE(strict.SetTicked(1, false));
    EXPECT_EQ(strict.Errors(), std::vector<std::string>{"Every row is left out."});
}

// The clipboard's way in: rows copied from a spreadsheet, with or without
// their header, placed from a given channel on.
TEST_F(CsvImportTest, RowsFromAGivenChannelAndTextWithoutHeader) {
    // Tab-separated rows as copied from the grid, with no header. Their Location column (7 to 9)
    // is not used for placement.
    const std::string rows = "7\tHill\t446.500000\t\t0.000000\tTSQL\t67.0\t67.0\n"
                             "8\tYard\t446.600000\t\t0.000000\t\t88.5\t88.5\n"
                             "9\tGate\t446.700000\n";
    // Placed from channel 15 on: the rows go to channels 15 and 16, and the third has no room.
    CsvImport import = Read(rows, {CsvMode::Strict, 15, true});
    EXPECT_EQ(Targets(import), (std::vector<int>{15, 16, 0}));
    EXPECT_EQ(import.Rows()[2].Skip, CsvSkip::NoRoom);
    EXPECT_EQ(import.Rows()[0].Channel->Decode.Text(), "67.0");
    // Rx is held in units of 10 Hz, so 446.6 MHz is stored as 44660000.
    EXPECT_EQ(import.Rows()[1].Channel->Rx, 44660000);

    // With a header the columns are found by their names.
    import = Read("Frequency,Location\n446.5,9\n", {CsvMode::Strict, 3, true});
    // The columns are matched by header name, and the row still goes to the given channel 3, not
    // to Location 9.
    EXPECT_EQ(Targets(import), std::vector<int>{3});
    EXPECT_EQ(import.Rows()[0].Channel->Rx, 44650000);
}
