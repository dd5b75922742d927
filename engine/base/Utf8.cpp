/*
 * Converts between UTF-8 bytes and code points and finds cut positions in byte strings. Decoding,
 * counting and validation share readOne, so they agree on what is well formed: the first two skip
 * a bad byte and go on, while isValid stops at it. The two cutting helpers look only at byte
 * patterns and do not validate.
 */
#include "base/Utf8.h"

#include <algorithm>

namespace engine::utf8 {

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Reads the character starting at `i`. Returns its byte length, or 0 when the
// bytes there do not form a complete well-formed character.
size_t readOne(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t value;
    // Only the second byte ever has a narrower range; later ones need just the 10xxxxxx form.
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        value = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        value = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
        // Stray continuation bytes, C0 and C1 (which could only start overlong forms) and F5 to FF
        // end up here.
        return 0;
    }
    // `i` is below the size, so the subtraction cannot wrap; this check must come before the reads
    // that follow.
    if (s.size() - i < len) return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < lo || b1 > hi) return 0;
    value = (value << 6) | (b1 & 0x3F);
    for (size_t k = 2; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(b)) return 0;
        // Each further byte adds six bits: E2 82 AC starts as 2, becomes 130, then 8364, which is
        // U+20AC.
        value = (value << 6) | (b & 0x3F);
    }
    cp = value;
    return len;
}

template <class Visit>
void forEach(std::string_view text, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        size_t n = readOne(text, i, cp);
        if (n == 0) {
            // Moves on by one byte only, so a good character after a broken one survives: E2 82 41
            // still yields "A".
            ++i;
            continue;
        }
        visit(cp);
        i += n;
    }
}

}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    // A character takes at least one byte, so the byte count is an upper limit for the result.
    out.reserve(text.size());
    forEach(text, [&](char32_t cp) { out.push_back(cp); });
    return out;
}

// Picks the shortest form: 7, 11, 16 or 21 payload bits. U+00E9 becomes C3 A9: the top bits give 3
// and the low six give 29 hex.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) return;
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) append(out, cp);
    return out;
}

size_t length(std::string_view text) {
    size_t n = 0;
    forEach(text, [&](char32_t) { ++n; });
    return n;
}

bool isValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        size_t n = readOne(text, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

size_t prefixLength(std::string_view text, size_t maxBytes) {
    // Besides returning the full length, this keeps text[n] below within bounds.
    if (maxBytes >= text.size()) return text.size();
    // Steps back to a character start: for 61 C3 A9 with a limit of 2, A9 follows the cut, so the
    // result is 1.
    size_t n = maxBytes;
    // A continuation byte (10xxxxxx) right after the cut belongs to the character before it.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

size_t leadLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const auto b = static_cast<unsigned char>(text[pos]);
    size_t n = 1;
    if (b >= 0xC0 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3;
    else if (b >= 0xF0 && b <= 0xF7) n = 4;
    // A character cut off by the end gives what is left: E2 82 announces 3 bytes but yields 2.
    return std::min(n, text.size() - pos);
}

}  // namespace engine::utf8
