#include "editors/ChannelCsv.h"

#include "EditorFixture.h"
#include "editors/CsvImport.h"
#include "radio/ChannelCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
    "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,"
    "RPT1CALL,RPT2CALL,DVCODE,BusyLock,Compander,Scrambler\n";

// A channel given as the editors' field texts.
struct Plan {
    int Channel;
    std::string Rx, Tx, RxTone, TxTone;
    std::string Flags; // bits 0..6 of ChannelFlags, "1" or "0" each
};

class ChannelCsvTest : public EditorFixture {
protected:
    // Stores a plan field by field through SetChannelField, so the record is what the grid editors
    // would have made; any refused field fails the test.
    void Store(const Plan& p) {
        ASSERT_TRUE(SetChannelField(db.All, p.Channel, FieldRxFreq, p.Rx));
        ASSERT_TRUE(SetChannelField(db.All, p.Channel, FieldTxFreq, p.Tx));
        ASSERT_TRUE(SetChannelField(db.All, p.Channel, FieldRxTone, p.RxTone));
        ASSERT_TRUE(SetChannelField(db.All, p.Channel, FieldTxTone, p.TxTone));
        // Flags[0] goes to FieldFirstFlag and Flags[6] to FieldFirstFlag + 6, so the string needs
        // seven characters.
        for (int bit = 0; bit < 7; ++bit) {
            ASSERT_TRUE(SetChannelField(db.All, p.Channel, FieldFirstFlag + bit,
                                        std::string(1, p.Flags[static_cast<std::size_t>(bit)])));
        }
    }
    // Splits at each newline and drops it, so a text ending in a newline gives no empty last
    // entry.
    std::vector<std::string> Lines(const std::string& csv) {
        std::vector<std::string> lines;
        for (std::size_t pos = 0; pos < csv.size();) {
            const auto end = csv.find('\n', pos);
            lines.push_back(csv.substr(pos, end - pos));
            pos = end + 1;
        }
        return lines;
    }
    // Reads the text and, when it can, replaces the channel plan with it.
    CsvImport Import(const std::string& text, CsvMode mode = CsvMode::Strict) {
        CsvImport import = CsvImport::Read(db.All, text, {mode});
        // Apply runs only when the import has no errors; a refused import leaves the image and
        // Modified untouched.
        if (import.CanApply()) {
            EXPECT_TRUE(import.Apply(db.All));
        }
        return import;
    }
};

// Every way the two tones of a channel can be exported. Flags "1111111":
// every Yes/No option off, narrow, high.
const std::vector<std::pair<Plan, std::string>> ToneCases = {
    {{1, "446.00625", "446.00625", "", "", "1111111"},
     "1,,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,6.25,S,5.0W,,,,,,No,No,No"},
    {{2, "446.00000", "446.00000", "", "67.0", "0100000"},
     "2,,446.000000,,0.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,1.0W,,,,,,Yes,Yes,Yes"},
    {{3, "446.00000", "451.00000", "123.0", "123.0", "1111111"},
     "3,,446.000000,+,5.000000,TSQL,123.0,123.0,023,NN,023,Tone->Tone,NFM,5.00,S,5.0W,,,,,,No,No,"
     "No"},
    {{4, "446.00000", "441.00000", "D023I", "D023N", "1111111"},
     "4,,446.000000,-,5.000000,DTCS,88.5,88.5,023,NR,023,Tone->Tone,NFM,5.00,S,5.0W,,,,,,No,No,No"},
    {{5, "446.00000", "446.00000", "67.0", "", "1111111"},
     "5,,446.000000,,0.000000,Cross,88.5,67.0,023,NN,023,->Tone,NFM,5.00,S,5.0W,,,,,,No,No,No"},
    {{6, "446.00000", "446.00000", "D754I", "D023N", "1111111"},
     "6,,446.000000,,0.000000,Cross,88.5,88.5,023,NR,754,DTCS->DTCS,NFM,5.00,S,5.0W,,,,,,No,No,"
     "No"},
    {{7, "446.00000", "446.00000", "D125N", "100.0", "1111111"},
     "7,,446.000000,,0.000000,Cross,100.0,88.5,023,NN,125,Tone->DTCS,NFM,5.00,S,5.0W,,,,,,No,No,"
     "No"},
    {{8, "446.00000", "446.00000", "", "D311I", "1111111"},
     "8,,446.000000,,0.000000,Cross,88.5,88.5,311,RN,023,DTCS->,NFM,5.00,S,5.0W,,,,,,No,No,No"},
    {{9, "446.00000", "446.00000", "67.0", "71.9", "1111111"},
     "9,,446.000000,,0.000000,Cross,71.9,67.0,023,NN,023,Tone->Tone,NFM,5.00,S,5.0W,,,,,,No,No,No"},
    {{10, "446.00000", "", "D023N", "", "1111111"},
     "10,,446.000000,off,0.000000,Cross,88.5,88.5,023,NN,023,->DTCS,NFM,5.00,S,5.0W,,,,,,No,No,No"},
};

} // namespace

// The rows pin how two tones map to the columns. Unused tone cells carry 88.5 and 023. An encode
// tone alone gives Tone, equal CTCSS tones give TSQL, one DCS code both ways gives DTCS, and
// anything else gives Cross, with CrossMode naming the encode tone and then the decode tone.
// rToneFreq holds the encode tone and cToneFreq the decode tone. DtcsPolarity puts the encode
// letter first, so D023N out and D023I in read NR.
TEST_F(ChannelCsvTest, ExportWritesOneRowPerChannelAndImportRestoresEveryByte) {
    for (const auto& [plan, row] : ToneCases) {
        Store(plan);
    }
    // Bits and bytes the layout does not carry: the spare flag (bit 1), the
    // whisper bit (bit 7) and the three bytes after the flags.
    RadioImage image(db.All.Image);
    // 0x7D clears bits 1 and 7 of channel 2's flags. The CSV does not carry them, yet the import
    // below must give them back, because it writes into the records already there.
    image.Channel(2)[12] &= 0x7D;
    image.Channel(3)[13] = 0x00;
    image.Channel(7)[12] &= 0x7F;
    image.Channel(7)[15] = 0x5A;
    const std::string csv = ExportChannelCsv(db.All);
    const auto lines = Lines(csv);
    ASSERT_EQ(lines.size(), ToneCases.size() + 1);
    EXPECT_EQ(lines[0] + "\n", Header);
    for (std::size_t i = 0; i < ToneCases.size(); ++i) {
        // Each row must match its case exactly, Duplex, Offset, TStep, Mode, Skip, Power and the
        // Yes/No cells included; 446.00625 is the only row with a 6.25 step.
        EXPECT_EQ(lines[i + 1], ToneCases[i].second);
    }

    // The records as exported, with their uncarried bits and bytes, are what the import must
    // reproduce.
    std::vector<Bytes16> records;
    for (int n = 1; n <= 16; ++n) {
        records.push_back(Record(n));
    }
    // Import into the same image after other edits: the plan comes back
    // byte for byte, and a channel the file does not list goes.
    SetRecord(12, {0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                   0xFF, 0xFF, 0xFF});
    // These are edits the import must undo: a channel 12 the file does not list, which must end up
    // as before, a new encode tone on channel 5, and one flag of channel 6.
    ASSERT_TRUE(SetChannelField(db.All, 5, FieldTxTone, "D023N"));
    ASSERT_TRUE(SetChannelField(db.All, 6, FieldFirstFlag + 3, "0"));
    // Cleared so the check below shows that Apply itself sets Modified.
    db.All.Modified = false;
    const auto imported = Import(csv);
    ASSERT_TRUE(imported.CanApply()) << imported.Errors().front();
    EXPECT_TRUE(imported.Warnings().empty());
    EXPECT_EQ(imported.Summary(), "10 channels imported");
    EXPECT_TRUE(db.All.Modified);
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(Record(n), records[static_cast<std::size_t>(n - 1)]) << "channel " << n;
    }
}

TEST_F(ChannelCsvTest, PowerReadsHighLowAndWattsWithTwoWattsAsTheFirstHighLevel) {
    // Values below 2 W are low and 2 W or more are high. The words ignore case, a space before W
    // is allowed, the W may be lower case or left out, and an empty cell gives high.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"High", true},  {"low", false}, {"0.5W", false}, {"1.0W", false},
        {"1.99", false}, {"2", true},    {"2.0W", true},  {"4.0 W", true},
        {"5W", true},    {"50w", true},  {"5.0W", true},  {"", true},
    };
    for (const auto& [power, high] : cases) {
        const auto imported = Import("Location,Frequency,Power\n1,446.0," + power + "\n");
        ASSERT_TRUE(imported.CanApply()) << power;
        // Bit 3 of flags byte 12 is set for high power.
        EXPECT_EQ((Record(1)[12] >> 3 & 1) != 0, high) << power;
    }
    // Each of these is refused with one error: a W with no number, a word after the number, a
    // negative value, extra words, and exponent notation.
    for (const std::string power : {"W", "5 watts", "-5W", "High power", "1e3W"}) {
        const auto imported = Import("Location,Frequency,Power\n1,446.0," + power + "\n");
        ASSERT_EQ(imported.Errors().size(), 1u) << power;
        EXPECT_EQ(imported.Errors()[0],
                  "Line 2: the Power \"" + power + "\" is not High, Low or a number of watts.");
    }
}

TEST_F(ChannelCsvTest, ImportReadsSemicolonsTabsDecimalCommasAnyOrderAndOlderLayouts) {
    Store({1, "446.00625", "446.00625", "D023I", "D023I", "1110110"});
    Store({2, "446.10000", "450.00000", "", "88.5", "1111111"});
    const auto expected1 = Record(1);
    const auto expected2 = Record(2);
    for (int n = 1; n <= 16; ++n) {
        // Emptying every receive frequency first means the records compared below can only come
        // from the import.
        ASSERT_TRUE(SetChannelField(db.All, n, FieldRxFreq, ""));
    }

    // A byte-order mark, semicolons, CRLF endings, an empty line, decimal commas, lower-case
    // values and a DtcsCode without its leading zero all read back to the same records.
    const std::string semicolons = "\xEF\xBB\xBFLocation;Frequency;Duplex;Offset;Tone;rToneFreq;"
                                   "cToneFreq;DtcsCode;DtcsPolarity;Mode;Skip;Power;Scrambler\r\n"
                                   "1;446,006250;;0,000000;dtcs;88,5;88,5;23;rr;nfm;S;low;yes\r\n"
                                   "\r\n"
                                   "2;446,100000;SPLIT;450,000000;tone;88,5;;;;NFM;S;High;No\r\n";
    auto imported = Import(semicolons);
    ASSERT_TRUE(imported.CanApply()) << imported.Errors().front();
    EXPECT_EQ(Record(1), expected1);
    EXPECT_EQ(Record(2), expected2);

    // Tab-separated, as a spreadsheet copies its cells; decimal commas too.
    imported = Import("Location\tFrequency\tDuplex\tOffset\tTone\trToneFreq\tMode\tSkip\tPower\n"
                      "2\t446,1\tsplit\t450,0\tTone\t88,5\tNFM\tS\t5W\n");
    ASSERT_TRUE(imported.CanApply()) << imported.Errors().front();
    EXPECT_EQ(Record(2), expected2);
    // Channel 1 is missing from this file, so the import empties it.
    EXPECT_EQ(Record(1), EmptyRecord);

    // Columns in another order, quoted names with commas, an unknown column,
    // no RxDtcsCode/CrossMode/Power or extras: the missing options take the
    // new-channel defaults (high power, every Yes/No option off).
    const std::string reordered = "power?,Frequency,\"Name\",TONE,cToneFreq,rToneFreq,LOCATION\n"
                                  "x,446.0,\"Hill, north\",tsql,,67.0,3\n"
                                  "x,446.5,\"say \"\"hi\"\"\",TSQL,71.9,67.0,4\n";
    // Header names match regardless of case, power? is an unknown column whose x cells are
    // ignored, and quoted names holding a comma or doubled quotes each parse as one cell.
    imported = Import(reordered);
    ASSERT_TRUE(imported.CanApply()) << imported.Errors().front();
    // Only channels 3 and 4 are listed, so channel 2 is emptied.
    EXPECT_EQ(Record(2), EmptyRecord);
    // TSQL with an empty cToneFreq uses rToneFreq, 67.0 (0x70, 0x06), for both tones, and the
    // flags take the 0xFB default.
    EXPECT_EQ(Record(3), (Bytes16{0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0x70, 0x06, 0x70,
                                  0x06, 0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Record(4)[8], 0x19); // TSQL takes cToneFreq when it is given
    EXPECT_EQ(Record(4)[9], 0x07);
}

TEST_F(ChannelCsvTest, ImportWarnsAboutSnappedAndOutOfBandFrequencies) {
    // 446.003 is off the raster and is snapped. 480 with a + offset of 1 MHz gives two band
    // warnings: one for the receive frequency and one for the transmit frequency at 481.
    const auto imported = Import(Header + "1,,446.003000,,,,,,,,,,FM\n"
                                          "2,,480.000000,+,1.000000,,,,,,,,FM\n");
    ASSERT_TRUE(imported.CanApply()) << imported.Errors().front();
    const auto warnings = imported.Warnings();
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "Line 2: the frequency 446.00300 MHz is off the channel raster; "
                           "stored as 446.00000 MHz.");
    EXPECT_EQ(warnings[1], "Line 3: the frequency 480.00000 MHz lies outside the band "
                           "400 - 470MHz.");
    EXPECT_EQ(warnings[2], "Line 3: the transmit frequency 481.00000 MHz lies outside the band "
                           "400 - 470MHz.");
    // The stored bytes are those of 446.00000, as in the other 446.00000 records.
    EXPECT_EQ(Record(1)[0], 0x00);
    EXPECT_EQ(Record(1)[2], 0x60);
}

// Each bad value is an error of its line that names the value; the image
// stays as it was.
TEST_F(ChannelCsvTest, StrictImportRefusesBadRowsWithTheirLineAndChangesNothing) {
    Store({5, "446.00000", "446.00000", "", "", "1111111"});
    const auto before = db.All.Image;
    db.All.Modified = false;
    const std::string good = "1,,446.000000,,,,,,,,,,FM\n";
    // The 300 to 650 MHz limits refuse a value, unlike the 400 to 470 MHz band, which only warns.
    // A + or - offset is checked on the transmit frequency it produces: 446 + 210 = 656 and 446 -
    // 200 = 246.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2,,700.000000,,,,,,,,,,FM\n",
         "the frequency \"700.000000\" is outside the radio's limits 300.00000 to 650.00000 MHz."},
        {"2,,1" + std::string(300, '0') + "\n", "the frequency \"100"},
        {"2,,446.0,+,210.0,,,,,,,,FM\n", "the transmit frequency 656.00000 MHz is outside"},
        {"2,,446.0,-,200.0,,,,,,,,FM\n", "the transmit frequency 246.00000 MHz is outside"},
        {"2,,446.0,split,200.0\n", "the transmit frequency \"200.0\" is outside"},
        {"-1,,446.0\n", "the location \"-1\" is not a channel number from 1 to 16."},
        {"17,,446.0\n", "the location \"17\" is not a channel number from 1 to 16."},
        {",,446.0\n", "the location \"\" is not"},
        {"1,,446.5\n", "channel 1 is already given on line 2."},
        {"2,,\n", "the row has no frequency."},
        {"2,,44x6\n", "the frequency \"44x6\" is not a frequency in MHz."},
        {"2,,446.0,+,1" + std::string(300, '0') + "\n", "the offset \"100"},
        {"2,,446.0,,,TSQL-R,88.5,88.5\n", "the tone mode TSQL-R needs reverse squelch"},
        {"2,,446.0,,,DTCS-R,,,023,NN\n", "the tone mode DTCS-R needs reverse squelch"},
        {"2,,446.0,,,Tone,300.0\n", "the rToneFreq \"300.0\" is not a CTCSS tone this radio"},
        {"2,,446.0,,,Tone,88.55\n", "the rToneFreq \"88.55\" is not a CTCSS tone this radio"},
        // Values that once slipped through as other tones, or overflowed.
        {"2,,446.0,,,Tone,429496818.1\n", "the rToneFreq \"429496818.1\" is not a CTCSS tone this"},
        {"2,,446.0,,,Tone,1e300\n", "the rToneFreq \"1e300\" is not a CTCSS tone this radio"},
        {"2,,446.0,,,TSQL,,-1e300\n", "the cToneFreq \"-1e300\" is not a CTCSS tone this radio"},
        {"2,,446.0,,,Tone,abc\n", "the rToneFreq \"abc\" is not a CTCSS tone in Hz."},
        {"2,,446.0,,,DTCS,,,028,NN\n", "the DtcsCode \"028\" is not a DCS code this radio"},
        {"2,,446.0,,,DTCS,,,99999999999,NN\n", "the DtcsCode \"99999999999\" is not a DCS code."},
        {"2,,446.0,,,DTCS,,,023,NX\n", "the DtcsPolarity \"NX\""},
        {"2,,446.0,,,Cross,,,,,,Tone-DTCS\n", "the CrossMode \"Tone-DTCS\""},
        {"2,,446.0,,,Cross,,88.5,,,,DCS->Tone\n", "the CrossMode \"DCS->Tone\""},
        {"2,,446.0,,,Squelch\n", "the tone mode \"Squelch\" is unknown."},
        {"2,,446.0,dup\n", "the duplex \"dup\""},
        {"2,,446.0,split\n", "Duplex split needs the transmit frequency"},
        {"2,,446.0,,,,,,,,,,AM\n", "the Mode \"AM\" is not one this radio has (FM or NFM)."},
        {"2,,446.0,,,,,,,,,,FM,,X\n", "the Skip \"X\""},
        // A cell is shown without its control characters, and cut.
        {"2,,446.0,,,,,,,,,,\x1b[31mDMR" + std::string(50, 'x') + "\n",
         "the Mode \"?[31mDMR" + std::string(32, 'x') + "...\" is not one this radio has"},
        {"2,,446.0,,,,,,,,,,FM,,,,,,,,,maybe\n", "the BusyLock \"maybe\""},
    };
    // The escape character shows as ?, and the Mode cell is cut after 40 characters ("?[31mDMR"
    // plus 32 x's), with "..." appended.
    for (const auto& [row, reason] : cases) {
        const auto imported = Import(Header + good + row);
        const auto errors = imported.Errors();
        ASSERT_EQ(errors.size(), 1u) << row;
        EXPECT_EQ(errors[0].substr(0, 8 + reason.size()), "Line 3: " + reason) << row;
        EXPECT_EQ(imported.Summary(), "No channel imported: 1 error");
        // Apply refuses too, and neither the image nor Modified changes.
        EXPECT_FALSE(imported.Apply(db.All));
        EXPECT_EQ(db.All.Image, before) << row;
        EXPECT_FALSE(db.All.Modified);
    }
    // None of these texts has an importable row: empty, only blank lines, no Location column, no
    // Frequency column, a header alone, a header with blank CRLF lines, and an unclosed quote.
    // None can be applied and none yields rows.
    for (const std::string& text :
         std::vector<std::string>{"", "\n\n", "Name,Frequency\n1,446.0\n", "Location,Name\n1,A\n",
                                  Header, Header + "\r\n\r\n", "Location,\"Frequency\n"}) {
        const auto imported = Import(text);
        EXPECT_FALSE(imported.CanApply()) << text;
        EXPECT_TRUE(imported.Rows().empty()) << text;
    }
    EXPECT_EQ(db.All.Image, before);
}

TEST_F(ChannelCsvTest, StrictImportListsEveryErrorOfEveryRowInLineOrder) {
    const auto imported = Import("Location,Frequency,Tone,rToneFreq,Mode,Power\n"
                                 "1,446.0,,,FM,5W\n"
                                 "2,146.52,Tone,1750,DMR,huge\n"
                                 "3,446.1,,,FM,1W\n"
                                 "3,446.2,TSQL-R,88.5,FM,1W\n");
    EXPECT_EQ(imported.Errors(),
              (std::vector<std::string>{
                  "Line 3: the Mode \"DMR\" is not one this radio has (FM or NFM).",
                  "Line 3: the frequency \"146.52\" is outside the radio's limits 300.00000 to "
                  "650.00000 MHz.",
                  "Line 3: the rToneFreq \"1750\" is not a CTCSS tone this radio can hold.",
                  "Line 3: the Power \"huge\" is not High, Low or a number of watts.",
                  "Line 5: channel 3 is already given on line 4.",
                  "Line 5: the tone mode TSQL-R needs reverse squelch, which this radio does "
                  "not have.",
              }));
    // The summary counts the errors and uses the plural.
    EXPECT_EQ(imported.Summary(), "No channel imported: 6 errors");
}

TEST_F(ChannelCsvTest, EncodeToneWithoutTransmitFrequencyIsDroppedWithAWarning) {
    // Duplex off leaves no transmit frequency, so the encode tone is dropped with a warning rather
    // than an error, and the row is still applied.
    const auto imported = Import(Header + "1,,446.0,off,,Tone,67.0\n");
    ASSERT_TRUE(imported.CanApply()) << imported.Errors().front();
    EXPECT_EQ(imported.Warnings(),
              std::vector<std::string>{
                  "Line 2: without a transmit frequency the encode tone is dropped."});
    // The transmit and tone bytes stay at 0xFF.
    EXPECT_EQ(Record(1), (Bytes16{0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                  0xFF, 0xEB, 0xFF, 0xFF, 0xFF}));
}
