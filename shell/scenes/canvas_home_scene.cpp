/*
 * Builds the home screen in one pass: camera and music, then the canvas with its layout and
 * panels, and last the references that HomeController works with. The controller is added early
 * because the button callbacks capture its pointer, and its fields are filled late because they
 * refer to buttons and panels that must exist first. A click runs from its button through a lambda
 * to HomeController, SelectLevelControler or HowToPanel. Creation order also matters for drawing,
 * since later children of the canvas lie over earlier ones.
 */
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_image.h"
#include "shell/art/game_assets.h"
#include "shell/fitting/camera_size.h"
#include "shell/fitting/screen_fitting.h"
#include "shell/fitting/setting_camera.h"
#include "shell/giftcode/panel_gift_code.h"
#include "shell/home/home_controller.h"
#include "shell/home/how_to_panel.h"
#include "shell/home/select_level_controler.h"
#include "shell/scenes/gift_code_ui.h"
#include "shell/scenes/home_scene.h"
#include "shell/scenes/how_to_ui.h"
#include "shell/scenes/scene_kit.h"

namespace hexapop {
namespace {

// The Time Rush difficulty panel: a dim layer whose first child (the part that scales in) holds
// the fitted panel body.
engine::GameObject* BuildTimeRushPanel(engine::World& world, engine::GameObject* canvas,
                                       HomeController* home) {
    engine::GameObject* panel = CreateDimLayer(world, canvas, "objTimeRush");
    // The chooser sits on the panel itself, not on the canvas, so it is switched on and off
    // together with the difficulty choice, its back-key check included.
    auto* choice = panel->AddComponent<SelectLevelControler>();
    // This must stay the first object created under the panel, because the first child is the one
    // that scales in. The fitted root goes one level below it, which keeps the animated object
    // apart from the fitted one.
    engine::GameObject* grow = world.CreateObject("TimeRushPanel", panel);
    grow->AddComponent<engine::RectTransform>()->SetAnchor(engine::Anchor::Stretch);
    engine::GameObject* fit = CreateFitRoot(world, grow, "TimeRushFit", false);
    engine::UIImage* body = engine::CreateImage(world, fit, "TimeRushBody", GameSprite("popup"),
                                                engine::Anchor::Center, {0, 0}, {920, 900});
    engine::GameObject* b = &body->gameObject();
    engine::Text* title = engine::CreateText(world, b, "Title", "TIME RUSH", 64,
                                             engine::Anchor::Top, {0, -80}, {600, 100});
    title->outline = true;
    // The title is only a label, so it is kept from catching presses.
    title->raycastTarget = false;
    CreateTargetButton(world, b, "BtnSlowOnClick", "btn_slow", "SLOW", {0, 150},
                       [choice] { choice->BtnSlowOnClick(); });
    CreateTargetButton(world, b, "BtnFastOnClick", "btn_fast", "FAST", {0, -50},
                       [choice] { choice->BtnFastOnClick(); });
    CreateTargetButton(world, b, "BtnDangeruosOnClick", "btn_dangerous", "DANGEROUS", {0, -250},
                       [choice] { choice->BtnDangeruosOnClick(); });
    // Back and close sit 380 either side of the middle, 80 inside the body's half width of 460.
    // They go to different components: back to the chooser, which loads the home scene again, and
    // close to the home controller.
    CreateTargetButton(world, b, "BtnBackOnClick", "btn_back", "", {-380, 370},
                       [choice] { choice->BtnBackOnClick(); });
    CreateTargetButton(world, b, "BtnExitOnClick", "btn_close", "", {380, 370},
                       [home] { home->BtnExitOnClick(); });
    // Hidden only once its whole tree is built, so the home screen begins with the choice closed.
    panel->SetActive(false);
    return panel;
}

}  // namespace

void BuildCanvasHomeScene(engine::World& world) {
    // The world shows only the backdrop colour behind the canvas.
    engine::GameObject* cam = CreateMainCamera(world);
    AddSceneMusic(world, "music_menu");
    // The leading :: is needed to name the type at global scope, as CameraSize is not looked up in
    // hexapop here.
    cam->AddComponent<::CameraSize>();
    cam->AddComponent<SettingCamera>();

    engine::Canvas* canvas = engine::CreateCanvas(world, "HomeCanvas");
    engine::GameObject* c = &canvas->gameObject();
    auto* home = c->AddComponent<HomeController>();
    // Created before every other child of the canvas so that it is drawn behind them all.
    engine::UIImage* bg = engine::CreateImage(world, c, "Background", GameSprite("bg_home"),
                                              engine::Anchor::Stretch, {0, 0}, {0, 0});
    bg->raycastTarget = false;

    engine::GameObject* layout = CreateFitRoot(world, c, "HomeLayout", true);
    // Menu content keeps inside 900 of the 1080 reference pixels, the logo too (its art is wider).
    engine::SpriteRef logoArt = GameSprite("title_home");
    // The 3:1 shape, 900 by 300, is the fallback that stays when the art is missing or has no
    // width.
    engine::Vec2 logoSize{kMenuContentWidth, kMenuContentWidth / 3};
    // Keeps the art's own proportions at the fixed width: a 1200 by 600 picture is shown 900 by
    // 450. The width test also prevents a division by zero.
    if (logoArt && logoArt->width > 0)
        logoSize.y = kMenuContentWidth * float(logoArt->height) / float(logoArt->width);
    engine::UIImage* logo = engine::CreateImage(world, layout, "Logo", logoArt,
                                                engine::Anchor::Center, {0, 560}, logoSize);
    logo->raycastTarget = false;
    CreateTargetButton(world, layout, "BtnArcadeOnClick", "btn_arcade", "ARCADE", {0, 120},
                       [home] { home->BtnArcadeOnClick(); });
    CreateTargetButton(world, layout, "BtnTimeRushOnClick", "btn_timerush", "TIME RUSH", {0, -130},
                       [home] { home->BtnTimeRushOnClick(); });
    CreateTargetButton(world, layout, "BtnAdventureOnClick", "btn_adventure", "ADVENTURE",
                       {0, -380}, [home] { home->BtnAdventureOnClick(); });
    // The bottom row: the switches (sound, aim guide, ball symbols), then rating and gift codes.
    engine::Button* sound = CreateTargetButton(world, layout, "BtnSoundOnClick", "btn_sound_on", "",
                                               {-340, -700}, [home] { home->BtnSoundOnClick(); });
    // The row's five buttons stand 170 apart, from -340 to 340, which keeps their centres inside
    // the content's half width of 450.
    engine::Button* aim = CreateTargetButton(world, layout, "BtnAimGuideOnClick", "btn_aim_on", "",
                                             {-170, -700}, [home] { home->BtnAimGuideOnClick(); });
    // Begins with its off picture, whereas sound and aim guide begin with their on pictures. The
    // controller receives both pictures of each switch below.
    engine::Button* symbols =
        CreateTargetButton(world, layout, "BtnSymbolsOnClick", "btn_symbols_off", "", {0, -700},
                           [home] { home->BtnSymbolsOnClick(); });
    CreateTargetButton(world, layout, "BtnRateGame", "btn_rate", "", {170, -700},
                       [home] { home->BtnRateGame(); });
    CreateTargetButton(world, layout, "BtnGiftCodeOnClick", "btn_giftcode", "", {340, -700},
                       [home] { home->BtnGiftCodeOnClick(); });
    // "More games" has nothing behind it (its click target does nothing), so it is not shown.
    engine::Button* removeAds =
        CreateTargetButton(world, layout, "BtnRemoveAds", "btn_removeads", "", {380, 820}, [] {});

    // The panels are parented to the canvas after the layout, so an open one covers the menu
    // buttons.
    home->objTimeRush = BuildTimeRushPanel(world, c, home);
    HowToPanel* howTo = BuildHowTo(world, c);
    // This button is created after the panels but parented to the layout, so it still lies under
    // them when one is open.
    CreateTargetButton(world, layout, "BtnHowToOnClick", "btn_help", "", {-380, 820},
                       [howTo] { howTo->Show(); });
    home->panelGiftCode = &BuildGiftCodePanels(world, c)->gameObject();
    // The controller needs the picture rather than the button, so the image is looked up on the
    // button's own object; the other two switches are handled the same way.
    home->BtnSound = sound->gameObject().GetComponent<engine::UIImage>();
    home->SoundOn = GameSprite("btn_sound_on");
    home->SoundOff = GameSprite("btn_sound_off");
    home->BtnAimGuide = aim->gameObject().GetComponent<engine::UIImage>();
    home->AimGuideOn = GameSprite("btn_aim_on");
    home->AimGuideOff = GameSprite("btn_aim_off");
    home->BtnSymbols = symbols->gameObject().GetComponent<engine::UIImage>();
    home->SymbolsOn = GameSprite("btn_symbols_on");
    home->SymbolsOff = GameSprite("btn_symbols_off");
    home->removeAds = &removeAds->gameObject();
}

}  // namespace hexapop
