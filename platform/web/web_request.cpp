/*
 * Runs each GET on its own detached thread and passes the outcome back through a state object that
 * handle and worker own jointly, so either may let go first. The constructor counts the worker in
 * a process-wide registry and starts it; RunWorker does the transfer, publishes the result through
 * `done`, drops the state and counts itself out. Giving up a handle only raises a flag, which the
 * progress callback turns into an abort. The registry's mutex guards both the count and the
 * default settings.
 */
#include "platform/web/web_request.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/log.h"
#include "platform/web/curl_library.h"

namespace engine {

// What the handle and its worker share. The worker writes `body`/`failure` and then sets `done`
// (release); the handle reads them only after seeing `done` (acquire), so no lock is needed.
struct WebRequestState {
    std::string url;
    WebSettings settings;
    // Set by the handle and polled by the worker. No other data is published through it, so a
    // relaxed load is enough.
    std::atomic<bool> abandoned{false};
    std::atomic<bool> done{false};
    std::string body;
    std::string failure;
    // Used by the worker alone, to tell its own refusal of an oversized body from other write
    // errors.
    bool bodyTooLarge = false;
};

namespace {

// Counts running workers so that tests and shutdown can wait for them. Never destroyed, so that
// a worker still running while the process exits does not touch a dead mutex.
struct WorkerRegistry {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    WebSettings settings;
};

WorkerRegistry& Registry() {
    static WorkerRegistry* registry = new WorkerRegistry;
    return *registry;
}

// Curl may deliver the body in several pieces, so the cap is tested against the running total
// before appending. With a cap of 65536 and 65000 bytes held, 536 more are accepted and 537 are
// refused.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequestState*>(user);
    const size_t bytes = size * count;
    if (state->body.size() + bytes > state->settings.maxBodyBytes) {
        state->bodyTooLarge = true;
        return 0;  // curl stops with a write error
    }
    state->body.append(data, bytes);
    return bytes;
}

// A non-zero return makes curl abort the transfer.
int CheckAbandoned(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<WebRequestState*>(user);
    return state->abandoned.load(std::memory_order_relaxed) ? 1 : 0;
}

std::string TooLargeText(const WebSettings& settings) {
    return "response body larger than " + std::to_string(settings.maxBodyBytes) + " bytes";
}

// Runs the transfer and leaves either the body or a failure text in `state`.
void Perform(const CurlLibrary& api, WebRequestState& state) {
    CURL* curl = api.easyInit();
    if (curl == nullptr) {
        state.failure = "could not create a transfer";
        return;
    }
    // Curl writes here during the transfer. It starts zeroed so that an empty text means no detail
    // was given, and easyStrerror is used instead.
    char detail[CURL_ERROR_SIZE] = {};
    const WebSettings& s = state.settings;
    api.easySetopt(curl, CURLOPT_ERRORBUFFER, detail);
    api.easySetopt(curl, CURLOPT_URL, state.url.c_str());
    api.easySetopt(curl, CURLOPT_HTTPGET, 1L);
    api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for time-outs, which would be unsuitable in a process with
    // several threads.
    api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) api.easySetopt(curl, CURLOPT_CAINFO, s.caFile.c_str());
    api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout.count()));
    api.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s.totalTimeout.count()));
    // Turns statuses from 400 up into an error code. Redirects still come back as CURLE_OK, hence
    // the range test on `status` below.
    api.easySetopt(curl, CURLOPT_FAILONERROR, 1L);
    // Rejects a body whose announced size is over the cap; WriteBody catches those that announce
    // none.
    api.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
    api.easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    api.easySetopt(curl, CURLOPT_WRITEDATA, &state);
    // Curl calls the progress function only when this is switched off.
    api.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbandoned);
    api.easySetopt(curl, CURLOPT_XFERINFODATA, &state);

    const CURLcode code = api.easyPerform(curl);
    long status = 0;
    // Must come before the cleanup, which frees the handle.
    api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api.easyCleanup(curl);

    if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && state.bodyTooLarge)) {
        state.failure = TooLargeText(s);
    } else if (code == CURLE_HTTP_RETURNED_ERROR ||
               (code == CURLE_OK && (status < 200 || status >= 300))) {
        // Redirects are not followed, and the body of one is not the answer asked for.
        state.failure = "HTTP status " + std::to_string(status);
    } else if (code != CURLE_OK) {
        state.failure = "curl error " + std::to_string(static_cast<int>(code)) + ": " +
                        (detail[0] != '\0' ? detail : api.easyStrerror(code));
    }
    // A transfer can fail after part of the body has arrived; clearing it keeps text() empty on
    // failure.
    if (!state.failure.empty()) state.body.clear();
}

// The state is taken by value to keep it alive if the handle goes first. Exceptions are caught
// because one leaving a thread's function would terminate the process.
void RunWorker(const CurlLibrary* api, std::shared_ptr<WebRequestState> state) {
    try {
        Perform(*api, *state);
    } catch (const std::exception& e) {
        state->body.clear();
        state->failure = std::string("web request failed: ") + e.what();
    }
    state->done.store(true, std::memory_order_release);
    // Released before the count drops, so once WaitForAll returns true no worker still holds a
    // state.
    state.reset();
    WorkerRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    --registry.running;
    registry.idle.notify_all();
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

WebRequest::WebRequest(std::string url) : WebRequest(std::move(url), Settings()) {}

WebRequest::WebRequest(std::string url, const WebSettings& settings)
    : state_(std::make_shared<WebRequestState>()) {
    state_->url = std::move(url);
    state_->settings = settings;
    std::string unavailable;
    const CurlLibrary* api = CurlLibrary::Get(unavailable);
    // Without curl the request is born finished: no thread is started, and the failure shows at
    // the first poll.
    if (api == nullptr) {
        state_->failure = "web requests are unavailable (" + unavailable + ")";
        state_->done.store(true, std::memory_order_release);
        return;
    }
    WorkerRegistry& registry = Registry();
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        // Counted before the thread starts; otherwise WaitForAll could see zero while a worker was
        // about to run, or the worker could decrement first.
        ++registry.running;
    }
    try {
        std::thread(RunWorker, api, state_).detach();
    } catch (const std::exception& e) {
        {
            std::lock_guard<std::mutex> lock(registry.mutex);
            // No worker will count itself out, so the increment is undone here.
            --registry.running;
            registry.idle.notify_all();
        }
        state_->failure = std::string("could not start a web worker: ") + e.what();
        state_->done.store(true, std::memory_order_release);
    }
}

WebRequest::~WebRequest() {
    Abandon();
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        Abandon();
        state_ = std::move(other.state_);
        // Travels with the state, so a failure already logged is not logged again after a move.
        failureLogged_ = other.failureLogged_;
    }
    return *this;
}

// Does not wait for the worker. On a moved-from request, which has no state, it does nothing.
void WebRequest::Abandon() {
    if (state_) state_->abandoned.store(true);
    state_.reset();
}

bool WebRequest::isDone() const {
    // A moved-from request counts as done, so a loop polling it ends.
    if (!state_) return true;
    if (!state_->done.load(std::memory_order_acquire)) return false;
    // Logged here, on the caller's thread, rather than by a worker that may outlive the log.
    // The URL is left out: its query may carry secrets such as gift codes.
    if (!state_->failure.empty() && !failureLogged_) {
        failureLogged_ = true;
        Log::Warning("web request failed: " + state_->failure);
    }
    return true;
}

const std::string& WebRequest::text() const {
    // Calling isDone() first matters: its acquire load is what makes the worker's writes visible.
    // The reference points into the state, so it must not be used after the request is destroyed
    // or reassigned.
    return isDone() && state_ ? state_->body : EmptyText();
}

const std::string& WebRequest::error() const {
    return isDone() && state_ ? state_->failure : EmptyText();
}

void WebRequest::SetSettings(const WebSettings& settings) {
    WorkerRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.settings = settings;
}

WebSettings WebRequest::Settings() {
    WorkerRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.settings;
}

bool WebRequest::WaitForAll(std::chrono::milliseconds timeout) {
    WorkerRegistry& registry = Registry();
    std::unique_lock<std::mutex> lock(registry.mutex);
    return registry.idle.wait_for(lock, timeout, [&] { return registry.running == 0; });
}

}  // namespace engine
