// HttpResponse: what came back for an HttpRequest. `isSucceed` is false on a
// refused or broken connection, a time-out, an HTTP error status (400 and up),
// a reply over the size limit and a malformed address; then the error buffer
// says why. The body bytes are kept exactly as received (binary and zero bytes
// included).
#pragma once
#include <string>
#include <vector>

#include "base/Ref.h"

namespace engine::network {

class HttpRequest;

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    long getResponseCode() const { return _code; }
    std::vector<char>* getResponseData() { return &_data; }
    const std::vector<char>& getResponseDataRef() const { return _data; }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
    // Raw header lines as received.
    const std::vector<std::string>& getResponseHeaders() const { return _headers; }
    const char* getErrorBuffer() const { return _error.c_str(); }

    void setSucceed(bool value) { _succeed = value; }
    void setResponseCode(long code) { _code = code; }
    void setResponseData(std::vector<char> data) { _data = std::move(data); }
    void setResponseHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    void setErrorBuffer(const std::string& error) { _error = error; }

private:
    HttpRequest* _request;
    bool _succeed = false;
    long _code = 0;
    std::vector<char> _data;
    std::vector<std::string> _headers;
    std::string _error;
};

}  // namespace engine::network
