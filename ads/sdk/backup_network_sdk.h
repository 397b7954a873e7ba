#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ads/sdk/stand_in_network.h"

namespace hexapop::sdk {

// The backup network's show result.
using ShowResult = ShowOutcome;

// What the backup network tells its listeners; calls may come on the SDK's thread.
class BackupListener {
public:
    virtual ~BackupListener() = default;
    virtual void OnPlacementReady(const std::string& placementId) = 0;
    virtual void OnSdkError(const std::string& message) = 0;
    virtual void OnPlacementStarted(const std::string& placementId) = 0;
    virtual void OnPlacementFinished(const std::string& placementId, ShowResult result) = 0;
};

// Our stand-in for the backup network's placement-based video SDK: initialise with a game id
// and a test switch, load / ask ready / show by placement name, listener calls from a thread of
// its own. Before initialisation, loads go nowhere.
class BackupNetworkSdk final : public StandInNetwork {
public:
    BackupNetworkSdk(AdsHost& host, AdScreen& screen, StandInSettings& settings);

    static const char* Version() { return "4.2.0-standin"; }
    void AddListener(BackupListener* listener);
    void Initialize(const std::string& gameId, bool testMode, bool perPlacementLoad);
    void Load(const std::string& placementId);
    bool IsReady(const std::string& placementId) const;
    void Show(const std::string& placementId);

    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    int initializeCalls() const { return initializeCalls_; }
    int listenerCount() const;
    // Every placement load asked for so far, in order (inspection for tests).
    const std::vector<std::string>& Loads() const { return loads_; }

private:
    template <class F>
    void Tell(F call);

    mutable std::mutex mutex_;  // guards ready_ and listeners_, shared with the SDK's thread
    std::map<std::string, bool> ready_;
    std::vector<BackupListener*> listeners_;
    bool initialized_ = false;
    bool testMode_ = false;
    int initializeCalls_ = 0;
    std::string gameId_;
    std::vector<std::string> loads_;
};

}  // namespace hexapop::sdk
