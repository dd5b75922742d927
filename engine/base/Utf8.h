// UTF-8 for text that may be cut anywhere (a typing effect cuts by bytes).
// Decoding keeps every complete, well-formed character and skips each byte
// that does not start one, so a cut string reads as its valid prefix and no
// byte past the end is ever read.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the well-formed characters of `text`, skipping invalid bytes.
std::u32string decode(std::string_view text);
// Appends the encoding of `cp`; code points that UTF-8 cannot carry are dropped.
void append(std::string& out, char32_t cp);
std::string encode(std::u32string_view text);
// Number of well-formed characters.
size_t length(std::string_view text);
// True when every byte belongs to a well-formed character (strict: no overlong forms, no surrogates).
bool isValid(std::string_view text);
// Length of the longest prefix of at most `maxBytes` bytes that does not cut a character apart.
size_t prefixLength(std::string_view text, size_t maxBytes);
// Bytes of the character that starts at `pos`, as its lead byte announces them (2, 3 or 4), cut to what the
// text still holds; 1 for a plain byte, a stray continuation byte or a byte that leads nothing, 0 at or past
// the end. A typewriter steps by it and so never shows half a character.
size_t leadLength(std::string_view text, size_t pos);

}  // namespace engine::utf8
