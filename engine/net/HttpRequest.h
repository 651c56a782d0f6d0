// One HTTP request: address, method, body, headers, a tag the caller picks,
// and the callback that receives the response on the main thread. Shared
// between the caller and the transfer thread, so it is held by shared_ptr.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2d {

class HttpClient;
class HttpResponse;

class HttpRequest {
public:
    enum class Type { GET, POST };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    // The body of a POST; a GET sends none.
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    void setRequestData(const std::string& data) { data_.assign(data.begin(), data.end()); }
    const std::vector<char>& getRequestData() const { return data_; }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // Whole header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // The largest reply body accepted; a larger one fails the request. 0 takes
    // the client's default.
    void setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes; }
    size_t getMaxResponseBytes() const { return maxResponseBytes_; }

    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> data_;
    std::string tag_;
    std::vector<std::string> headers_;
    size_t maxResponseBytes_ = 0;
    ResponseCallback callback_;
};

} // namespace e2d
