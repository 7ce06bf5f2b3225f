#pragma once

#include "sim/VirtualRadio.h"

#include <string>
#include <vector>

// Radios that send more or other than the protocol's replies, for the read
// and the write: a stray byte before a reply, bytes after it, a duplicate
// acknowledge. Requests count from 1: "PROGRAM", the identification, the
// first acknowledge; a read then has a block request and its acknowledge per
// block (block k at 4 + 2k), a write one block per request (block k at 4 + k).
struct LineFaultCase {
    std::string Name;
    bool Write;
    RadioFaults Faults;
    // The transfer is to succeed; otherwise it may also fail with a message.
    bool Survives = true;
};

inline std::vector<LineFaultCase> LineFaultCases() {
    // Bytes after a reply that look like the next one.
    const std::vector<std::uint8_t> lookalikes{0x06, 'W', 0x00, 0x08, 0x08, 0x06, 0x55,
                                               'P',  'W', 'Z',  'R',  'E',  0x06};
    std::vector<LineFaultCase> cases;
    for (const bool paced : {true, false}) {
        const auto add = [&](const char* name, bool write, RadioFaults faults,
                             bool survives = true) {
            faults.Paced = paced;
            faults.GarbageByte = 0x55;
            cases.push_back({std::string(name) + (paced ? " at the line rate" : " in one chunk"),
                             write, faults, survives});
        };
        add("read: stray byte before the handshake acknowledge", false, {.GarbageAt = 1});
        add("read: stray byte before the identification", false, {.GarbageAt = 2});
        add("read: stray byte before an acknowledge", false, {.GarbageAt = 5});
        add("read: stray byte before the first block", false, {.GarbageAt = 4});
        add("read: bytes after the handshake acknowledge", false,
            {.ExtraAt = 1, .ExtraBytes = lookalikes});
        add("read: bytes after the identification", false,
            {.ExtraAt = 2, .ExtraBytes = lookalikes});
        add("read: bytes after an acknowledge", false, {.ExtraAt = 7, .ExtraBytes = lookalikes});
        add("read: bytes after a block", false, {.ExtraAt = 8, .ExtraBytes = {0x06, 0x06, 0x55}});
        add("read: late duplicate acknowledge", false,
            {.ExtraAt = 9, .ExtraBytes = {0x06}, .ExtraGapMs = 8});
        add("write: stray byte before the handshake acknowledge", true, {.GarbageAt = 1});
        add("write: stray byte before the identification", true, {.GarbageAt = 2});
        // From the first acknowledge on, a write takes only a lone 06: an
        // acknowledge among other bytes cannot be told from a stray one, and
        // a block sent on a stray one may reach a radio still busy.
        add("write: stray byte before a block's acknowledge", true,
            {.GarbageAt = 10, .WriteTimeMs = 20}, false);
        add("write: bytes after the identification", true,
            {.ExtraAt = 2, .ExtraBytes = lookalikes, .WriteTimeMs = 20}, false);
        add("write: bytes after a block's acknowledge", true,
            {.ExtraAt = 10, .ExtraBytes = {0x06, 0x06}, .WriteTimeMs = 20}, false);
        add("write: late duplicate acknowledge", true,
            {.ExtraAt = 10, .ExtraBytes = {0x06}, .ExtraGapMs = 8, .WriteTimeMs = 20}, false);
    }
    return cases;
}
