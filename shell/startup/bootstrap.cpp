#include "shell/startup/bootstrap.h"

#include "ads/ads_manager.h"
#include "game/transition.h"
#include "platform/app/application.h"
#include "platform/core/world.h"

namespace hexapop {

void Bootstrap::Awake() {
    engine::Application::SetTargetFrameRate(targetFrameRate);
    // The first request creates the facade, which then outlives every scene.
    if (preloadAds) AdsManager::Instance().Preload();
}

void Bootstrap::Start() {
    engine::World* w = &world();
    int next = nextScene;
    Transition::CoverThen([w, next] { w->LoadScene(next); });
}

}  // namespace hexapop
