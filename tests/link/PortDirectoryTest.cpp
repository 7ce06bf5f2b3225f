/*
 * Tests how COM names map to numbers and how a PortDirectory gives numbers to device paths. This
 * covers parsing "COMn" names, the dialog's fixed-width read, choosing the port at startup and
 * numbering pinned and found devices. It also covers reading pins from settings, listing ports
 * that can be opened, and the group advice and reasons given when a port fails to open. Apart from
 * ReadPortPins, which reads an IniFile, every call here works only on its arguments.
 */
#include "link/PortDirectory.h"
#include "lang/IniFile.h"
#include "link/PortOpenError.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PortNames, NumberIsReadFromTheFourthCharacterOn) {
    struct Case {
        const char* name;
        int number; // 0: not a port
    };
    // The prefix matches in any case and leading zeros are allowed; numbers run 1 to 256 ("COM257"
    // and "COM0" give 0), and a trailing space, a non-digit, a bare prefix or a digit run too long
    // for the range are all rejected.
    for (const Case& c :
         {Case{"COM3", 3}, Case{"COM12", 12}, Case{"COM256", 256}, Case{"com7", 7},
          Case{"COM03", 3}, Case{"COM", 0}, Case{"COM0", 0}, Case{"COM257", 0}, Case{"COMx", 0},
          Case{"COM3 ", 0}, Case{"", 0}, Case{"COM99999999999", 0}}) {
        const auto number = PortNumberOf(c.name);
        EXPECT_EQ(number ? *number : 0, c.number) << c.name;
        if (!number) {
            // A rejected name comes back as an error whose Reason quotes the name.
            EXPECT_NE(number.error().Reason.find(c.name), std::string::npos);
        }
    }
    EXPECT_EQ(PortName(21), "COM21");
}

// At most three characters after the prefix are read, so "COM1234" gives 123; a non-digit or a
// name with no digits gives nullopt.
TEST(PortNames, TheDialogReadsCharactersFourToSix) {
    EXPECT_EQ(DialogPortNumber("COM7"), 7);
    EXPECT_EQ(DialogPortNumber("COM25"), 25);
    EXPECT_EQ(DialogPortNumber("COM1234"), 123);
    EXPECT_EQ(DialogPortNumber("COMx"), std::nullopt);
    EXPECT_EQ(DialogPortNumber("Com"), std::nullopt);
}

// A stored name is matched in any case and returned in upper case. If it is not in the available
// list, the first available port is taken instead. With an empty list the stored name is kept
// ("Com1" becomes "COM1"). An unparsable name like "junk" gives way to the first available port.
TEST(StartupPortCheck, KeepsAnAvailablePortElseTakesTheFirst) {
    struct Case {
        const char* stored;
        std::vector<std::string> available;
        const char* expected;
    };
    for (const Case& c :
         {Case{"com3", {"COM1", "COM3"}, "COM3"}, Case{"COM7", {"COM1", "COM3"}, "COM1"},
          Case{"COM7", {}, "COM7"}, Case{"Com1", {}, "COM1"}, Case{"junk", {"COM2"}, "COM2"}}) {
        EXPECT_EQ(CheckStoredPort(c.stored, c.available), c.expected) << c.stored;
    }
}

TEST(PortDirectory, PinsKeepTheirNumbersAndUsbAdaptersComeFirst) {
    // Pins keep their numbers, and the same path is not numbered twice. Other devices fill the
    // free numbers from 1 up. ttyUSB devices come first in numeric order, then ttyACM, then ttyS,
    // then the rest. Trace: 1 is pinned ttyS0, 2 is ttyUSB2 (listed twice, numbered once), 3 is
    // pinned pts/4, then 4 is ttyUSB10, 5 ttyACM0, 6 ttyS1 and 7 rfcomm.
    const PortDirectory directory({{3, "/dev/pts/4"}, {1, "/dev/ttyS0"}},
                                  {"/dev/ttyS1", "/dev/ttyS0", "/dev/ttyACM0", "/dev/ttyUSB10",
                                   "/dev/ttyUSB2", "/dev/ttyUSB2", "/dev/rfcomm"});
    const std::map<int, std::string> expected{
        {1, "/dev/ttyS0"},   {2, "/dev/ttyUSB2"}, {3, "/dev/pts/4"}, {4, "/dev/ttyUSB10"},
        {5, "/dev/ttyACM0"}, {6, "/dev/ttyS1"},   {7, "/dev/rfcomm"}};
    EXPECT_EQ(directory.Entries(), expected);
    EXPECT_EQ(directory.DeviceOf(3), "/dev/pts/4");
    EXPECT_EQ(directory.DeviceOf(8), std::nullopt);
}

TEST(PortDirectory, NumbersGoPastTwentyAndStopAtTheLast) {
    std::vector<std::string> devices;
    for (int i = 0; i < 300; ++i)
        devices.push_back("/dev/ttyUSB" + std::to_string(i));
    // Numbers 1–24 take ttyUSB0–23, 25 is the pin, and 26 on take ttyUSB24 onward; entries stop at
    // MaxPortNumber, so the remaining devices get no number.
    const PortDirectory directory({{25, "/dev/pts/9"}}, devices);
    EXPECT_EQ(directory.Entries().size(), static_cast<std::size_t>(MaxPortNumber));
    EXPECT_EQ(directory.DeviceOf(21), "/dev/ttyUSB20");
    EXPECT_EQ(directory.DeviceOf(25), "/dev/pts/9");
    EXPECT_EQ(directory.DeviceOf(26), "/dev/ttyUSB24");
    EXPECT_EQ(directory.DeviceOf(MaxPortNumber), "/dev/ttyUSB254");
}

TEST(PortDirectory, BadPinLinesAreSkippedAndReported) {
    // Only the first com3 line and COM21 become pins. Each of the other seven lines is skipped
    // with one problem, in input order. Those lines repeat a number or a pinned path, give a path
    // that does not start with /, number past the range, name no port, or hold a control
    // character.
    const auto parsed = ParsePortPins({{"com3", "/dev/pts/4"},
                                       {"COM3", "/dev/pts/5"},
                                       {"COM4", "/dev/pts/4"},
                                       {"COM5", "ttyUSB0"},
                                       {"COM300", "/dev/ttyUSB1"},
                                       {"Printer", "/dev/lp0"},
                                       {"COM21", "/dev/ttyUSB7"},
                                       {"COM9", std::string("/dev/\0pts/9", 11)},
                                       {"COM8", "/dev/ttyUSB8\r"}});
    EXPECT_EQ(parsed.Pins, (std::vector<PortPin>{{3, "/dev/pts/4"}, {21, "/dev/ttyUSB7"}}));
    ASSERT_EQ(parsed.Problems.size(), 7u);
    // A control character is shown escaped as \xNN inside the quoted path.
    EXPECT_EQ(parsed.Problems[5],
              "COM9: \"/dev/\\x00pts/9\" holds a control character, not a device path");
    EXPECT_EQ(parsed.Problems[6],
              "COM8: \"/dev/ttyUSB8\\x0D\" holds a control character, not a device path");
}

TEST(PortDirectory, PinsComeFromThePortsSectionOfTheSettings) {
    // Only keys of the [ports] section become pins, in the order written, and "Com3" is read as
    // port 3; the [SysInfo] Com value adds none.
    IniFile settings("/nonexistent/SysInfo.Ini");
    settings.WriteString("SysInfo", "Com", "COM3");
    settings.WriteString("ports", "Com3", "/dev/pts/7");
    settings.WriteString("ports", "COM1", "/dev/ttyUSB3");
    const auto pins = ReadPortPins(settings);
    EXPECT_EQ(pins.Pins, (std::vector<PortPin>{{3, "/dev/pts/7"}, {1, "/dev/ttyUSB3"}}));
    EXPECT_TRUE(pins.Problems.empty());
}

TEST(EnumeratePorts, AppendsTheOpenablePortsInAscendingOrder) {
    const PortDirectory directory({{21, "/dev/pts/1"}},
                                  {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0"});
    const std::set<std::string> busy{"/dev/ttyUSB1"};
    std::vector<std::string> list{"kept"};
    // The list is appended to, so "kept" stays. The busy ttyUSB1 (COM2) is left out. The rest
    // follow in ascending order: ttyUSB0 as COM1, ttyS0 as COM3 and the pin as COM21.
    EnumeratePorts(&list, directory,
                   [&](const std::string& device) { return !busy.contains(device); });
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "COM1", "COM3", "COM21"}));
    // A null list is accepted.
    EnumeratePorts(nullptr, directory, [](const std::string&) { return true; });
}

TEST(PortOpenError, OnlyAGroupThatMayUseTheDeviceIsSuggested) {
    struct Case {
        unsigned mode, gid;
        const char* name;
        const char* join;
    };
    // A group is suggested only when it has read and write permission (mode 060), and root's group
    // (gid 0) never is; a group with no name is given by its number as text.
    const Case cases[] = {
        {020660, 20, "dialout", "dialout"},
        {020660, 14, "uucp", "uucp"},
        {020660, 77, "", "77"},
        {020600, 20, "dialout", ""}, // the group may not use it
        {020640, 20, "dialout", ""},
        {020660, 0, "root", ""}, // never root's group
        {020666, 0, "root", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupToJoin(c.mode, c.gid, c.name), c.join) << std::oct << c.mode << " " << c.gid;
}

TEST(PortOpenError, ReasonsNameThePortTheDeviceAndTheRemedy) {
    // A permission failure with a group names the device, dialout, the usermod command for that
    // group and a relogin.
    const auto denied =
        PortFailureReason(PortFailure::PermissionDenied, "COM1", "/dev/ttyUSB0", "uucp").Reason;
    EXPECT_NE(denied.find("/dev/ttyUSB0"), std::string::npos);
    EXPECT_NE(denied.find("dialout"), std::string::npos);
    EXPECT_NE(denied.find("usermod -aG uucp"), std::string::npos);
    EXPECT_NE(denied.find("log out and in again"), std::string::npos);
    // Without a group there is no usermod, only the udev rule and the README section.
    const auto noGroup =
        PortFailureReason(PortFailure::PermissionDenied, "COM1", "/dev/ttyUSB0", "").Reason;
    EXPECT_EQ(noGroup.find("usermod"), std::string::npos) << noGroup;
    EXPECT_NE(noGroup.find("udev rule"), std::string::npos) << noGroup;
    EXPECT_NE(noGroup.find("\"Serial port access\" in the README"), std::string::npos);
    EXPECT_NE(
        PortFailureReason(PortFailure::InUse, "COM2", "/dev/ttyACM0", "").Reason.find("in use"),
        std::string::npos);
    EXPECT_NE(PortFailureReason(PortFailure::NoDevice, "COM9", "", "").Reason.find("[Ports]"),
              std::string::npos);
    // WithReason adds the reason after a blank line and leaves the message alone when the reason
    // is empty.
    EXPECT_EQ(WithReason("Cannot open the port!", "COM2 is in use."),
              "Cannot open the port!\n\nCOM2 is in use.");
    EXPECT_EQ(WithReason("Cannot open the port!", ""), "Cannot open the port!");
}

} // namespace
