#include "shell/startup/bootstrap.h"

#include "ads/ads_manager.h"
#include "game/transition.h"
#include "platform/app/application.h"
#include "platform/core/world.h"

namespace hexapop {

void Bootstrap::Awake() {
    engine::Application::SetTargetFrameRate(targetFrameRate);
    // The facade is made when the app starts; preloading asks nothing more of it.
    if (preloadAds)
        if (AdsManager* ads = AdsManager::Instance()) ads->Preload();
}

void Bootstrap::Start() {
    engine::World* w = &world();
    int next = nextScene;
    Transition::CoverThen([w, next] { w->LoadScene(next); });
}

}  // namespace hexapop
