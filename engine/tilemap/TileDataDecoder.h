// Decoding of a tile layer's <data> text: CSV, base64, and base64 compressed
// with zlib or gzip. Every decoder checks the input completely and reports a
// refusal with a reason instead of returning short or padded data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::tiledata {

// Standard base64 (whitespace ignored). False on a bad character, bad padding
// or a length that is not a whole number of quads.
bool decodeBase64(const std::string& text, std::vector<unsigned char>* out, std::string* error);
// Inflates zlib or gzip data (`gzip` picks the header) to exactly `expectedSize` bytes.
bool inflateExact(const std::vector<unsigned char>& in, bool gzip, size_t expectedSize,
                  std::vector<unsigned char>* out, std::string* error);
// Comma separated unsigned 32-bit numbers; whitespace around them is ignored.
bool parseCsv(const std::string& text, std::vector<uint32_t>* out, std::string* error);
// Reads little-endian 32-bit gids; `bytes` must hold a multiple of 4.
std::vector<uint32_t> gidsFromBytes(const std::vector<unsigned char>& bytes);

}  // namespace engine::tiledata
