#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

// A fuzz target is a body run on one input. In the fuzzer build it is the
// libFuzzer entry point of its own program; in the test suite every target is
// registered by name and replays the inputs kept in fuzz/corpus/NAME/.
//
//     KX40_FUZZ_TARGET(ini) { ... input ... }

using FuzzBody = void (*)(std::string_view input);

// A broken oracle: the fuzzer stops with the message (and keeps the input);
// the replay test fails with it.
[[noreturn]] void FuzzFail(std::string_view what);

// Checks an oracle. The message may be given as a function that builds it,
// so that it costs nothing while the oracle holds.
template <typename Message> void FuzzCheck(bool ok, Message&& message) {
    if (!ok) {
        if constexpr (std::is_invocable_v<Message>) {
            FuzzFail(message());
        } else {
            FuzzFail(message);
        }
    }
}

#ifdef KX40_LIBFUZZER
#define KX40_FUZZ_TARGET(name)                                                                     \
    static void FuzzBody_##name(std::string_view input);                                           \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {            \
        FuzzBody_##name(std::string_view(reinterpret_cast<const char*>(data), size));              \
        return 0;                                                                                  \
    }                                                                                              \
    static void FuzzBody_##name(std::string_view input)
#else
struct FuzzRegistration {
    FuzzRegistration(const char* name, FuzzBody body);
};
#define KX40_FUZZ_TARGET(name)                                                                     \
    static void FuzzBody_##name(std::string_view input);                                           \
    static const FuzzRegistration fuzzRegistration_##name(#name, FuzzBody_##name);                 \
    static void FuzzBody_##name(std::string_view input)
#endif
