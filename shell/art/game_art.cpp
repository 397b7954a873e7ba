#include "shell/art/game_art.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "shell/art/ball_art.h"
#include "shell/art/icons.h"
#include "shell/art/ui_art.h"
#include "shell/art/world_art.h"

namespace hexapop {

namespace {

using Painter = std::function<SpriteArt(bool colourBlindSymbols)>;

// Every sprite's painter by name, so that one sprite can be painted without the others.
const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = [] {
        using namespace art;
        namespace pal = art::palette;
        std::map<std::string, Painter> p;
        auto world = [&](const std::string& name, std::function<engine::Image()> paint,
                         float pivotY = 0.5f) {
            p[name] = [paint, pivotY](bool) {
                return SpriteArt{paint(), kWorldPixelsPerUnit, 0.5f, pivotY};
            };
        };
        auto ui = [&](const std::string& name, std::function<engine::Image()> paint,
                      float pixelsPerUnit = 1.0f) {
            p[name] = [paint, pixelsPerUnit](bool) { return SpriteArt{paint(), pixelsPerUnit}; };
        };

        for (int id = 0; id < kBallColourCount; ++id)
            p["ball" + std::to_string(id)] = [id](bool symbols) {
                return SpriteArt{PaintBall(id, symbols), kWorldPixelsPerUnit, 0.5f, 0.5f};
            };
        for (int m = 2; m <= 4; ++m) {
            world("bonus" + std::to_string(m), [m] { return PaintBonusMarker(m); });
            // Badges show beside the launcher in the world, half a unit across.
            p["badge_x" + std::to_string(m)] = [m](bool) {
                engine::Image badge = PaintBadge(m);
                float ppu = static_cast<float>(badge.width) / kBadgeWorldSize;
                return SpriteArt{std::move(badge), ppu};
            };
        }
        world("effect_pop", PaintPopEffect);
        world("bird", PaintBird);
        world("dinosaur", PaintDinosaur);
        world("launcher", PaintLauncher, kLauncherPivotY);
        world("launcher_base", PaintLauncherBase);
        world("top_edge", PaintTopEdge);
        world("line_danger", PaintDangerLine);
        world("btn_swap", [] { return PaintRoundButton(150, pal::kTeal, IconSwap); });
        world("aim_dot", PaintAimDot);
        world("wall_line", PaintWallLine);

        const char* backgrounds[] = {"bg_game", "bg_game2", "bg_home", "bg_level"};
        for (int i = 0; i < 4; ++i)
            ui(
                backgrounds[i], [i] { return PaintBackground(i); }, 0.5f);

        ui("panel", [] { return PaintPanel(920, 1120); });
        ui("popup", [] { return PaintPanel(920, 760); });
        ui("title_gameover", [] { return PaintTitle("GAME OVER", pal::kRed); });
        ui("title_levelcomplete", [] { return PaintTitle("LEVEL COMPLETE", pal::kGreen); });
        ui("title_pause", [] { return PaintTitle("PAUSED", pal::kBlue); });
        ui("top_bar", PaintTopBar);
        ui("btn_pause", [] { return PaintRoundButton(150, pal::kOrange, IconPause); });
        ui("btn_menu", [] { return PaintRoundButton(220, pal::kBlue, IconHouse); });
        ui("btn_restart", [] { return PaintRoundButton(220, pal::kOrange, IconRestart); });
        ui("btn_resume", [] { return PaintRoundButton(220, pal::kGreen, IconPlay); });
        ui("btn_next", [] { return PaintRoundButton(220, pal::kGreen, IconNext); });
        ui("effect_timerush", PaintTimeRushRays);

        ui("level_open", [] { return PaintLevelFace(0); });
        ui("level_locked", [] { return PaintLevelFace(1); });
        ui("level_done", [] { return PaintLevelFace(2); });
        ui("lock", PaintLock);
        ui("star_on", [] { return PaintStar(true); });
        ui("star_off", [] { return PaintStar(false); });
        ui("page_dot", PaintPageDot);

        ui("title_home", PaintLogo);
        ui("btn_arcade", [] { return PaintWideButton(780, 210, pal::kGreen, IconBubbles); });
        ui("btn_timerush", [] { return PaintWideButton(780, 210, pal::kOrange, IconStopwatch); });
        ui("btn_adventure", [] { return PaintWideButton(780, 210, pal::kPurple, IconFlag); });
        const struct {
            const char* name;
            engine::Color colour;
            Icon icon;
        } rounds[] = {{"btn_sound_on", pal::kBlue, IconSoundOn},
                      {"btn_sound_off", pal::kSlate, IconSoundOff},
                      {"btn_rate", pal::kGold, IconStar},
                      {"btn_giftcode", pal::kPink, IconGift},
                      {"btn_settings", pal::kTeal, IconGear},
                      {"btn_removeads", pal::kRed, IconNoAds},
                      {"btn_share", pal::kBlue, IconShare},
                      {"btn_more", pal::kPurple, IconMore},
                      {"btn_back", pal::kBlue, IconBack},
                      {"btn_help", pal::kGreen, IconHelp},
                      {"btn_aim_on", pal::kTeal, IconAimOn},
                      {"btn_aim_off", pal::kSlate, IconAimOff},
                      {"btn_symbols_on", pal::kPurple, IconSymbolsOn},
                      {"btn_symbols_off", pal::kSlate, IconSymbolsOff}};
        for (const auto& r : rounds)
            ui(r.name, [r] { return PaintRoundButton(170, r.colour, r.icon); });
        const struct {
            const char* name;
            engine::Color colour;
            Icon icon;
        } difficulties[] = {{"btn_slow", pal::kGreen, IconSlow},
                            {"btn_fast", pal::kOrange, IconFast},
                            {"btn_dangerous", pal::kRed, IconDanger}};
        for (const auto& d : difficulties) {
            ui(d.name, [d] { return PaintWideButton(700, 180, d.colour, d.icon); });
            ui(std::string(d.name) + "_pressed",
               [d] { return PaintWideButton(700, 180, d.colour, d.icon, true); });
        }
        ui("btn_close", [] { return PaintRoundButton(150, pal::kRed, IconClose); });
        ui("btn_wide", [] { return PaintWideButton(520, 170, pal::kGreen, nullptr); });
        ui("input_field", PaintInputField);
        return p;
    }();
    return painters;
}

}  // namespace

std::optional<SpriteArt> PaintGameSprite(const std::string& name, bool colourBlindSymbols) {
    const auto& painters = Painters();
    auto it = painters.find(name);
    if (it == painters.end()) return std::nullopt;
    return it->second(colourBlindSymbols);
}

std::map<std::string, SpriteArt> PaintGameArt(bool colourBlindSymbols) {
    std::map<std::string, SpriteArt> sprites;
    for (const auto& [name, paint] : Painters()) sprites.emplace(name, paint(colourBlindSymbols));
    return sprites;
}

}  // namespace hexapop
