/*
 * Loads XML property lists into the engine's Value types and parses the brace strings that hold
 * geometry. readFile finds the file and passes its text to parse, which has libplist build a tree,
 * copies that tree through the mutually recursive dictToMap and toValue, and then frees it, so
 * results hold nothing of libplist's. The geometry parsers build on each other: parseRect splits
 * its text into two groups for parseVec2 and parseSize, which rest on unbrace and parsePair. They
 * keep no state between calls.
 */
#include "render/PropertyList.h"

#include <plist/plist.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "storage/FileUtils.h"

namespace engine {

namespace {

bool toValue(plist_t node, int depth, Value& out);

// On failure `out` may already hold the entries read so far; the callers discard it.
bool dictToMap(plist_t node, int depth, ValueMap& out) {
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    if (!iter) return false;
    bool ok = true;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter, &key, &item);
        // A null item marks the end of the dictionary. The key may be null as well, which free
        // accepts.
        if (!item) {
            std::free(key);
            break;
        }
        Value value;
        ok = key && toValue(item, depth + 1, value);
        // The map copies the key text, so libplist's buffer can be freed right after. A repeated
        // key replaces the earlier value.
        if (ok) out[key] = std::move(value);
        std::free(key);
        if (!ok) break;
    }
    // The loop is left by break, not return, so that the iterator is freed on failure too.
    std::free(iter);
    return ok;
}

// Unsupported kinds (dates, data, uids) become null values; only too deep a nesting fails.
bool toValue(plist_t node, int depth, Value& out) {
    // Bounds the recursion, and with it the stack used. The root dictionary is depth 0 and its
    // values depth 1; a value at depth 64 is still read, one at 65 fails the whole parse.
    if (depth > PropertyList::kMaxDepth) return false;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out = Value(b != 0);
            return true;
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            // Negative integers arrive in two's complement.
            int64_t i = static_cast<int64_t>(u);
            // Whole numbers that do not fit an int are kept as doubles: 2147483647 stays an int,
            // 3000000000 becomes 3000000000.0. Beyond 2^53 a double can no longer hold every
            // integer exactly.
            if (i > INT_MAX || i < INT_MIN) out = Value(static_cast<double>(i));
            else out = Value(static_cast<int>(i));
            return true;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            out = Value(d);
            return true;
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            uint64_t length = 0;
            // The pointer belongs to the node, so the text is copied and not freed here.
            const char* text = plist_get_string_ptr(node, &length);
            out = Value(text ? std::string(text, static_cast<size_t>(length)) : std::string());
            return true;
        }
        case PLIST_ARRAY: {
            // Filled locally and moved out at the end, so a failing element leaves `out`
            // untouched.
            ValueVector vector;
            uint32_t count = plist_array_get_size(node);
            vector.reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                Value item;
                if (!toValue(plist_array_get_item(node, i), depth + 1, item)) return false;
                vector.push_back(std::move(item));
            }
            out = Value(std::move(vector));
            return true;
        }
        case PLIST_DICT: {
            ValueMap map;
            if (!dictToMap(node, depth, map)) return false;
            out = Value(std::move(map));
            return true;
        }
        default:
            out = Value();
            return true;
    }
}

// Parses "a,b" with finite numbers and nothing else but spaces.
bool parsePair(const std::string& text, float& a, float& b) {
    // p is shared with the lambda: each successful call moves it past one number and the spaces
    // around it.
    const char* p = text.c_str();
    auto number = [&p](float& v) {
        while (*p == ' ') ++p;
        char* end = nullptr;
        errno = 0;
        double d = std::strtod(p, &end);
        // Refuses text with no number, values a double can't represent, infinities and NaN, and
        // magnitudes above 1e7.
        if (end == p || errno == ERANGE || !std::isfinite(d) || std::fabs(d) > 1e7) return false;
        v = static_cast<float>(d);
        p = end;
        while (*p == ' ') ++p;
        return true;
    };
    if (!number(a) || *p != ',') return false;
    ++p;
    // Requiring the end of the text rejects "1,2,3", though both numbers have been stored by then;
    // parseVec2 therefore passes locals.
    return number(b) && *p == '\0';
}

// Strips one pair of braces (and surrounding spaces).
bool unbrace(const std::string& text, std::string& inner) {
    // For " {{1,2},{3,4}} " the result is "{1,2},{3,4}": just the outermost pair goes.
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos || text[first] != '{' || text[last] != '}' || last <= first) return false;
    inner = text.substr(first + 1, last - first - 1);
    return true;
}

}  // namespace

bool PropertyList::parse(const std::string& data, const std::string& what, ValueMap& out) {
    // Cleared up front so that no failure leaves entries from an earlier call behind.
    out.clear();
    if (data.empty()) {
        log("PropertyList: \"%s\" is empty", what.c_str());
        return false;
    }
    // The length is cast to 32 bits for libplist below; this limit keeps the cast from cutting it
    // short.
    if (data.size() > UINT32_MAX / 2) {
        log("PropertyList: \"%s\" is too large", what.c_str());
        return false;
    }
    // libplist's binary reader trusts the object table (a key that is not a
    // string trips an assertion), so only the XML form is read; every sheet we
    // ship is XML.
    if (data.compare(0, 6, "bplist") == 0) {
        log("PropertyList: \"%s\" is a binary property list; only XML ones are read", what.c_str());
        return false;
    }
    plist_t root = nullptr;
    // `data` is NUL-terminated, which the XML reader relies on.
    plist_from_xml(data.c_str(), static_cast<uint32_t>(data.size()), &root);
    if (!root) {
        log("PropertyList: \"%s\" is not a readable property list", what.c_str());
        return false;
    }
    // Failures from here on set the result rather than return, because the tree still has to be
    // freed.
    bool ok = false;
    if (plist_get_node_type(root) != PLIST_DICT) {
        log("PropertyList: \"%s\" does not hold a dictionary at the top", what.c_str());
    } else if (!dictToMap(root, 0, out)) {
        log("PropertyList: \"%s\" nests too deeply; refused", what.c_str());
        // Drops the entries copied before the failure, so callers never see half a dictionary.
        out.clear();
    } else {
        ok = true;
    }
    plist_free(root);
    return ok;
}

bool PropertyList::readFile(const std::string& filename, ValueMap& out) {
    out.clear();
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(filename);
    if (path.empty()) {
        logOnce("plist:" + filename, "PropertyList: \"" + filename + "\" not found");
        return false;
    }
    return parse(files->getStringFromFile(path), filename, out);
}

// The result points into the map, so it is valid only while that entry exists.
const Value* PropertyList::find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

bool PropertyList::isAssetRelative(const std::string& name) {
    // A plain substring test: "a..b.png" is refused just like "../a.png".
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos;
}

bool PropertyList::parseVec2(const std::string& text, Vec2& out) {
    std::string inner;
    float x = 0, y = 0;
    // Parsing into locals keeps `out` unchanged when the text is refused.
    if (!unbrace(text, inner) || !parsePair(inner, x, y)) return false;
    out = Vec2(x, y);
    return true;
}

bool PropertyList::parseSize(const std::string& text, Size& out) {
    Vec2 v;
    if (!parseVec2(text, v)) return false;
    out = Size(v.x, v.y);
    return true;
}

bool PropertyList::parseRect(const std::string& text, Rect& out) {
    std::string inner;
    if (!unbrace(text, inner)) return false;
    // inner is "{x,y},{w,h}": split at the comma between the two groups.
    size_t close = inner.find('}');
    if (close == std::string::npos) return false;
    // For "{{1,2},{3,4}}", inner is "{1,2},{3,4}": close is 4 and the comma is at 5, giving
    // "{1,2}" and "{3,4}". Searching from close skips the comma inside the first group.
    size_t comma = inner.find(',', close);
    if (comma == std::string::npos) return false;
    for (size_t i = close + 1; i < comma; ++i)
        if (inner[i] != ' ') return false;
    Vec2 origin;
    Size size;
    // Signs are not checked, so a negative width or height passes; callers that need a usable size
    // test it themselves.
    if (!parseVec2(inner.substr(0, close + 1), origin) || !parseSize(inner.substr(comma + 1), size)) return false;
    out = Rect(origin, size);
    return true;
}

}  // namespace engine
