/*
 * Locates the reply a protocol request waits for among the bytes received since it was sent.
 * FindReply picks a search by reply kind. Handshakes and acknowledges are a lone 06 byte, an
 * identification is known by a model code the caller recognises, and a block by its echoed
 * four-byte header. A start position comes back only once the whole reply, ReplyLength bytes from
 * that start, has arrived.
 */
#include "link/ReplyMatch.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::uint8_t Ack = 0x06;
constexpr std::uint8_t IdentMark = 'P';
constexpr std::uint8_t BlockEcho = 'W';
constexpr std::size_t CodeLength = 4;
constexpr std::uint8_t BlockLength = 8;

// Gives the start only when the full reply fits: an identification starting at 2 needs 18 bytes,
// so with 17 received the result is still empty.
std::optional<std::size_t> CompleteAt(std::size_t start, ReplyKind kind, std::size_t size) {
    if (start + ReplyLength(kind) <= size)
        return start;
    return std::nullopt;
}

std::string_view CodeAt(std::span<const std::uint8_t> bytes, std::size_t start) {
    // The four code bytes follow the mark byte at start; the loop keeps start + 1 + CodeLength
    // within the span.
    return {reinterpret_cast<const char*>(bytes.data() + start + 1), CodeLength};
}

std::optional<std::size_t> FindIdent(std::span<const std::uint8_t> bytes,
                                     const std::function<bool(std::string_view)>& isModelCode) {
    const std::size_t size = bytes.size();
    if (size < ReplyLength(ReplyKind::Ident))
        return std::nullopt;
    // In place, byte 0 is not looked at. Shifted by stray bytes, the reply is
    // known by the "P" that leads the model code.
    for (std::size_t start = 0; start + 1 + CodeLength <= size; ++start) {
        // At start 0 any known code matches whatever byte 0 is; further on, the byte must be "P".
        // With one stray byte first, the match is at 1 and is complete at 17 bytes.
        if ((start == 0 || bytes[start] == IdentMark) && isModelCode(CodeAt(bytes, start)))
            return CompleteAt(start, ReplyKind::Ident, size);
    }
    // A code the catalogue lacks: judged where it stands, by the model check.
    return 0;
}

std::optional<std::size_t> FindBlock(int address, std::span<const std::uint8_t> bytes) {
    const std::array<std::uint8_t, 4> header{
        BlockEcho, static_cast<std::uint8_t>((address >> 8) & 0xFF),
        static_cast<std::uint8_t>(address & 0xFF), BlockLength};
    // The address goes into the header high byte first, so address 0x0128 is searched as "W" 01 28
    // 08; the first match counts.
    const auto found = std::search(bytes.begin(), bytes.end(), header.begin(), header.end());
    if (found == bytes.end())
        return std::nullopt;
    return CompleteAt(static_cast<std::size_t>(found - bytes.begin()), ReplyKind::Block,
                      bytes.size());
}

} // namespace

std::size_t ReplyLength(ReplyKind kind) {
    switch (kind) {
    case ReplyKind::Ident:
        return 16;
    case ReplyKind::Block:
        return 4 + BlockLength;
    case ReplyKind::Handshake:
    case ReplyKind::Ack:
        return 1;
    case ReplyKind::None:
        break;
    }
    return 0;
}

std::optional<std::size_t> FindReply(ReplyKind kind, int address,
                                     std::span<const std::uint8_t> bytes,
                                     const std::function<bool(std::string_view)>& isModelCode) {
    switch (kind) {
    case ReplyKind::Handshake:
        // The handshake 06 is looked for at byte 0 or 1 only, never further in.
        if (!bytes.empty() && bytes[0] == Ack)
            return 0;
        if (bytes.size() > 1 && bytes[1] == Ack)
            return 1;
        return std::nullopt;
    case ReplyKind::Ident:
        return FindIdent(bytes, isModelCode);
    case ReplyKind::Ack: {
        const auto found = std::find(bytes.begin(), bytes.end(), Ack);
        if (found == bytes.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - bytes.begin());
    }
    case ReplyKind::Block:
        return FindBlock(address, bytes);
    case ReplyKind::None:
        break;
    }
    return std::nullopt;
}
