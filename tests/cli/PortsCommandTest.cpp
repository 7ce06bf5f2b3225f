/*
 * Runs the ports command through CliRig against pins in the [Ports] section of SysInfo.Ini, and
 * checks both the listing on stdout and the warnings on stderr. One test pins a pseudo-terminal
 * and lists it while it is free and again while another handle holds it. The other test pins
 * device paths that hold control bytes.
 */
#include "CliRig.h"
#include "sim/PtyRadioLine.h"

#include <QSerialPort>
#include <gtest/gtest.h>

TEST(PortsCommand, ListsAPinnedPortWithItsDeviceAndWhetherItIsFree) {
    CliRig cli;
    PtyRadioLine pty;
    ASSERT_TRUE(pty.Open());
    cli.dir.Write("SysInfo.Ini", "[Ports]\nCOM7=" + pty.DevicePath() + "\nCOMX=/dev/null\n");
    // The two-space-separated prefix is shared by both listings, so only the status words differ
    // between the free and the held case.
    const std::string line = "COM7  " + pty.DevicePath() + "  ";

    auto run = cli({"ports"});
    ASSERT_EQ(run.Code, 0);
    EXPECT_NE(run.Out.find(line + "can be opened\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Err.find("kx40ctl: warning: COMX: not a port name"), std::string::npos)
        << run.Err;

    // A second open handle on the same device is what turns the next listing into "cannot be
    // opened now".
    QSerialPort holder(QString::fromStdString(pty.DevicePath()));
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    run = cli({"ports"});
    EXPECT_NE(run.Out.find(line + "cannot be opened now\n"), std::string::npos) << run.Out;

    // Any extra operand is a usage error, with exit code 2.
    EXPECT_EQ(cli({"ports", "extra"}).Code, 2);
}

// A NUL byte in a pin once left a lock file behind whose name ended at the NUL,
// and every later port listing crashed on it.
TEST(PortsCommand, APinWithAControlCharacterIsRefusedAndNeverOpened) {
    CliRig cli;
    using namespace std::string_literals;
    // The std::string literal suffix keeps the embedded NUL; a plain char pointer would end the
    // text at it.
    cli.dir.Write("SysInfo.Ini", "[Ports]\nCOM9=/dev/\0pts/9\nCOM8=/dev/ttyS8\x01\n"s);
    // Listing twice shows that the first listing leaves nothing behind that the second would trip
    // over.
    for (int run = 0; run < 2; ++run) {
        const auto listed = cli({"ports"});
        ASSERT_EQ(listed.Code, 0);
        EXPECT_NE(listed.Err.find("warning: COM9: \"/dev/\\x00pts/9\" holds a control character"),
                  std::string::npos)
            << listed.Err;
        EXPECT_NE(listed.Err.find("warning: COM8: \"/dev/ttyS8\\x01\" holds a control character"),
                  std::string::npos)
            << listed.Err;
        EXPECT_EQ(listed.Out.find("pts/9"), std::string::npos) << listed.Out;
    }
}
