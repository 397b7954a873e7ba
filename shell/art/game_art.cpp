#include "shell/art/game_art.h"

#include <string>
#include <utility>

#include "shell/art/ball_art.h"
#include "shell/art/icons.h"
#include "shell/art/ui_art.h"
#include "shell/art/world_art.h"

namespace hexapop {

std::map<std::string, SpriteArt> PaintGameArt(bool colourBlindSymbols) {
    using namespace art;
    namespace pal = art::palette;
    std::map<std::string, SpriteArt> sprites;
    auto world = [&](const std::string& name, engine::Image image, float pivotY = 0.5f) {
        sprites[name] = SpriteArt{std::move(image), kWorldPixelsPerUnit, 0.5f, pivotY};
    };
    auto ui = [&](const std::string& name, engine::Image image, float pixelsPerUnit = 1.0f) {
        sprites[name] = SpriteArt{std::move(image), pixelsPerUnit};
    };

    for (int id = 0; id < kBallColourCount; ++id)
        world("ball" + std::to_string(id), PaintBall(id, colourBlindSymbols));
    for (int m = 2; m <= 4; ++m) {
        world("bonus" + std::to_string(m), PaintBonusMarker(m));
        ui("badge_x" + std::to_string(m), PaintBadge(m));
    }
    world("effect_pop", PaintPopEffect());
    world("bird", PaintBird());
    world("dinosaur", PaintDinosaur());
    world("launcher", PaintLauncher(), kLauncherPivotY);
    world("launcher_base", PaintLauncherBase());
    world("top_edge", PaintTopEdge());
    world("line_danger", PaintDangerLine());
    world("btn_swap", PaintRoundButton(150, pal::kTeal, IconSwap));

    const char* backgrounds[] = {"bg_game", "bg_game2", "bg_home", "bg_level"};
    for (int i = 0; i < 4; ++i) ui(backgrounds[i], PaintBackground(i), 0.5f);

    ui("panel", PaintPanel(920, 1120));
    ui("popup", PaintPanel(920, 760));
    ui("title_gameover", PaintTitle("GAME OVER", pal::kRed));
    ui("title_levelcomplete", PaintTitle("LEVEL COMPLETE", pal::kGreen));
    ui("title_pause", PaintTitle("PAUSED", pal::kBlue));
    ui("top_bar", PaintTopBar());
    ui("btn_pause", PaintRoundButton(150, pal::kOrange, IconPause));
    ui("btn_menu", PaintRoundButton(220, pal::kBlue, IconHouse));
    ui("btn_restart", PaintRoundButton(220, pal::kOrange, IconRestart));
    ui("btn_resume", PaintRoundButton(220, pal::kGreen, IconPlay));
    ui("btn_next", PaintRoundButton(220, pal::kGreen, IconNext));
    ui("effect_timerush", PaintTimeRushRays());

    ui("level_open", PaintLevelFace(0));
    ui("level_locked", PaintLevelFace(1));
    ui("level_done", PaintLevelFace(2));
    ui("lock", PaintLock());
    ui("star_on", PaintStar(true));
    ui("star_off", PaintStar(false));

    ui("title_home", PaintLogo());
    ui("btn_arcade", PaintWideButton(780, 210, pal::kGreen, IconBubbles));
    ui("btn_timerush", PaintWideButton(780, 210, pal::kOrange, IconStopwatch));
    ui("btn_adventure", PaintWideButton(780, 210, pal::kPurple, IconFlag));
    ui("btn_sound_on", PaintRoundButton(170, pal::kBlue, IconSoundOn));
    ui("btn_sound_off", PaintRoundButton(170, pal::kSlate, IconSoundOff));
    ui("btn_rate", PaintRoundButton(170, pal::kGold, IconStar));
    ui("btn_giftcode", PaintRoundButton(170, pal::kPink, IconGift));
    ui("btn_settings", PaintRoundButton(170, pal::kTeal, IconGear));
    ui("btn_removeads", PaintRoundButton(170, pal::kRed, IconNoAds));
    ui("btn_share", PaintRoundButton(170, pal::kBlue, IconShare));
    ui("btn_more", PaintRoundButton(170, pal::kPurple, IconMore));
    const struct {
        const char* name;
        engine::Color colour;
        Icon icon;
    } difficulties[] = {{"btn_slow", pal::kGreen, IconSlow},
                        {"btn_fast", pal::kOrange, IconFast},
                        {"btn_dangerous", pal::kRed, IconDanger}};
    for (const auto& d : difficulties) {
        ui(d.name, PaintWideButton(700, 180, d.colour, d.icon));
        ui(std::string(d.name) + "_pressed", PaintWideButton(700, 180, d.colour, d.icon, true));
    }
    ui("btn_back", PaintRoundButton(170, pal::kBlue, IconBack));
    ui("btn_close", PaintRoundButton(150, pal::kRed, IconClose));
    ui("btn_wide", PaintWideButton(520, 170, pal::kGreen, nullptr));
    ui("input_field", PaintInputField());
    return sprites;
}

}  // namespace hexapop
