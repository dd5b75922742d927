/*
 * Converts between plain text and the form, JSON, time and integer formats. parseForm splits a
 * body at "&" and "=" first and hands the pieces to percentDecode, which reads its escapes through
 * hexDigit. jsonText and isCleanText both step through text by utf8Length, so they agree on what
 * counts as a character. Bad input comes back as std::nullopt, false or a replacement character,
 * and nothing is remembered between calls.
 */
#include "server/Wire.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace server {

namespace {
// The length of the UTF-8 sequence at `text[at]`, 0 when none starts there (RFC 3629).
size_t utf8Length(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length;
    // Overlong and out-of-range forms show in the second byte, so the lead byte narrows its range:
    // E0 9F 80 fails because 9F is below A0.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as none, and this test keeps the reads
    // below in bounds.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string percentEncode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: as a signed char, a byte such as 0xC3 would be negative and so
    // would its index into kHex.
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
            c == '_' || c == '*') {
            out += static_cast<char>(c);
        } else {
            // A space becomes %20 and a "+" becomes %2B, so percentDecode, which reads a bare "+"
            // as a space, gives both back.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must exist: in "a%4" i is 1, and 1 + 2 reaches the size 3, so the escape
            // is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string formField(const Form& form, const std::string& key) {
    auto it = form.find(key);
    return it == form.end() ? std::string() : it->second;
}

std::optional<Form> parseForm(const std::string& body) {
    Form form;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        if (end > start) {
            const std::string field = body.substr(start, end - start);
            const size_t eq = field.find('=');
            // Splitting before decoding lets %26 and %3D stand inside a key or value. A field
            // without "=" is a key with an empty value, since substr(0, npos) takes the whole
            // field.
            auto key = percentDecode(field.substr(0, eq));
            auto value = percentDecode(eq == std::string::npos ? std::string() : field.substr(eq + 1));
            if (!key || !value) return std::nullopt;
            form[*key] = std::move(*value);
        }
        start = end + 1;
    }
    return form;
}

std::string jsonText(const std::string& text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = utf8Length(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no character
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out + "\"";
}

bool isCleanText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8Length(text, i);
        // utf8Length accepts NUL as a one-byte character, so it needs its own test.
        if (length == 0 || text[i] == '\0') return false;
        i += length;
    }
    return true;
}

std::string timeText(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

std::optional<int> parseInt(const std::string& text) {
    // At most twelve characters means strtoll cannot overflow, so the range test below sees the
    // true value: 2147483648 passes here and fails there.
    if (text.empty() || text.size() > 12) return std::nullopt;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace server
