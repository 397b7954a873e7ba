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
    if (Transition* t = Transition::Ins.get()) t->RevealNextAtOnce();
    world().LoadScene(nextScene);
}

}  // namespace hexapop
