/*
 * Turns the argument vector into a HostOptions in one left-to-right pass. Plain flags set a field,
 * while options with a value take the next argument and check it on the spot; the server and
 * battle texts go through helpers that split them at a colon. The first bad argument ends the pass
 * with a message, and the caller's struct is written only once the whole line has been accepted.
 */
#include "HostOptions.h"

#include <cctype>
#include <cstring>

#include "base/NumberText.h"

namespace desktop {

namespace {

// Splitting at the last colon makes "[::1]:8103" the host "[::1]" and the port 8103. Without
// brackets, "::1:8103" leaves colons in the host part and the character check refuses it.
bool parseServer(const std::string& text, std::string* host, int* port) {
    // HOST:PORT; an IPv6 address goes in brackets, as in a URL: [::1]:8103 (the brackets stay on the host).
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string h = text.substr(0, colon);
    // More than two characters are required, so "[]" does not count as bracketed and then fails on
    // its '['.
    const bool bracketed = h.size() > 2 && h.front() == '[' && h.back() == ']';
    const std::string inner = bracketed ? h.substr(1, h.size() - 2) : h;
    // Only what a host name or address can hold, so the value cannot change the URLs built from it.
    for (char c : inner) {
        if (c == ':' && bracketed) continue;
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
    }
    if (!engine::parseInt(text.c_str() + colon + 1, port, 1, 65535)) return false;
    *host = h;
    return true;
}

// "stage:N", "local:N", "raid", "base", "arena:6" / "arena:12", "story:0" / "story:12".
bool parseBattle(const std::string& text, HostOptions::Battle* out) {
    // Without a colon substr takes the whole text, so "raid" is its own kind and the number stays
    // 0.
    const size_t colon = text.find(':');
    const std::string kind = text.substr(0, colon);
    int n = 0;
    const bool numbered = colon != std::string::npos && engine::parseInt(text.c_str() + colon + 1, &n, 0, 99);
    // The colon test refuses "raid:3", and "arena:7" has a number in range but fails because only
    // 6 and 12 fit. out is untouched unless the text fits.
    const bool fits = (kind == "stage" && numbered) || (kind == "local" && numbered) ||
                      ((kind == "raid" || kind == "base") && colon == std::string::npos) || (kind == "arena" && numbered && (n == 6 || n == 12)) ||
                      (kind == "story" && numbered && (n == 0 || n == 12));
    if (!fits) return false;
    out->kind = kind;
    out->number = n;
    return true;
}

}  // namespace

const char* HostOptions::usage() {
    return "usage: mossbrand [--headless] [--frames N] [--screenshot FILE] [--script FILE] [--server HOST:PORT]\n"
           "                 [--size WxH] [--verbose] [--assets DIR]\n"
           "                 [--battle stage:N | local:N | raid | base | arena:6 | arena:12 | story:0 | story:12]\n";
}

bool HostOptions::parse(int argc, const char* const* argv, HostOptions* out, std::string* error) {
    HostOptions o;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop does not read it as an option next. It fails when
        // the option is the last argument.
        auto value = [&](const char** v) {
            if (i + 1 >= argc) return false;
            *v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a bad argument later in the line still makes the
            // whole parse fail.
            o.help = true;
        } else if (arg == "--frames") {
            if (!value(&v) || !engine::parseInt(v, &o.frames, 1, 100000000))
                return fail("--frames needs a number of frames");
        } else if (arg == "--screenshot") {
            if (!value(&v) || !*v) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (arg == "--script") {
            if (!value(&v) || !*v) return fail("--script needs a file name");
            o.script = v;
        } else if (arg == "--assets") {
            if (!value(&v) || !*v) return fail("--assets needs a folder");
            o.assets = v;
        } else if (arg == "--battle") {
            if (!value(&v) || !parseBattle(v, &o.battle))
                return fail("--battle needs stage:N, local:N, raid, base, arena:6, arena:12, story:0 or story:12");
        } else if (arg == "--server") {
            if (!value(&v) || !parseServer(v, &o.serverHost, &o.serverPort))
                return fail("--server needs HOST:PORT (a port from 1 to 65535)");
        } else if (arg == "--size") {
            const char* x = nullptr;
            // The first 'x' is the separator: "1280x720" gives w = "1280" and leaves x + 1 at
            // "720".
            if (!value(&v) || !(x = std::strchr(v, 'x'))) return fail("--size needs WIDTHxHEIGHT");
            std::string w(v, x);
            if (!engine::parseInt(w, &o.width, 16, 16384) || !engine::parseInt(x + 1, &o.height, 16, 16384))
                return fail("--size needs WIDTHxHEIGHT, each from 16 to 16384");
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    *out = o;
    return true;
}

}  // namespace desktop
