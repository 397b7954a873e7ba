#include "game/background_script.h"

#include "game/debug_keys.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/random/random.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_image.h"

namespace hexapop {

void BackgroundScript::Choose() {
    if (Backgrounds.empty()) return;
    const engine::SpriteRef& picture = Backgrounds[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(Backgrounds.size())))];
    // A UI image on menu screens; behind the board, where the UI would cover the field, a sprite.
    if (auto* image = gameObject().GetComponent<engine::UIImage>()) {
        image->sprite = picture;
    } else if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = picture;
    }
}

void BackgroundScript::Start() {
    Choose();
}

void BackgroundScript::Update() {
    if (DebugKeysEnabled() && engine::Input::GetKeyDown("c")) Choose();
}

}  // namespace hexapop
