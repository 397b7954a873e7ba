/*
 * Turns a sprite name into a painted picture with its size and pivot. One table pairs each name
 * with a small function that calls a drawing routine with its sizes, colours and icon, then wraps
 * the image as a SpriteArt. PaintGameSprite runs one entry and PaintGameArt the whole table, both
 * handing the symbol flag and the scale straight through. The table is built on the first request
 * and stays as it is; the images are not kept here.
 */
#include "shell/art/game_art.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/gfx/pixel_memory.h"
#include "shell/art/art_kit.h"
#include "shell/art/ball_art.h"
#include "shell/art/icons.h"
#include "shell/art/ui_art.h"
#include "shell/art/world_art.h"

namespace hexapop {

namespace {

using Painter = std::function<SpriteArt(bool colourBlindSymbols, float scale)>;

// Every sprite's painter by name, so that one sprite can be painted without the others.
const std::map<std::string, Painter>& Painters() {
    // Built once, on the first call; C++ guards this initialisation if two threads arrive
    // together. The keys must match kGameArtNames: GameSprite logs an error for a listed name that
    // has no entry here, and PrepareArtAhead skips an entry that is not listed.
    static const std::map<std::string, Painter> painters = [] {
        using namespace art;
        namespace pal = art::palette;
        std::map<std::string, Painter> p;
        // The helpers hold p by reference because they run only inside this initialiser. The
        // painters they store outlive it, so those must capture by value. Registering a name twice
        // would replace the earlier painter.
        auto world = [&](const std::string& name, std::function<engine::Image(float)> paint,
                         float pivotY = 0.5f) {
            p[name] = [paint, pivotY](bool, float scale) {
                return SpriteArt{paint(scale), kWorldPixelsPerUnit * scale, 0.5f, pivotY};
            };
        };
        auto ui = [&](const std::string& name, std::function<engine::Image(float)> paint,
                      float pixelsPerUnit = 1.0f) {
            p[name] = [paint, pixelsPerUnit](bool, float scale) {
                return SpriteArt{paint(scale), pixelsPerUnit * scale};
            };
        };

        // Only these painters use the symbol flag. SetColourBlindSymbols depends on that: it drops
        // just the cached sprites whose names begin with "ball", so any other sprite using the
        // flag would keep its old picture.
        for (int id = 0; id < kBallColourCount; ++id)
            p["ball" + std::to_string(id)] = [id](bool symbols, float scale) {
                return SpriteArt{PaintBall(id, symbols, scale), kWorldPixelsPerUnit * scale, 0.5f,
                                 0.5f};
            };
        for (int m = 2; m <= 4; ++m) {
            world("bonus" + std::to_string(m), [m](float s) { return PaintBonusMarker(m, s); });
            // Badges show beside the launcher in the world, half a unit across.
            p["badge_x" + std::to_string(m)] = [m](bool, float scale) {
                engine::Image badge = PaintBadge(m, scale);
                // Derived from the painted width, so the badge spans kBadgeWorldSize at any scale:
                // a width of 100 pixels gives 200 per unit. It must be read before the image is
                // moved from below.
                float ppu = static_cast<float>(badge.width) / kBadgeWorldSize;
                return SpriteArt{std::move(badge), ppu};
            };
        }
        world("effect_pop", PaintPopEffect);
        world("bird", PaintBird);
        world("dinosaur", PaintDinosaur);
        // The pivot is a fraction of the height from the top, so it needs no scaling; ToSprite
        // later flips it to count from the bottom.
        world("launcher", PaintLauncher, kLauncherPivotY);
        world("launcher_base", PaintLauncherBase);
        world("top_edge", PaintTopEdge);
        world("line_danger", PaintDangerLine);
        // A button, but registered with world, so it is measured like the balls: 150 pixels at
        // about 249 per unit span 0.6 world units.
        world("btn_swap", [](float s) { return PaintRoundButton(150, pal::kTeal, IconSwap, s); });
        world("aim_dot", PaintAimDot);
        world("wall_line", PaintWallLine);

        const char* backgrounds[] = {"bg_game", "bg_game2", "bg_home", "bg_level"};
        // The index picks both the name and the picture, so the order of the list matters. At
        // scale 0.5 a background gets 0.5 * 0.5 = 0.25 pixels per unit, which ToSprite divides by
        // the scale to reach 0.5 again.
        for (int i = 0; i < 4; ++i)
            ui(
                backgrounds[i], [i](float s) { return PaintBackground(i, s); }, 0.5f);

        ui("panel", [](float s) { return PaintPanel(920, 1120, s); });
        ui("popup", [](float s) { return PaintPanel(920, 760, s); });
        ui("title_gameover", [](float s) { return PaintTitle("GAME OVER", pal::kRed, s); });
        ui("title_levelcomplete",
           [](float s) { return PaintTitle("LEVEL COMPLETE", pal::kGreen, s); });
        ui("title_pause", [](float s) { return PaintTitle("PAUSED", pal::kBlue, s); });
        ui("top_bar", PaintTopBar);
        ui("btn_pause", [](float s) { return PaintRoundButton(150, pal::kOrange, IconPause, s); });
        ui("btn_menu", [](float s) { return PaintRoundButton(220, pal::kBlue, IconHouse, s); });
        ui("btn_restart",
           [](float s) { return PaintRoundButton(220, pal::kOrange, IconRestart, s); });
        ui("btn_resume", [](float s) { return PaintRoundButton(220, pal::kGreen, IconPlay, s); });
        ui("btn_next", [](float s) { return PaintRoundButton(220, pal::kGreen, IconNext, s); });
        ui("effect_timerush", PaintTimeRushRays);

        ui("level_open", [](float s) { return PaintLevelFace(0, s); });
        ui("level_locked", [](float s) { return PaintLevelFace(1, s); });
        ui("level_done", [](float s) { return PaintLevelFace(2, s); });
        ui("lock", PaintLock);
        ui("star_on", [](float s) { return PaintStar(true, s); });
        ui("star_off", [](float s) { return PaintStar(false, s); });
        ui("page_dot", PaintPageDot);

        ui("title_home", PaintLogo);
        ui("btn_arcade",
           [](float s) { return PaintWideButton(780, 210, pal::kGreen, IconBubbles, false, s); });
        ui("btn_timerush", [](float s) {
            return PaintWideButton(780, 210, pal::kOrange, IconStopwatch, false, s);
        });
        ui("btn_adventure",
           [](float s) { return PaintWideButton(780, 210, pal::kPurple, IconFlag, false, s); });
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
        // Each painter copies its row, since the array is gone once the table is built.
        for (const auto& r : rounds)
            ui(r.name, [r](float s) { return PaintRoundButton(170, r.colour, r.icon, s); });
        const struct {
            const char* name;
            engine::Color colour;
            Icon icon;
        } difficulties[] = {{"btn_slow", pal::kGreen, IconSlow},
                            {"btn_fast", pal::kOrange, IconFast},
                            {"btn_dangerous", pal::kRed, IconDanger}};
        for (const auto& d : difficulties) {
            ui(d.name,
               [d](float s) { return PaintWideButton(700, 180, d.colour, d.icon, false, s); });
            ui(std::string(d.name) + "_pressed",
               [d](float s) { return PaintWideButton(700, 180, d.colour, d.icon, true, s); });
        }
        ui("btn_close", [](float s) { return PaintRoundButton(150, pal::kRed, IconClose, s); });
        ui("btn_wide",
           [](float s) { return PaintWideButton(520, 170, pal::kGreen, nullptr, false, s); });
        ui("input_field", PaintInputField);
        return p;
    }();
    return painters;
}

}  // namespace

std::optional<SpriteArt> PaintGameSprite(const std::string& name, bool colourBlindSymbols,
                                         float scale) {
    const auto& painters = Painters();
    auto it = painters.find(name);
    if (it == painters.end()) return std::nullopt;
    // Neither object is passed to the painter; they only have to be alive while it runs. They come
    // after the look-up, so an unknown name returns without creating them.
    engine::PixelReuse reuse;
    art::SharedPieces pieces;
    return it->second(colourBlindSymbols, scale);
}

std::map<std::string, SpriteArt> PaintGameArt(bool colourBlindSymbols, float scale) {
    std::map<std::string, SpriteArt> sprites;
    engine::PixelReuse reuse;  // the layers of one sprite serve the next
    art::SharedPieces pieces;  // and sprites share what they have in common
    // Runs in the map's name order, so "ball10" comes before "ball2", not in the order of
    // kGameArtNames.
    for (const auto& [name, paint] : Painters())
        sprites.emplace(name, paint(colourBlindSymbols, scale));
    return sprites;
}

}  // namespace hexapop
