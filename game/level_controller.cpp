/*
 * Fills the level map from the stored star list and dumps what the map shows. Start reads the
 * list, then walks pages and buttons in child order, handing each LevelItem its index and entry.
 * The items fetch their face sprites back through `Instance`, so Awake must have claimed it before
 * that walk.
 */
#include "game/level_controller.h"

#include <nlohmann/json.hpp>

#include "board/level_progress.h"
#include "game/level_item.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace hexapop {

engine::OneInstance<LevelController> LevelController::Instance;

std::vector<int> LevelController::ReadLevel() {
    return LevelProgress::Read();
}

void LevelController::WriteLevel(const std::vector<int>& list) {
    LevelProgress::Write(list);
}

void LevelController::Awake() {
    Instance.Claim(this, "LevelController");
}

void LevelController::OnDestroy() {
    Instance.Release(this);
}

void LevelController::Start() {
    levels = ReadLevel();
    // Counts across pages without restarting: if the first page has 15 buttons, the second page
    // begins at k = 15, level 16.
    std::size_t k = 0;
    for (engine::GameObject* page : transform().children())
        for (engine::GameObject* button : page->transform().children()) {
            // A button beyond the end of the list gets -1, which locks it. A child without a
            // LevelItem still uses up an index.
            if (auto* item = button->GetComponent<LevelItem>())
                item->SetInfor(static_cast<int>(k), k < levels.size() ? levels[k] : -1);
            ++k;
        }
}

void LevelController::Update() {
    if (engine::Input::GetKeyDown("escape")) Back();
}

void LevelController::Back() {
    world().LoadScene("Home");
}

void LevelController::DumpState(nlohmann::json& out) const {
    nlohmann::json list = nlohmann::json::array();
    for (engine::GameObject* page : transform().children())
        for (engine::GameObject* button : page->transform().children()) {
            auto* item = button->GetComponent<LevelItem>();
            if (!item) continue;
            nlohmann::json e;
            e["name"] = button->name;
            auto* face = button->GetComponent<engine::UIImage>();
            e["face"] = face && face->sprite ? face->sprite->name : "";
            engine::Transform* label =
                button->transform().childCount() > 0 ? button->transform().GetChild(0) : nullptr;
            e["label"] = label && label->gameObject().activeSelf();
            auto* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
            e["text"] = text ? text->text : "";
            int stars = 0;
            // Counts the star objects switched on, not the list's entry, so the dump tells what
            // the button really shows; an empty handle adds 0.
            for (auto& s : item->Stars) stars += s && s->activeSelf() ? 1 : 0;
            e["stars"] = stars;
            e["_isOpen"] = item->_isOpen;
            list.push_back(std::move(e));
        }
    out["levels"] = std::move(list);
}

}  // namespace hexapop
