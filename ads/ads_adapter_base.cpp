/*
 * Turns a request for an ad into one delayed, network-gated load. Request picks a delay from the
 * retry table and hands a starter to DelayCallback, which passes it to WaitInternet if the network
 * is down when the timer fires. None of this moves unless Update is called each frame, because it
 * alone empties the queue, the timers and the network waits. A derived adapter ends each load
 * through EndLoad or LoadSucceeded; until then further requests for that format are ignored.
 */
#include "ads/ads_adapter_base.h"

#include <algorithm>

#include "ads/ads_text.h"
#include "platform/core/log.h"

namespace hexapop {
namespace {

// Real-time clocks summed from frame times land a hair short of whole seconds.
constexpr double kDueSlack = 1e-6;

// With tag "BackupNet" and type "Banner" the prefix is "[Ads.BackupNet.Banner] "; an empty type
// leaves "[Ads.BackupNet.] ".
std::string Line(const std::string& tag, std::string_view adType, std::string_view msg) {
    std::string line = "[Ads.";
    line += tag;
    line += '.';
    line += adType;
    line += "] ";
    line += msg;
    return line;
}

}  // namespace

AdsAdapterBase::AdsAdapterBase(AdsHost& host, std::string networkTag)
    : host_(host), networkTag_(std::move(networkTag)), retryTimes{0,   2,   5,   10,  20,
                                                                  60,  60,  120, 120, 240,
                                                                  240, 400, 400, 600} {}

void AdsAdapterBase::SafeCallback(Action callback) {
    safeCallback.Push(std::move(callback));
}

void AdsAdapterBase::DelayCallback(float delayTime, Action callback) {
    if (!callback) return;
    if (delayTime == 0.0f) {
        SafeCallback(std::move(callback));
        return;
    }
    // The order number breaks ties between waits due at the same moment, so they run in the order
    // they were added.
    delays_.push_back({host_.RealTime() + double(delayTime), nextOrder_++, std::move(callback)});
}

void AdsAdapterBase::WaitInternet(Action callback) {
    if (!callback) return;
    ieWaitInternet.push_back(std::move(callback));
}

bool AdsAdapterBase::IsInternetAvailable() const {
    return host_.IsNetworkReachable();
}

void AdsAdapterBase::Log(std::string_view adType, std::string_view msg) const {
    if (LogEnabled()) engine::Log::Info(Line(networkTag_, adType, msg));
}

void AdsAdapterBase::LogError(std::string_view adType, std::string_view msg) const {
    engine::Log::Error(Line(networkTag_, adType, msg));
}

void AdsAdapterBase::LogShort(std::string_view text, bool error) const {
    std::string line = "[Ads." + networkTag_ + "] ";
    line += text;
    if (error)
        engine::Log::Error(line);
    else
        engine::Log::Info(line);
}

void AdsAdapterBase::Request(AdFormatState& format, bool formatOn, Action load) {
    if (!formatOn || format.isRequesting) return;
    // Callers raise retry without a limit, so it is held at the last index: 14 becomes 13, which
    // keeps the delay at 600 seconds. A retry of 3 waits 10.
    if (format.retry >= int(kRetrySteps)) format.retry = int(kRetrySteps) - 1;
    int delay = retryTimes[std::size_t(format.retry)];
    format.isRequesting = true;
    // Raising the number makes starters captured for earlier attempts fail their comparison below.
    std::uint64_t attempt = ++format.attempt;
    Log(format.adType,
        FormatAdText(format.scheduleText, {std::to_string(delay), std::to_string(format.retry)}));
    // The callbacks keep this raw pointer, so the format must live as long as the adapter's queues
    // can run them.
    AdFormatState* state = &format;
    // Starts the load unless this attempt was settled or replaced meanwhile.
    Action start = [this, state, attempt, load = std::move(load)] {
        if (!state->isRequesting || state->loading || state->attempt != attempt) return;
        state->loading = true;
        state->loadOrder = ++nextLoadOrder_;
        ++state->requests;
        load();
    };
    DelayCallback(float(delay), [this, state, attempt, start = std::move(start)] {
        if (!state->isRequesting || state->attempt != attempt) return;
        if (IsInternetAvailable()) {
            start();
            return;
        }
        LogError(state->adType, "Request: Waiting for internet...");
        WaitInternet(start);
    });
}

// Leaves retry alone; the caller raises it before requesting again, which picks the longer delay.
bool AdsAdapterBase::EndLoad(AdFormatState& format) {
    if (!format.loading) return false;
    format.loading = false;
    format.isRequesting = false;
    return true;
}

// Also accepts a format that is only scheduled: with isRequesting cleared, its pending timer finds
// nothing to start.
void AdsAdapterBase::LoadSucceeded(AdFormatState& format) {
    format.isRequesting = false;
    format.loading = false;
    format.retry = 0;
}

void AdsAdapterBase::Update() {
    safeCallback.Drain();

    if (!delays_.empty()) {
        double now = host_.RealTime() + kDueSlack;
        std::vector<TimedWait> due;
        // Waits not yet due stay in front and the due ones move out before any runs, so an action
        // may call DelayCallback without disturbing this loop. A wait added here is looked at on
        // the next Update at the earliest.
        auto split = std::stable_partition(delays_.begin(), delays_.end(),
                                           [now](const TimedWait& w) { return w.due > now; });
        std::move(split, delays_.end(), std::back_inserter(due));
        delays_.erase(split, delays_.end());
        std::sort(due.begin(), due.end(), [](const TimedWait& a, const TimedWait& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (auto& wait : due) wait.action();
    }

    if (!ieWaitInternet.empty() && IsInternetAvailable()) {
        std::vector<Action> ready;
        // Swapping first means an action that waits for the network again joins the new list, not
        // the one being walked.
        ready.swap(ieWaitInternet);
        for (auto& action : ready) action();
    }
}

}  // namespace hexapop
