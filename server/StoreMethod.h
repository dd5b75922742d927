// storeMethod: runs one request's work against a store of the server. A
// failure of the store (a DatabaseError or any other exception) is logged
// and answered {"error": "database failure"}, which the game shows as a
// reason to try again; the transaction of the work has rolled back.
#pragma once
#include <exception>

#include "server/HttpServer.h"
#include "server/Log.h"

namespace server {

template <class F>
HttpReply storeMethod(const char* method, F body) {
    try {
        return body();
    } catch (const std::exception& e) {
        log::info("%s failed in the store: %s", method, e.what());
        return HttpReply::error("database failure");
    }
}

}  // namespace server
