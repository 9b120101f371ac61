#pragma once
// UTF-8 decoding for text the interface shows (all of it Chinese in the game).

#include <string>
#include <string_view>

namespace engine {

// Code points of `text`; a malformed or truncated sequence, an overlong form, a surrogate or a
// value past U+10FFFF becomes one U+FFFD per offending byte run, never a stop.
std::u32string DecodeUtf8(std::string_view text);
// The same into `out`, whose storage is reused: decoding every frame allocates nothing once it
// has held the longest text.
void DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace engine
