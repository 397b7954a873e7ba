/*
 * Assembles two menu scenes out of world-space sprites: the sprite home screen with its hidden
 * settings popup, and the difficulty choice for the time rush mode. Both builders go the same way:
 * fitted camera, music, backdrop, title, then buttons driven by small local tables. A button gets
 * its behaviour from an action component, whose btnName value tells the shared component class
 * which button it sits on. The builders wire those components and the draw order and then return.
 */
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"
#include "shell/fitting/keep_in_view.h"
#include "shell/fitting/screen_camera_scaler.h"
#include "shell/fitting/screen_fitting.h"
#include "shell/home/actiom_popup_setting.h"
#include "shell/home/action_time_rush.h"
#include "shell/home/home_action.h"
#include "shell/home/how_to_button.h"
#include "shell/scenes/home_scene.h"
#include "shell/scenes/how_to_ui.h"
#include "shell/scenes/scene_kit.h"
#include "shell/startup/scene_reveal.h"

namespace hexapop {
namespace {

// Draw order of the sprite menus.
constexpr int kBackdrop = -10, kButtons = 5, kPopup = 20, kPopupButtons = 22;

// Both menus share this one backdrop object; its order of -10 keeps it behind the buttons at 5 and
// the popup pieces from 20 up.
void AddBackdrop(engine::World& world, const char* sprite) {
    // Painted for 9:16; enlarged so that 9:21 and 3:4 are covered too.
    engine::GameObject* bg =
        CreateSpriteObject(world, nullptr, "Background", MenuSprite(sprite), {0, 0}, kBackdrop);
    // Measured against 9:16, a 9:21 screen is 21/16 = 1.31 times as tall at equal width, and a 3:4
    // screen 0.75/0.5625 = 1.33 times as wide at equal height. A factor of 1.4 exceeds both; a
    // smaller one must stay above 1.33.
    bg->transform().localScale = {1.4f, 1.4f, 1};
}

// Returns the camera so that the home builder can attach SceneReveal to it; the difficulty scene
// ignores the result.
engine::GameObject* CreateMenuCamera(engine::World& world) {
    engine::GameObject* cam = CreateMainCamera(world);
    AttachMenuCameraFitting(*cam)->log = true;
    return cam;
}

}  // namespace

// Creation order matters here: the settings button comes before the popup it opens, so its link to
// the popup is filled in near the end, once both exist.
void BuildSpriteHomeScene(engine::World& world) {
    engine::GameObject* cam = CreateMenuCamera(world);
    AddSceneMusic(world, "music_menu");
    // No controller of this front end reveals the screen after the boot fade: this does.
    cam->AddComponent<SceneReveal>();
    AddBackdrop(world, "bg_home");
    CreateSpriteObject(world, nullptr, "Logo", MenuSprite("title_home"), {0, 3.6f}, kButtons);

    // The settings button first: its back-key check runs before the popup's, so Escape on an
    // open popup closes it and leaves the game running.
    engine::GameObject* setting = CreateSpriteButton(
        world, nullptr, "btn_setting", MenuSprite("btn_settings"), {2.5f, -4.4f}, kButtons);
    // This button sits near a corner, 2.5 * 150 = 375 reference pixels right of the centre, so it
    // gets KeepInView; the centred mode buttons do without.
    setting->AddComponent<KeepInView>();
    auto* settingAction = setting->AddComponent<HomeAction>();
    settingAction->btnName = actionName::btnSetting;

    struct ModeButton {
        const char* name;
        const char* sprite;
        const char* label;
        actionName action;
        float y;
    };
    // One row per game mode, spaced 1.6 units apart (1.0, -0.6, -2.2). A new mode needs a row here
    // and a matching actionName value.
    for (const ModeButton& m :
         {ModeButton{"btArcade", "btn_arcade", "ARCADE", actionName::btArcade, 1.0f},
          ModeButton{"btnTimerRush", "btn_timerush", "TIME RUSH", actionName::btnTimerRush, -0.6f},
          ModeButton{"btnAdventure", "btn_adventure", "ADVENTURE", actionName::btnAdventure,
                     -2.2f}}) {
        engine::GameObject* b = CreateSpriteButton(world, nullptr, m.name, MenuSprite(m.sprite),
                                                   {0, m.y}, kButtons, m.label);
        // Only the mode buttons carry this tag; the settings button is left untagged although it
        // uses the same HomeAction component.
        b->tag = "btnHome";
        b->AddComponent<HomeAction>()->btnName = m.action;
    }

    // Body, title and buttons are children of this object, so switching it on or off shows or
    // hides the popup as a whole.
    engine::GameObject* popup = world.CreateObject("popupSetting");
    popup->tag = "popupSetting";
    CreateSpriteObject(world, popup, "PopupBody", MenuSprite("popup"), {0, 0}, kPopup);
    // kPopup + 1 = 21 puts the title between the body at 20 and the popup's buttons at 22.
    CreateSpriteObject(world, popup, "Title", LabelSprite("SETTINGS", 72), {0, 1.75f}, kPopup + 1);
    struct PopupButton {
        const char* name;
        const char* sprite;
        btnNameSetting action;
        engine::Vec2 at;
    };
    // Two rows at y 0.4 and -1.2 with columns 1.2 apart, and the close button in the upper right
    // corner, mirrored by the help button in the upper left.
    for (const PopupButton& p :
         {PopupButton{"btnSound", "btn_sound_on", btnNameSetting::btnSound, {-1.8f, 0.4f}},
          PopupButton{"btnShare", "btn_share", btnNameSetting::btnShare, {-0.6f, 0.4f}},
          PopupButton{"btnRate", "btn_rate", btnNameSetting::btnRate, {0.6f, 0.4f}},
          PopupButton{"btnMore", "btn_more", btnNameSetting::btnMore, {1.8f, 0.4f}},
          PopupButton{"btnAimGuide", "btn_aim_on", btnNameSetting::btnAimGuide, {-1.2f, -1.2f}},
          PopupButton{"back", "btn_back", btnNameSetting::back, {0, -1.2f}},
          PopupButton{"btnSymbols", "btn_symbols_off", btnNameSetting::btnSymbols, {1.2f, -1.2f}},
          PopupButton{"btnExit", "btn_close", btnNameSetting::btnExit, {2.6f, 2.1f}}}) {
        engine::GameObject* b =
            CreateSpriteButton(world, popup, p.name, MenuSprite(p.sprite), p.at, kPopupButtons);
        auto* action = b->AddComponent<ActiomPopupSetting>();
        action->btnName = p.action;
        // The aim guide and symbols buttons receive a picture for each state. The sprite in the
        // table is only the one they are created with.
        if (p.action == btnNameSetting::btnAimGuide) {
            action->spriteOn = MenuSprite("btn_aim_on");
            action->spriteOff = MenuSprite("btn_aim_off");
        } else if (p.action == btnNameSetting::btnSymbols) {
            action->spriteOn = MenuSprite("btn_symbols_on");
            action->spriteOff = MenuSprite("btn_symbols_off");
        }
    }
    CreateSpriteButton(world, popup, "btnHowTo", MenuSprite("btn_help"), {-2.6f, 2.1f},
                       kPopupButtons)
        ->AddComponent<HowToButton>();
    // The popup did not exist when the settings button was made, so the pointer is set now.
    settingAction->popupSetting = popup;
    // Done after the last child is attached, so the scene starts with the finished popup hidden.
    popup->SetActive(false);
    // The how-to panel is canvas UI while the rest of this scene is sprites, so it gets a canvas
    // of its own.
    BuildHowTo(world, &engine::CreateCanvas(world, "HowToCanvas")->gameObject());
}

// Shares camera, music and backdrop with the home scene, but its buttons carry ActionTimeRush
// instead of HomeAction.
void BuildSelectLevelScene(engine::World& world) {
    CreateMenuCamera(world);
    AddSceneMusic(world, "music_menu");
    AddBackdrop(world, "bg_home");
    CreateSpriteObject(world, nullptr, "Title", LabelSprite("TIME RUSH", 96), {0, 3.4f}, kButtons);
    struct Difficulty {
        const char* name;
        const char* sprite;
        const char* label;
        actionTimeRush action;
        float y;
    };
    for (const Difficulty& d :
         {Difficulty{"btnSlow", "btn_slow", "SLOW", actionTimeRush::btnSlow, 1.5f},
          Difficulty{"btnFast", "btn_fast", "FAST", actionTimeRush::btnFast, 0.0f},
          Difficulty{"btnDangeruos", "btn_dangerous", "DANGEROUS", actionTimeRush::btnDangeruos,
                     -1.5f}}) {
        // Held in a variable because the same picture serves as the button's first look and as
        // btnClick1.
        engine::SpriteRef up = MenuSprite(d.sprite);
        engine::GameObject* b =
            CreateSpriteButton(world, nullptr, d.name, up, {0, d.y}, kButtons, d.label);
        auto* a = b->AddComponent<ActionTimeRush>();
        a->btnName = d.action;
        a->btnClick1 = up;
        // The pressed picture is found by name: "btn_slow" becomes "btn_slow_pressed". A new
        // difficulty therefore needs both sprites.
        a->btnClick2 = MenuSprite(std::string(d.sprite) + "_pressed");
    }
    // Mirrors the home screen's settings button: same height, x = -2.5 instead of 2.5.
    engine::GameObject* back = CreateSpriteButton(world, nullptr, "btnBack", MenuSprite("btn_back"),
                                                  {-2.5f, -4.4f}, kButtons);
    back->AddComponent<KeepInView>();
    back->AddComponent<ActionTimeRush>()->btnName = actionTimeRush::btnBack;
}

}  // namespace hexapop
