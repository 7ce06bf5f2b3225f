#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

// What a request of the programming protocol waits for.
enum class ReplyKind {
    None,      // nothing
    Handshake, // 06 as the first or the second byte ("PROGRAM")
    Ident,     // 16 bytes, the model code in bytes 1..4 (02)
    Ack,       // 06 (the acknowledge, a written block)
    Block,     // "W" hi lo 08 echoing the request, then the 8 bytes at the address ("R")
};

// Bytes of a complete reply of this kind.
std::size_t ReplyLength(ReplyKind kind);

// Finds the reply to a request among the bytes received since it was sent.
// Returns where the reply starts once all of it is there; nothing while it is
// incomplete or absent. Stray bytes before a reply are passed over where the
// reply can be told from them: an identification by "P" and a code that
// `isModelCode` knows, a block by its echoed header, an acknowledge by its 06.
// Bytes after a complete reply never matter.
std::optional<std::size_t> FindReply(ReplyKind kind, int address,
                                     std::span<const std::uint8_t> bytes,
                                     const std::function<bool(std::string_view)>& isModelCode);
