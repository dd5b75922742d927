// HttpRequest: one HTTP exchange to hand to HttpClient: address, method,
// headers, body bytes, a tag and the response callback.
//
// Owners that may go away (pages, popups) pass themselves as the target:
// the client holds the target only weakly and drops the response, without a
// call, once the target has been destroyed. An owner can also cancel its
// requests with HttpClient::cancelAllForTarget. Callbacks always run on the
// main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/WeakPtr.h"

namespace engine::network {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    // Header lines "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setRequestData(const char* data, size_t length) { _data.assign(data, data + length); }
    void setRequestData(const std::string& data) { _data.assign(data.begin(), data.end()); }
    const std::vector<char>& getRequestData() const { return _data; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }

    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    // The callback runs only while `target` is alive.
    void setResponseCallback(Ref* target, Callback callback) {
        _target = target;
        _hasTarget = target != nullptr;
        _callback = std::move(callback);
    }
    const Callback& getCallback() const { return _callback; }
    Ref* getTarget() const { return _target.get(); }
    // True when a target was given and has since been destroyed.
    bool isTargetGone() const { return _hasTarget && !_target; }

private:
    std::string _url;
    Type _type = Type::UNKNOWN;
    std::vector<std::string> _headers;
    std::vector<char> _data;
    std::string _tag;
    Callback _callback;
    WeakPtr<Ref> _target;
    bool _hasTarget = false;
};

}  // namespace engine::network
