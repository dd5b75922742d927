/*
 * Turns passwords into salted PBKDF2 records and checks them. hash draws a salt with randomHex and
 * writes scheme, rounds, salt and derived key into one string; verify takes these parts out again
 * and repeats derive with them, so a record stays readable after kRounds changes.
 */
#include "server/Password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace server::password {

namespace {
constexpr int kRounds = 100000;
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;
constexpr const char* kScheme = "pbkdf2-sha256";

std::string toHex(const unsigned char* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// The salt goes in as its hex text, not as the bytes behind it; hash and verify must agree on this
// or no stored password would match.
std::string derive(const std::string& clear, const std::string& salt, int rounds) {
    unsigned char out[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(clear.data(), static_cast<int>(clear.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), rounds,
                          EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return toHex(out, sizeof out);
}
}  // namespace

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> data(bytes);
    if (RAND_bytes(data.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
    return toHex(data.data(), bytes);
}

std::string hash(const std::string& clear) {
    const std::string salt = randomHex(kSaltBytes);
    return std::string(kScheme) + "$" + std::to_string(kRounds) + "$" + salt + "$" + derive(clear, salt, kRounds);
}

bool verify(const std::string& clear, const std::string& stored) {
    // scheme $ rounds $ salt $ hash
    const size_t a = stored.find('$');
    // A missing "$" carries npos through to c, so one test below catches a record with too few
    // parts.
    const size_t b = a == std::string::npos ? a : stored.find('$', a + 1);
    const size_t c = b == std::string::npos ? b : stored.find('$', b + 1);
    if (c == std::string::npos || stored.compare(0, a, kScheme) != 0) return false;
    const int rounds = std::atoi(stored.substr(a + 1, b - a - 1).c_str());
    // atoi gives 0 for text without a number, which is refused. The upper bound of 1000000 limits
    // the work a damaged record can cause.
    if (rounds < 1 || rounds > 10 * kRounds) return false;
    const std::string expected = stored.substr(c + 1);
    const std::string actual = derive(clear, stored.substr(b + 1, c - b - 1), rounds);
    // The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from
    // both sides.
    return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

}  // namespace server::password
