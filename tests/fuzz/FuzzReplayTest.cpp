/*
 * Turns each registered fuzz target into a test that replays the target's kept inputs.
 * FuzzRegistration adds a named body to the shared map, and the suite gets one instance per name.
 * Each instance reads every file in that name's corpus folder as raw bytes and passes them to the
 * body. A body reports a broken oracle through FuzzFail; the OracleViolation it throws is caught
 * per file and recorded as a failure, so one bad input does not hide the rest.
 */
#include "fuzz/FuzzTarget.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// A function-local static is built on first use, so registrations that run during static
// initialization of other files find it ready.
std::map<std::string, FuzzBody>& Targets() {
    static std::map<std::string, FuzzBody> targets;
    return targets;
}

struct OracleViolation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& target : Targets()) {
        names.push_back(target.first);
    }
    return names;
}

class FuzzReplay : public testing::TestWithParam<std::string> {};

// Every kept input of the target: the seeds and the inputs of faults found.
TEST_P(FuzzReplay, KeptInputsHoldTheOracle) {
    const fs::path dir = fs::path(KX40_FUZZ_CORPUS) / GetParam();
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        try {
            Targets().at(GetParam())(bytes);
        } catch (const OracleViolation& e) {
            ADD_FAILURE() << entry.path().filename() << ": " << e.what();
        }
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no seeds for " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(TargetNames()),
                         [](const auto& test) { return test.param; });

} // namespace

FuzzRegistration::FuzzRegistration(const char* name, FuzzBody body) {
    // emplace keeps the first body when a name is registered twice.
    Targets().emplace(name, body);
}

void FuzzFail(std::string_view what) {
    throw OracleViolation(std::string(what));
}
