// ImageHeader: the pixel size of a PNG or JPEG image read from the first bytes
// of its file, without decoding the pixels. Every length field is checked
// against the bytes at hand, so a truncated or forged header is refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class ImageHeader {
public:
    enum class Format { UNKNOWN, PNG, JPEG };

    // Largest side accepted; a header claiming more is treated as broken.
    static constexpr uint32_t kMaxSide = 16384;

    // True and the size when `data` starts a PNG or JPEG image of a sane size.
    static bool readSize(const unsigned char* data, size_t length, uint32_t& width, uint32_t& height,
                         Format* format = nullptr);
    // Reads at most the first bytes of the file that the header needs.
    static bool readFileSize(const std::string& fullPath, uint32_t& width, uint32_t& height,
                             Format* format = nullptr);

private:
    static bool readPng(const unsigned char* data, size_t length, uint32_t& width, uint32_t& height);
    static bool readJpeg(const unsigned char* data, size_t length, uint32_t& width, uint32_t& height);
};

}  // namespace engine
