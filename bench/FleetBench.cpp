// Writes one data file to 1, 4 and 8 virtual radios at once, each a
// kx40-radio-sim on its own pseudo-terminal carrying the bytes at the real
// line rate (2400 baud, 8N2), and compares the wall time of each fleet with
// the time of one radio and with the floor of a write: the bytes on the wire
// plus the pauses the protocol prescribes. The line, not the program, should
// be the limit: 8 radios in at most 1.15 times the time of one, and one radio
// within 1.05 of the floor. Each fleet is written three times and the best
// time counts: the others are the machine's noise, not the program's.
//
//   bench_fleet [RADIOS...]   (default 1 4 8)

#include "cli/CliContext.h"
#include "cli/Kx40ctl.h"
#include "link/LineFormat.h"

#include "TempDir.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 3;

// PC to radio: "PROGRAM", the identification request, the acknowledge that
// starts the transfer, 46 blocks of 12 bytes and "E". Radio to PC: the
// handshake acknowledge, the 16-byte identification, 47 acknowledges.
constexpr std::size_t WriteWireBytes = 7 + 1 + 1 + 46 * 12 + 1 + 1 + 16 + 47;
// 50 ms when the port opens, 450 + 50 ms before the handshake and 5 ms before
// the identification request.
constexpr double ProtocolPausesS = 0.555;

double FloorSeconds() {
    return static_cast<double>(WriteWireBytes) * LineFormat{}.BitsPerByte() / 2400.0 +
           ProtocolPausesS;
}

struct Sim {
    QProcess Process;
    std::string Device;
};

std::unique_ptr<Sim> StartSim() {
    auto sim = std::make_unique<Sim>();
    sim->Process.start(QStringLiteral(KX40_RADIO_SIM), {"--paced"});
    if (!sim->Process.waitForStarted() || !sim->Process.waitForReadyRead(10000))
        return nullptr;
    sim->Device = sim->Process.readLine().trimmed().toStdString();
    return sim;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> fleets;
    for (int i = 1; i < argc; ++i)
        fleets.push_back(std::max(1, std::atoi(argv[i])));
    if (fleets.empty())
        fleets = {1, 4, 8};

    std::vector<std::unique_ptr<Sim>> sims;
    for (int i = 0; i < *std::ranges::max_element(fleets); ++i) {
        auto sim = StartSim();
        if (!sim) {
            std::fprintf(stderr, "cannot start %s\n", KX40_RADIO_SIM);
            return 1;
        }
        sims.push_back(std::move(sim));
    }

    TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
    CliContext ctx{out, err, dir.Dir(), [] { return DateTimeBytes{0xEA, 0x07, 12, 9, 8, 38, 10}; },
                   false};
    const std::string file = dir.Path("plan.dat");
    if (RunKx40ctl({"new", "--band", "400-470MHz", "--out", file}, ctx) != 0) {
        std::fprintf(stderr, "%s", err.str().c_str());
        return 1;
    }

    const double floor = FloorSeconds();
    double single = 0;
    std::printf("%-7s %10s %10s %9s %9s\n", "radios", "wall", "floor", "÷ floor", "÷ one");
    for (const int radios : fleets) {
        std::vector<std::string> args{"write"};
        for (int i = 0; i < radios; ++i) {
            args.push_back("--port");
            args.push_back(sims[static_cast<std::size_t>(i)]->Device);
        }
        args.push_back(file);
        double wall = 0;
        for (int run = 0; run < Runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const int code = RunKx40ctl(args, ctx);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (code != 0) {
                std::fprintf(stderr, "the write failed:\n%s%s", out.str().c_str(),
                             err.str().c_str());
                return 1;
            }
            wall = run == 0 ? seconds : std::min(wall, seconds);
        }
        if (single == 0 && radios == 1)
            single = wall;
        std::printf("%-7d %9.3fs %9.3fs %9.3f %9.3f\n", radios, wall, floor, wall / floor,
                    single > 0 ? wall / single : 0.0);
    }
    for (auto& sim : sims) {
        sim->Process.kill();
        sim->Process.waitForFinished();
    }
    return 0;
}
