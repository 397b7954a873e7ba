#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ads_host.h"
#include "ads/callback_queue.h"
#include "platform/core/handle.h"

namespace hexapop {

// What both network adapters share: one pending load per format, scheduled on a table of
// back-off delays in real time and held back while there is no network; the lock-protected
// queue that hands callbacks to the main thread; and the "[Ads.<tag>.<type>] message" log lines.
// Everything but SafeCallback runs on the main thread.
class AdsAdapterBase {
public:
    using Action = std::function<void()>;
    static constexpr std::size_t kRetrySteps = 14;

    virtual ~AdsAdapterBase() = default;
    AdsAdapterBase(const AdsAdapterBase&) = delete;
    AdsAdapterBase& operator=(const AdsAdapterBase&) = delete;

    // Queues `callback` for the next drain on the main thread. Any thread; none is ignored.
    void SafeCallback(Action callback);
    // Runs `callback` on the main thread after `delayTime` seconds of real time; 0 queues it.
    void DelayCallback(float delayTime, Action callback);
    // Runs `callback` on the main thread on the first frame the network is reachable.
    void WaitInternet(Action callback);
    bool IsInternetAvailable() const;

    // Information line, written only when the adapter's log switch is on.
    void Log(std::string_view adType, std::string_view msg) const;
    // Error line, always written.
    void LogError(std::string_view adType, std::string_view msg) const;

    // Once per frame on the main thread: drains the queue, then runs the timed waits that are
    // due, then the network waits when the network is reachable.
    void Update();

    const std::string& NetworkTag() const { return networkTag_; }
    const std::array<int, kRetrySteps>& RetryTimes() const { return retryTimes; }
    std::size_t QueueLength() const { return safeCallback.Size(); }
    std::size_t PendingDelays() const { return delays_.size(); }
    std::size_t NetworkWaits() const { return ieWaitInternet.size(); }
    // Liveness for weak handles (the adapters' one-instance handles).
    const engine::LifeToken& Life() const { return life_; }

protected:
    AdsAdapterBase(AdsHost& host, std::string networkTag);

    // One format's request state. `attempt` names the current scheduled or running load, so
    // that a timer or a network wait left over from an earlier attempt starts nothing.
    struct AdFormatState {
        const char* adType;        // "Banner", "Interstitial", "RewardedVideo"
        const char* scheduleText;  // "... after {0}s, retry={1}"
        bool isRequesting = false;
        bool loading = false;  // a load was started and its outcome has not been reported
        int retry = 0;
        std::uint64_t attempt = 0;
        std::uint64_t loadOrder = 0;  // when the running load started, among this adapter's
        std::uint64_t requests = 0;   // loads started so far
    };

    virtual bool LogEnabled() const = 0;
    // The short start-up form "[Ads.<tag>] text", written whatever the log switch.
    void LogShort(std::string_view text, bool error = false) const;
    // Schedules `load` for `format` unless it is switched off or already requested.
    void Request(AdFormatState& format, bool formatOn, Action load);
    // The outcome of `format`'s load arrived: clears its requesting state. False, changing
    // nothing, when no load of the format is running (a late or stray report).
    static bool EndLoad(AdFormatState& format);
    // `format` loaded (reported while it was requested): idle again with its counter reset.
    static void LoadSucceeded(AdFormatState& format);

    AdsHost& host_;

private:
    engine::LifeToken life_ = std::make_shared<const bool>(true);
    struct TimedWait {
        double due;
        std::uint64_t order;
        Action action;
    };

    std::string networkTag_;
    CallbackQueue safeCallback;
    std::array<int, kRetrySteps> retryTimes;
    std::vector<TimedWait> delays_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t nextLoadOrder_ = 0;
    std::vector<Action> ieWaitInternet;  // steps waiting for the network
};

}  // namespace hexapop
