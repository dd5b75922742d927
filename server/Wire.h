// Wire: the small text formats the game and the servers agree on: form
// bodies (fields "key=value" joined by "&", percent-encoded as
// application/x-www-form-urlencoded), JSON strings, and the server time text
// "YYYY-MM-DD HH:MM:SS" in UTC. Texts the servers take in are UTF-8 without
// NUL (isCleanText); a JSON string is valid UTF-8 whatever it was made from.
#pragma once
#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace server {

using Form = std::map<std::string, std::string>;

// The value of `key` in `form`, or "" when it has none.
std::string formField(const Form& form, const std::string& key);
// The fields of a form body; a repeated key keeps its last value. Nothing
// (std::nullopt) when a "%" is not followed by two hex digits.
std::optional<Form> parseForm(const std::string& body);
// `text` percent-encoded for a form: letters, digits and "-._*" stay, every other byte is "%XY".
std::string percentEncode(const std::string& text);
// "+" becomes a space and "%XY" the byte XY; nothing when an escape is broken.
std::optional<std::string> percentDecode(const std::string& text);
// `text` as a JSON string, quotes included. Bytes that are no UTF-8 become U+FFFD, so the answer stays
// valid JSON even for a text stored before texts were checked.
std::string jsonText(const std::string& text);
// True for valid UTF-8 (no overlong forms, no surrogates) without a NUL.
bool isCleanText(const std::string& text);
std::string timeText(std::time_t t);
// A whole decimal integer in the range of the game's int (optional sign).
std::optional<int> parseInt(const std::string& text);

}  // namespace server
