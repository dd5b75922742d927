/*
 * Reads a text font description line by line into character, kerning and page tables, and answers
 * lookups on them. Each line is split into fields, which a FieldReader then checks and converts
 * according to the line's tag. The first bad field refuses the whole font with a message. Checks
 * that need several lines, such as characters against their pages, wait until the loop is done, so
 * the lines may come in any order.
 */
#include "render/BMFont.h"

#include <charconv>
#include <map>
#include <sstream>

namespace engine {

namespace {

constexpr int kMaxMetric = 4096;      // line height, offsets and advances
// Since x and width are each at most 16384, the sum x + width checked at the end of parse is at
// most 32768 and cannot overflow an int.
constexpr int kMaxPageSide = 16384;   // page image width and height
// Page ids run from 0 to 255, which also bounds how far one id can make the page list grow.
constexpr int kMaxPages = 256;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

using Fields = std::map<std::string, std::string, std::less<>>;

// Splits `key=value key="quoted value"` pairs after the line's tag.
bool splitFields(const std::string& line, size_t pos, Fields& fields, std::string& error) {
    const size_t n = line.size();
    while (pos < n) {
        while (pos < n && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos >= n) break;
        size_t keyStart = pos;
        while (pos < n && line[pos] != '=' && line[pos] != ' ' && line[pos] != '\t') ++pos;
        std::string key = line.substr(keyStart, pos - keyStart);
        if (pos >= n || line[pos] != '=') continue;  // a bare word carries nothing
        ++pos;
        std::string value;
        if (pos < n && line[pos] == '"') {
            // There is no escape for a quote: the value ends at the next one. Spaces and '='
            // inside the quotes belong to the value.
            size_t close = line.find('"', pos + 1);
            if (close == std::string::npos) {
                error = "unterminated quote";
                return false;
            }
            value = line.substr(pos + 1, close - pos - 1);
            pos = close + 1;
        } else {
            size_t valueStart = pos;
            while (pos < n && line[pos] != ' ' && line[pos] != '\t') ++pos;
            value = line.substr(valueStart, pos - valueStart);
        }
        // A key repeated on one line keeps its last value.
        fields[key] = value;
    }
    return true;
}

// Turns the text fields of one line into checked numbers. It holds references only, so it must not
// outlive the fields, tag and error text it was built with. On failure the message is in that
// error text, which parse passes on to refuse.
class FieldReader {
public:
    FieldReader(const Fields& fields, const std::string& tag, int lineNo, std::string& error)
        : _fields(fields), _tag(tag), _lineNo(lineNo), _error(error) {}

    // Reads an integer in [lo, hi]; a missing optional field gives `fallback`.
    bool get(const char* key, long long lo, long long hi, long long& out, bool required, long long fallback = 0) {
        // The map's transparent comparison lets find take the C string without building a
        // std::string.
        auto it = _fields.find(key);
        if (it == _fields.end()) {
            if (required) return fail(std::string("missing ") + key);
            // The fallback is not checked against the range. That is how "pages", with the range 0
            // to 256, can give -1 for "not declared".
            out = fallback;
            return true;
        }
        const std::string& v = it->second;
        long long value = 0;
        // The whole text must be used up: "12px" stops at the 'p' and is refused, as are an empty
        // text, a leading '+' or a space. A number too large for long long comes back as an error
        // code.
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (ec != std::errc() || end != v.data() + v.size()) return fail(std::string("bad number for ") + key);
        if (value < lo || value > hi) return fail(std::string(key) + " out of range");
        out = value;
        return true;
    }
    bool getInt(const char* key, int lo, int hi, int& out, bool required, int fallback = 0) {
        long long v = 0;
        if (!get(key, lo, hi, v, required, fallback)) return false;
        // The value lies between two int bounds, or is an int fallback, so the cast loses nothing.
        out = static_cast<int>(v);
        return true;
    }
    // The pointer leads into the field map and is valid only while that line's fields exist. Null
    // means the key is absent.
    const std::string* text(const char* key) const {
        auto it = _fields.find(key);
        return it == _fields.end() ? nullptr : &it->second;
    }
    bool fail(const std::string& what) {
        _error = "line " + std::to_string(_lineNo) + " (" + _tag + "): " + what;
        return false;
    }

private:
    const Fields& _fields;
    const std::string& _tag;
    int _lineNo;
    std::string& _error;
};

// Page images are looked up beside the font: no absolute paths, no climbing out.
bool isSafeRelativePath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p[0] == '\\') return false;
    // Compares whole path parts, so "../a.png" is refused but "a..b.png" is not. Backslashes and
    // colons are refused anywhere, as they act as separators and drive marks on some systems.
    std::string part;
    std::istringstream in(p);
    while (std::getline(in, part, '/'))
        if (part == "..") return false;
    return p.find('\\') == std::string::npos && p.find(':') == std::string::npos;
}

}  // namespace

// Writes to error only when it refuses, and error may be null. The directory is put in front of
// page names as it is, so unless it is empty it has to end with its separator.
std::shared_ptr<BMFont> BMFont::parse(const std::string& text, const std::string& directory, std::string* error) {
    std::string err;
    auto refuse = [&](const std::string& why) -> std::shared_ptr<BMFont> {
        if (error) *error = why;
        return nullptr;
    };
    if (text.compare(0, 3, "BMF") == 0) return refuse("binary font files are not supported");

    std::shared_ptr<BMFont> font(new BMFont());
    bool haveCommon = false;
    // Stays -1 when the common line gives no page count; the check of page ids against the count
    // is then left out.
    int declaredPages = -1;
    std::map<int, std::string> pageFiles;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline cuts at '\n' only, so files with Windows line ends leave a '\r' that would
        // otherwise stick to the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t tagStart = line.find_first_not_of(" \t");
        if (tagStart == std::string::npos) continue;
        size_t tagEnd = line.find_first_of(" \t", tagStart);
        if (tagEnd == std::string::npos) tagEnd = line.size();
        const std::string tag = line.substr(tagStart, tagEnd - tagStart);
        Fields fields;
        if (!splitFields(line, tagEnd, fields, err)) return refuse("line " + std::to_string(lineNo) + ": " + err);
        FieldReader f(fields, tag, lineNo, err);

        if (tag == "info") {
            if (const std::string* face = f.text("face")) font->_face = *face;
            if (!f.getInt("size", -kMaxMetric, kMaxMetric, font->_size, false)) return refuse(err);
            if (font->_size < 0) font->_size = -font->_size;  // negative sizes mean "match character height"
        } else if (tag == "common") {
            if (haveCommon) return refuse("line " + std::to_string(lineNo) + ": second common line");
            haveCommon = true;
            if (!f.getInt("lineHeight", 1, kMaxMetric, font->_lineHeight, true) ||
                !f.getInt("base", 0, kMaxMetric, font->_base, true) ||
                !f.getInt("scaleW", 1, kMaxPageSide, font->_scaleW, true) ||
                !f.getInt("scaleH", 1, kMaxPageSide, font->_scaleH, true) ||
                !f.getInt("pages", 0, kMaxPages, declaredPages, false, -1))
                return refuse(err);
        } else if (tag == "page") {
            int id = 0;
            if (!f.getInt("id", 0, kMaxPages - 1, id, true)) return refuse(err);
            const std::string* file = f.text("file");
            if (!file || !isSafeRelativePath(*file)) return refuse("line " + std::to_string(lineNo) + ": bad page file");
            // emplace does not overwrite, and its flag is false when the id is already there.
            if (!pageFiles.emplace(id, *file).second)
                return refuse("line " + std::to_string(lineNo) + ": page " + std::to_string(id) + " given twice");
        } else if (tag == "char") {
            long long id = 0;
            BMFontChar ch;
            // Only the id and the advance are required. A space, for instance, may leave out its
            // size and position, which then become 0, and so does the page.
            if (!f.get("id", 0, kMaxCodePoint, id, true) || !f.getInt("x", 0, kMaxPageSide, ch.x, false) ||
                !f.getInt("y", 0, kMaxPageSide, ch.y, false) ||
                !f.getInt("width", 0, kMaxPageSide, ch.width, false) ||
                !f.getInt("height", 0, kMaxPageSide, ch.height, false) ||
                !f.getInt("xoffset", -kMaxMetric, kMaxMetric, ch.xoffset, false) ||
                !f.getInt("yoffset", -kMaxMetric, kMaxMetric, ch.yoffset, false) ||
                !f.getInt("xadvance", -kMaxMetric, kMaxMetric, ch.xadvance, true) ||
                !f.getInt("page", 0, kMaxPages - 1, ch.page, false))
                return refuse(err);
            // A character given twice keeps its last line, unlike a page, which is refused. The
            // range check on the id makes the cast exact.
            font->_chars[static_cast<char32_t>(id)] = ch;
        } else if (tag == "kerning") {
            long long first = 0, second = 0;
            int amount = 0;
            if (!f.get("first", 0, kMaxCodePoint, first, true) || !f.get("second", 0, kMaxCodePoint, second, true) ||
                !f.getInt("amount", -kMaxMetric, kMaxMetric, amount, true))
                return refuse(err);
            font->_kerning[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = amount;
        }
        // "chars", "kernings" and unknown tags carry nothing we need.
    }

    if (!haveCommon) return refuse("no common line");
    if (font->_chars.empty()) return refuse("no characters");
    for (const auto& [id, file] : pageFiles) {
        // With pages=2, the ids 0 and 1 are accepted and 2 is refused.
        if (declaredPages >= 0 && id >= declaredPages) return refuse("page " + std::to_string(id) + " beyond page count");
        // Gaps become empty names: ids 0 and 2 give three slots with slot 1 empty. That matters
        // only if a character refers to the gap, which the next loop checks.
        if (id >= static_cast<int>(font->_pages.size())) font->_pages.resize(id + 1);
        font->_pages[id] = directory + file;
    }
    for (const auto& [cp, ch] : font->_chars) {
        // The size test must come first, as it guards the index. Characters without any area need
        // a page as well, and one that names none needs page 0.
        if (ch.page >= static_cast<int>(font->_pages.size()) || font->_pages[ch.page].empty())
            return refuse("character " + std::to_string(cp) + " on a missing page");
        // Touching the edge is allowed: x 500 with width 12 fits a scaleW of 512, while width 13
        // does not.
        if (ch.x + ch.width > font->_scaleW || ch.y + ch.height > font->_scaleH)
            return refuse("character " + std::to_string(cp) + " outside its page");
    }
    return font;
}

// The pointer leads into the font's own table, so the caller must keep the font alive while using
// it.
const BMFontChar* BMFont::character(char32_t c) const {
    auto it = _chars.find(c);
    return it == _chars.end() ? nullptr : &it->second;
}

// An unknown character takes no room. A known one may have a negative advance, as parse accepts
// values down to -4096.
float BMFont::advance(char32_t c) const {
    const BMFontChar* ch = character(c);
    return ch ? static_cast<float>(ch->xadvance) : 0.f;
}

// Pairs the font does not list give 0. The amount is the file's own number, not scaled to a
// drawing size.
float BMFont::kerning(char32_t left, char32_t right) const {
    auto it = _kerning.find(pairKey(left, right));
    return it == _kerning.end() ? 0.f : static_cast<float>(it->second);
}

}  // namespace engine
