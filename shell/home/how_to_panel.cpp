/*
 * Shows and hides one page and keeps the scene's enabled 2D colliders switched off from Show to
 * Close. Show records each collider it disables in blocked_, and Close enables those same ones
 * again, so the two work as a pair. Close also stores the frame number and the seen flag, which
 * HoldsBackKey and Start read later.
 */
#include "shell/home/how_to_panel.h"

#include <nlohmann/json.hpp>

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/script.h"

namespace hexapop {

engine::OneInstance<HowToPanel> HowToPanel::Instance;

namespace {
bool g_showOnFirstStart = false;
}  // namespace

void HowToPanel::SetShowOnFirstStart(bool show) {
    g_showOnFirstStart = show;
}

bool HowToPanel::HoldsBackKey() {
    HowToPanel* h = Instance.get();
    // A close in frame 500 still holds the key in 500 and no longer in 501, so the order in which
    // components update within the frame does not matter. The initial -1 matches no frame.
    return h && (h->shown() || h->closedFrame_ == engine::Time::frameCount());
}

void HowToPanel::Awake() {
    Instance.Claim(this, "HowToPanel");
}

void HowToPanel::OnDestroy() {
    Instance.Release(this);
}

void HowToPanel::Start() {
    // Only the key's presence counts here, not its value.
    if (g_showOnFirstStart && !engine::PlayerPrefs::HasKey(SeenKey)) Show();
}

void HowToPanel::Update() {
    if (shown() && engine::Input::GetKeyDown("escape")) Close();
}

bool HowToPanel::shown() const {
    return panel && panel->activeSelf();
}

void HowToPanel::Show() {
    if (!panel || shown()) return;
    panel->SetActive(true);
    // The UI does not block collider presses: switch off the sprite buttons under the page.
    for (engine::GameObject* o : world().AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (auto* collider = dynamic_cast<engine::Collider2D*>(c.get());
                collider && collider->enabled()) {
                // Colliders that were already off never reach this list, so Close cannot switch
                // them on by mistake.
                collider->SetEnabled(false);
                blocked_.emplace_back(collider);
            }
    }
}

void HowToPanel::Close() {
    // Closing a hidden page must change nothing: otherwise `set howto false` would mark the how-to
    // as seen without showing it.
    if (!shown()) return;
    panel->SetActive(false);
    for (auto& collider : blocked_)
        if (engine::Collider2D* c = collider.get()) c->SetEnabled(true);
    blocked_.clear();
    closedFrame_ = engine::Time::frameCount();
    engine::PlayerPrefs::SetInt(SeenKey, 1);
}

void HowToPanel::DumpState(nlohmann::json& out) const {
    out["shown"] = shown();
    out["blocked"] = blocked_.size();
}

void RegisterHowToScriptCommands(engine::ScriptCommands& commands) {
    commands.RegisterSetting("howto",
                             {[](const std::string& v) -> std::optional<std::string> {
                                  // An empty optional accepts the value; a string is the message
                                  // that rejects it.
                                  if (v == "true" || v == "false") return std::nullopt;
                                  return "'" + v + "' is not true or false";
                              },
                              [](const std::string&, const std::string& v) {
                                  HowToPanel* h = HowToPanel::Instance.get();
                                  if (!h) {
                                      engine::Log::Warning("howto: no how-to on this screen");
                                      return;
                                  }
                                  if (v == "true") {
                                      h->Show();
                                  } else {
                                      h->Close();
                                  }
                              }});
}

}  // namespace hexapop
