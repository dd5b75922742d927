/*
 * Recognises PNG or JPEG by the leading bytes, then takes the size from fixed PNG offsets or by
 * walking JPEG segments to the first frame header. File reading only fills a bounded buffer and
 * passes on the count of bytes actually read. Width and height are written only on success, but
 * the format is set once the signature matches, so it can be known even when the result is false.
 */
#include "render/ImageHeader.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {
// JPEG markers may sit behind large metadata segments; this bounds the read.
constexpr size_t kMaxHeaderBytes = 512 * 1024;
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Big-endian: 00 00 01 00 gives 256. Widening before the shift keeps a high top byte out of signed
// overflow.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t be16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }
bool sane(uint32_t w, uint32_t h) { return w > 0 && h > 0 && w <= ImageHeader::kMaxSide && h <= ImageHeader::kMaxSide; }
}  // namespace

bool ImageHeader::readPng(const unsigned char* data, size_t length, uint32_t& width, uint32_t& height) {
    // Signature, then the IHDR chunk: length (13), type, width, height.
    if (length < 24) return false;
    // The signature was already matched by readSize. The 24 bytes required cover it plus length,
    // type, width and height.
    if (be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    uint32_t w = be32(data + 16), h = be32(data + 20);
    if (!sane(w, h)) return false;
    width = w;
    height = h;
    return true;
}

bool ImageHeader::readJpeg(const unsigned char* data, size_t length, uint32_t& width, uint32_t& height) {
    size_t pos = 2;  // after SOI
    // Four bytes hold a marker and its length field, so both can be read below.
    while (pos + 4 <= length) {
        if (data[pos] != 0xFF) return false;
        unsigned char marker = data[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            pos += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end of image / scan before any frame header
        uint32_t segment = be16(data + pos + 2);
        if (segment < 2) return false;
        // C4, C8 and CC lie in the frame range but are not frame headers.
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // length(2) precision(1) height(2) width(2)
            if (segment < 7 || pos + 2 + 7 > length) return false;
            // Height is stored before width.
            uint32_t h = be16(data + pos + 5), w = be16(data + pos + 7);
            if (!sane(w, h)) return false;
            width = w;
            height = h;
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment of 16 at position 2
        // leads to 20. The minimum of 2 tested above keeps the walk moving forward.
        pos += 2 + segment;
    }
    return false;
}

bool ImageHeader::readSize(const unsigned char* data, size_t length, uint32_t& width, uint32_t& height,
                           Format* format) {
    if (format) *format = Format::UNKNOWN;
    if (!data) return false;
    if (length >= 8 && std::memcmp(data, kPngSignature, 8) == 0) {
        if (format) *format = Format::PNG;
        return readPng(data, length, width, height);
    }
    if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        if (format) *format = Format::JPEG;
        return readJpeg(data, length, width, height);
    }
    return false;
}

bool ImageHeader::readFileSize(const std::string& fullPath, uint32_t& width, uint32_t& height, Format* format) {
    if (format) *format = Format::UNKNOWN;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> head(kMaxHeaderBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Files shorter than the buffer are normal, so the count read, not the buffer size, sets the
    // limit.
    size_t got = static_cast<size_t>(in.gcount());
    return readSize(head.data(), got, width, height, format);
}

}  // namespace engine
