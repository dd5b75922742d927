// Settings: what the operator of the servers chooses. tools/mossbrand-server
// reads them from a settings file of "key = value" lines ("#" starts a
// comment line); a key the file leaves out keeps the default below, which is
// also what the library uses when nobody gives it settings.
//
//   admin_token               the token of the admin routes ("Authorization: Bearer <token>"); empty: the
//                             admin routes answer only on the loopback address
//   registrations_per_minute  new players one client address may register a minute (0: no limit)
//   logins_per_minute         logins and platform id look-ups one address may make a minute (0: no limit)
//   hash_threads              threads that make and check password hashes
//   hash_queue                password requests that may wait for those threads; more are refused "server busy"
//   send_queue_bytes          bytes a WebSocket client may fall behind before the server closes it
#pragma once
#include <cstddef>
#include <string>

namespace server {

struct Settings {
    std::string adminToken;
    int registrationsPerMinute = 10;
    int loginsPerMinute = 30;
    unsigned hashThreads = 2;
    size_t hashQueue = 64;
    size_t sendQueueBytes = 1u << 20;

    // The settings of a file's text, over the defaults; false (with `error` naming the line) for a line that
    // is no "key = value", an unknown key or a value out of its range.
    static bool parse(const std::string& text, Settings& out, std::string& error);
    static bool load(const std::string& path, Settings& out, std::string& error);
};

}  // namespace server
