#include "game/background_script.h"

#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/random/random.h"
#include "platform/ui/ui_image.h"

namespace hexapop {

void BackgroundScript::Choose() {
    auto* image = gameObject().GetComponent<engine::UIImage>();
    if (!image || Backgrounds.empty()) return;
    image->sprite = Backgrounds[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(Backgrounds.size())))];
}

void BackgroundScript::Start() {
    Choose();
}

void BackgroundScript::Update() {
    if (engine::Input::GetKeyDown("c")) Choose();
}

}  // namespace hexapop
