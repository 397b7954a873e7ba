#include "ads/sdk/sdk_worker.h"

namespace hexapop::sdk {
namespace {

// Real time summed from frame times lands a hair short of whole seconds.
constexpr double kDueSlack = 1e-6;

}  // namespace

SdkWorker::SdkWorker(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SdkWorker::Post(double due, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.emplace(std::make_pair(due, nextOrder_++), std::move(task));
}

void SdkWorker::Advance(double now) {
    std::unique_lock lock(mutex_);
    if (now > now_) now_ = now;
    // Nothing due: the worker would find nothing to run, so spare the two thread switches.
    if (tasks_.empty() || tasks_.begin()->first.first > now_ + kDueSlack) return;
    std::uint64_t ticket = ++asked_;
    wake_.notify_all();
    done_.wait(lock, [&] { return finished_ >= ticket; });
}

std::size_t SdkWorker::Pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void SdkWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || finished_ < asked_; });
        if (stop_) return;
        while (!tasks_.empty() && tasks_.begin()->first.first <= now_ + kDueSlack) {
            auto task = std::move(tasks_.begin()->second);
            tasks_.erase(tasks_.begin());
            lock.unlock();
            if (task) task();
            lock.lock();
        }
        finished_ = asked_;
        done_.notify_all();
    }
}

}  // namespace hexapop::sdk
