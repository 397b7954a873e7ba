/*
 * Sets one map button's look from its star entry and starts its level when pressed. Until SetInfor
 * opens the button, `_isOpen` is false and presses are ignored. LevelClick stores the mode, level
 * and colour count before loading the game scene, so the choice travels through the preferences.
 */
#include "game/level_item.h"

#include <string>

#include "game/clock_text.h"
#include "game/level_controller.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace hexapop {

int ColoursForLevel(int level) {
    return level <= 14 ? 3 : (level <= 29 ? 5 : 7);
}

void LevelItem::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        engine::Ref<LevelItem> self(this);
        button->onClick.AddListener([self] {
            if (LevelItem* item = self.get()) item->LevelClick();
        });
    }
}

void LevelItem::SetInfor(int level, int numStar) {
    // The index counts from 0 but the name and `_level` from 1: index 0 becomes level 1.
    gameObject().name = std::to_string(level + 1);
    _level = level + 1;
    LevelController* controller = LevelController::Instance.get();
    auto* face = gameObject().GetComponent<engine::UIImage>();
    engine::GameObject* label =
        transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
    auto setFace = [&](const engine::SpriteRef LevelController::*sprite) {
        if (face && controller) face->sprite = controller->*sprite;
    };
    // An entry of 0 is open without stars and hides its number, so it returns before the label
    // text is set. Negative entries are locked, positive ones open with that many stars.
    if (numStar == 0) {
        _isOpen = true;
        setFace(&LevelController::ImgOpen);
        if (label) label->SetActive(false);
        SetStar(0);
        return;
    }
    if (numStar < 0) {
        _isOpen = false;
        setFace(&LevelController::ImgLock);
        SetStar(0);
    } else {
        _isOpen = true;
        setFace(&LevelController::ImgOn);
        SetStar(numStar);
    }
    if (label)
        if (auto* text = label->GetComponent<engine::Text>()) text->text = TwoDigits(_level);
}

void LevelItem::SetStar(int numStar) {
    // An entry of 2 hides only star 2, the third; 0 hides all three. Nothing here switches a star
    // on, so the remaining ones must already be active.
    for (int i = numStar < 0 ? 0 : numStar; i <= 2; ++i)
        if (i < static_cast<int>(Stars.size()))
            if (engine::GameObject* star = Stars[static_cast<std::size_t>(i)].get())
                star->SetActive(false);
}

void LevelItem::LevelClick() {
    if (!_isOpen) return;
    engine::PlayerPrefs::SetInt("TypePlay", 3);
    engine::PlayerPrefs::SetInt("Level", _level);
    // The level's own colour count, as the next-level button would have stored it.
    engine::PlayerPrefs::SetInt("NumTypeBall", ColoursForLevel(_level));
    world().LoadScene("GameScenes");
}

}  // namespace hexapop
