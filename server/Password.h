// Password: how the player store keeps passwords: PBKDF2-HMAC-SHA256 with a
// random salt per password, written "pbkdf2-sha256$<rounds>$<salt>$<hash>"
// (hex). The clear text is never stored or logged.
#pragma once
#include <string>

namespace server::password {

std::string hash(const std::string& clear);
// True when `clear` is the password `stored` was made from (constant time).
bool verify(const std::string& clear, const std::string& stored);
// `bytes` random bytes as hex digits (record ids, salts).
std::string randomHex(size_t bytes);

}  // namespace server::password
