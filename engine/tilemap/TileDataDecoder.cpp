/*
 * Turns the text of a tile layer into 32-bit gids. CSV text goes straight to numbers; base64 text
 * becomes bytes, which may pass through inflateExact before gidsFromBytes assembles them. The
 * functions share no state. Those that can fail return false with the reason in *error, and the
 * caller must then disregard *out, since some of them leave partly filled data there.
 */
#include "tilemap/TileDataDecoder.h"

#include <zlib.h>

#include <cctype>

namespace engine::tiledata {

namespace {
int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

bool decodeBase64(const std::string& text, std::vector<unsigned char>* out, std::string* error) {
    out->clear();
    std::string clean;
    clean.reserve(text.size());
    for (unsigned char c : text) {
        if (!std::isspace(c)) clean.push_back(static_cast<char>(c));
    }
    if (clean.size() % 4 != 0) {
        *error = "base64 length is not a multiple of 4 (truncated?)";
        return false;
    }
    out->reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            unsigned char c = static_cast<unsigned char>(clean[i + k]);
            if (c == '=') {
                // Padding only at the very end, in the last one or two places.
                if (i + 4 != clean.size() || k < 2) {
                    *error = "misplaced base64 padding";
                    return false;
                }
                // A pad counts as six zero bits, so the quad still shifts into place.
                v[k] = 0;
                ++pad;
            } else {
                if (pad > 0) {
                    *error = "misplaced base64 padding";
                    return false;
                }
                v[k] = base64Value(c);
                if (v[k] < 0) {
                    *error = "invalid base64 character";
                    return false;
                }
            }
        }
        // Four 6-bit values make 24 bits, that is three bytes. TWE= gives 19, 22, 4 and 0, so
        // triple is 0x4D6100 and, with one pad, just 0x4D and 0x61 are stored.
        uint32_t triple = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out->push_back(static_cast<unsigned char>(triple >> 16));
        if (pad < 2) out->push_back(static_cast<unsigned char>(triple >> 8));
        if (pad < 1) out->push_back(static_cast<unsigned char>(triple));
    }
    return true;
}

bool inflateExact(const std::vector<unsigned char>& in, bool gzip, size_t expectedSize,
                  std::vector<unsigned char>* out, std::string* error) {
    out->assign(expectedSize, 0);
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer; plain MAX_WBITS
    // expects the zlib format.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        *error = "cannot start inflate";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out->data();
    stream.avail_out = static_cast<uInt>(expectedSize);
    int rc = inflate(&stream, Z_FINISH);
    size_t produced = stream.total_out;
    if (rc == Z_BUF_ERROR && stream.avail_out == 0) {
        // The output is full: find out whether the stream holds more than expected.
        unsigned char probe[16];
        stream.next_out = probe;
        stream.avail_out = sizeof probe;
        rc = inflate(&stream, Z_FINISH);
        // Passes just when the stream ends without writing to probe, so all 16 bytes must still be
        // free.
        if (rc != Z_STREAM_END || stream.avail_out != sizeof probe) {
            inflateEnd(&stream);
            *error = "compressed data holds more than the layer's tiles";
            out->clear();
            return false;
        }
    }
    inflateEnd(&stream);
    if (rc != Z_STREAM_END) {
        *error = rc == Z_DATA_ERROR ? "corrupt compressed data" : "truncated compressed data";
        out->clear();
        return false;
    }
    // A stream can end properly yet be short; out was zero-filled to full size, so without this
    // check the missing tail would read as gid 0.
    if (produced != expectedSize) {
        *error = "compressed data holds " + std::to_string(produced) + " bytes, expected " +
                 std::to_string(expectedSize);
        out->clear();
        return false;
    }
    return true;
}

bool parseCsv(const std::string& text, std::vector<uint32_t>* out, std::string* error) {
    out->clear();
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    skipSpace();
    // Blank text is accepted as an empty list; comparing the count with the layer size is left to
    // the caller.
    if (i == n) return true;
    while (true) {
        skipSpace();
        // Reached at the start and after a comma, so 1,,2 and negative numbers are refused here.
        if (i == n || !std::isdigit(static_cast<unsigned char>(text[i]))) {
            *error = "expected a number at offset " + std::to_string(i);
            return false;
        }
        uint64_t value = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            // Checked after each digit, so value stays below 2^32 before the next multiplication
            // and the 64-bit sum cannot wrap. 4294967295 passes, 4294967296 is refused at its last
            // digit.
            if (value > 0xFFFFFFFFull) {
                *error = "number out of range at offset " + std::to_string(i);
                return false;
            }
            ++i;
        }
        out->push_back(static_cast<uint32_t>(value));
        skipSpace();
        if (i == n) return true;
        if (text[i] != ',') {
            *error = "unexpected character at offset " + std::to_string(i);
            return false;
        }
        ++i;
        skipSpace();
        // A trailing comma ends the list.
        if (i == n) return true;
    }
}

// Builds each number from its bytes, so the result does not depend on the host's byte order: 01 00
// 00 80 becomes 0x80000001. The casts come before the shifts because p[3] << 24 as a signed int
// could overflow.
std::vector<uint32_t> gidsFromBytes(const std::vector<unsigned char>& bytes) {
    std::vector<uint32_t> gids(bytes.size() / 4);
    for (size_t k = 0; k < gids.size(); ++k) {
        const unsigned char* p = bytes.data() + 4 * k;
        gids[k] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    return gids;
}

}  // namespace engine::tiledata
