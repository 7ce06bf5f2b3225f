/*
 * Checks FindReply, which locates the awaited reply within received bytes, and ReplyWindow, which
 * decides when arriving bytes can belong to the last request. Each FindReply case gives the kind
 * of reply awaited, the block address and the received bytes. It expects the offset where the
 * reply starts, or no value while no whole reply is there. The ReplyWindow test traces the times
 * requests need on the line at 2400 baud 8N2.
 */
#include "link/ReplyMatch.h"
#include "link/ReplyWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 16-byte identification reply: the given first byte, the code from offset 1, and 0xFF in the
// remaining bytes.
Bytes Ident(std::uint8_t first, const std::string& code) {
    Bytes reply(16, 0xFF);
    reply[0] = first;
    std::copy(code.begin(), code.end(), reply.begin() + 1);
    return reply;
}

// A 12-byte block reply that echoes 'W', the two address bytes and count 8, followed by data bytes
// 1 to 8.
Bytes Block(std::uint8_t hi, std::uint8_t lo) {
    return {'W', hi, lo, 8, 1, 2, 3, 4, 5, 6, 7, 8};
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The first n bytes of the input; n must not exceed its size.
Bytes Head(const Bytes& bytes, std::size_t n) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)};
}

TEST(ReplyMatch, FindsEachReplyPastStrayBytesAndNeverBeforeItIsWhole) {
    struct Case {
        const char* name;
        ReplyKind kind;
        int address;
        Bytes bytes;
        std::optional<std::size_t> start;
    };
    const Bytes registered = Ident('P', "WZRE");
    // A handshake skips at most one stray byte, an acknowledge skips any number, and a block must
    // echo its own address. The identification's byte 0 is never examined, and an unknown code at
    // offset 0 is returned in place rather than searched past.
    const Case cases[] = {
        {"handshake acknowledge", ReplyKind::Handshake, 0, {0x06}, 0},
        {"handshake after a stray byte", ReplyKind::Handshake, 0, {0x55, 0x06}, 1},
        {"handshake after two stray bytes", ReplyKind::Handshake, 0, {0x55, 0x55, 0x06}, {}},
        {"handshake other byte", ReplyKind::Handshake, 0, {0x15}, {}},
        {"identification", ReplyKind::Ident, 0, registered, 0},
        {"identification, byte 0 not looked at", ReplyKind::Ident, 0, Ident(0x00, "WZRE"), 0},
        {"identification incomplete", ReplyKind::Ident, 0, Head(registered, 15), {}},
        {"identification after a stray byte", ReplyKind::Ident, 0, Join({{0x55}, registered}), 1},
        {"identification after a stray byte, last byte missing",
         ReplyKind::Ident,
         0,
         Join({{0x55}, Head(registered, 15)}),
         {}},
        {"identification after a stray P", ReplyKind::Ident, 0, Join({{'P'}, registered}), 1},
        {"unknown code, judged in place", ReplyKind::Ident, 0, Ident('P', "ABCD"), 0},
        {"identification with bytes after it", ReplyKind::Ident, 0,
         Join({registered, Bytes(13, 0x06)}), 0},
        {"acknowledge", ReplyKind::Ack, 0, {0x06}, 0},
        {"acknowledge after stray bytes", ReplyKind::Ack, 0, {0x55, 0xA5, 0x06}, 2},
        {"refusal", ReplyKind::Ack, 0, {0x15}, {}},
        {"block", ReplyKind::Block, 0x168, Block(0x01, 0x68), 0},
        {"block with bytes after it", ReplyKind::Block, 0x168,
         Join({Block(0x01, 0x68), {0x06, 0x06}}), 0},
        {"block after a stray byte", ReplyKind::Block, 0x168, Join({{0x55}, Block(0x01, 0x68)}), 1},
        {"block after a stray byte, last byte missing",
         ReplyKind::Block,
         0x168,
         Join({{0x55}, Head(Block(0x01, 0x68), 11)}),
         {}},
        {"block of another address", ReplyKind::Block, 0x168, Block(0x01, 0x60), {}},
        {"block whose header is not echoed",
         ReplyKind::Block,
         0x008,
         {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
         {}},
        {"nothing awaited", ReplyKind::None, 0, {0x06}, {}},
    };
    // Only WZRE counts as a known model code in these cases.
    const auto known = [](std::string_view code) { return code == "WZRE"; };
    for (const auto& c : cases)
        EXPECT_EQ(FindReply(c.kind, c.address, c.bytes, known), c.start) << c.name;
}

TEST(ReplyWindow, BytesBeforeTheRequestHasCrossedTheLineAreStale) {
    ReplyWindow window{LineFormat{}};
    // 12 bytes at 2400 baud 8N2 take 55 ms (54.996).
    window.Sent(12, 1000);
    EXPECT_FALSE(window.Admits(1000));
    EXPECT_FALSE(window.Admits(1053));
    // Admission starts at the whole millisecond in which the send ends, so 1000 + 54.996 admits
    // 1054.
    EXPECT_TRUE(window.Admits(1054));
    // A request handed over while the last one still goes out queues behind it.
    window.Sent(1, 1010);
    EXPECT_FALSE(window.Admits(1058));
    // The single byte takes about 4.58 ms after the first 12 end near 1055, so it finishes near
    // 1059.6 and 1059 is admitted.
    EXPECT_TRUE(window.Admits(1059));
    // One sent long after is timed from when it was sent (18.3 ms for 4 bytes).
    window.Sent(4, 2000);
    EXPECT_FALSE(window.Admits(2017));
    // 2000 + 18.3 admits 2018, but not 2017.
    EXPECT_TRUE(window.Admits(2018));
}

} // namespace
