#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace hexapop::sdk {

// The thread an ad network SDK runs its work on. Work is posted with a due time on the host's
// real-time clock; each frame the main thread advances the worker's clock and waits while the
// worker runs everything due, in (due, post order) order, on its own thread. Events therefore
// come from the SDK's thread, yet each run of the game sees them on the same frame.
class SdkWorker {
public:
    explicit SdkWorker(std::string name);
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Any thread.
    void Post(double due, std::function<void()> task);
    // Main thread: runs every task due at or before `now` (including tasks they post) on the
    // worker thread and returns when none is left.
    void Advance(double now);
    std::size_t Pending() const;
    const std::string& name() const { return name_; }

private:
    void Run();

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> tasks_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0.0;
    std::uint64_t asked_ = 0;
    std::uint64_t finished_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace hexapop::sdk
