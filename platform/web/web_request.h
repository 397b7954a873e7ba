#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/web/web_settings.h"

namespace engine {

struct WebRequestState;

// One web GET request. It is started on the main thread, runs on a worker thread of its own and
// is polled with `isDone()`; once done, exactly one of `text()` (the body) and `error()` (why it
// failed) is non-empty, except that a successful empty body leaves both empty. A request fails
// on no connection, a TLS failure (the certificate is always verified), an HTTP status outside
// 2xx (redirects are not followed), a time-out or a body over the size cap.
//
// Destroying the request before it is done abandons it: the worker stops at its next progress
// check and cleans up by itself; nothing it does touches the destroyed object.
class WebRequest {
public:
    // Starts a GET of `url` with the current process-wide settings.
    explicit WebRequest(std::string url);
    // Starts a GET of `url` with the given settings.
    WebRequest(std::string url, const WebSettings& settings);
    ~WebRequest();

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    WebRequest(WebRequest&& other) noexcept = default;
    WebRequest& operator=(WebRequest&& other) noexcept;

    // True once the request has succeeded or failed; the first call that sees a failure logs it
    // (without the URL). Main thread.
    bool isDone() const;
    // The body of a successful request; empty until done and after a failure.
    const std::string& text() const;
    // A non-empty description of the failure; empty until done and after a success.
    const std::string& error() const;

    // The settings later requests start with (the command line sets them at start-up).
    static void SetSettings(const WebSettings& settings);
    static WebSettings Settings();

    // Waits until no worker is running any more, at most `timeout`; true when none is left.
    // For tests and for shutdown, after abandoning or finishing every request.
    static bool WaitForAll(std::chrono::milliseconds timeout);

private:
    void Abandon();

    std::shared_ptr<WebRequestState> state_;
    mutable bool failureLogged_ = false;
};

}  // namespace engine
