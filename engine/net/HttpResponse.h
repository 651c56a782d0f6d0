// The outcome of one HTTP request, handed to the request's callback.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace e2d {

class HttpResponse {
public:
    explicit HttpResponse(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }

    // True only when the transfer completed and the server answered 2xx; a
    // 404 page or a cut-off body is not a success.
    bool isSucceed() const { return succeed_; }
    // The server's HTTP status, or -1 when the transfer itself failed
    // (no connection, time-out, cut-off reply).
    long getResponseCode() const { return responseCode_; }
    const std::vector<char>& getResponseData() const { return data_; }
    // Why it failed: libcurl's text for transfer failures, "HTTP <code>" for
    // a non-2xx answer; empty on success.
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    std::vector<char>& responseData() { return data_; }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    std::shared_ptr<HttpRequest> request_;
    bool succeed_ = false;
    long responseCode_ = -1;
    std::vector<char> data_;
    std::string error_;
};

} // namespace e2d
