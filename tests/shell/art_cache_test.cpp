// Art at the window's scale and kept between runs in the user's cache folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/art/art_disk_cache.h"
#include "shell/art/game_art.h"
#include "shell/art/game_assets.h"

namespace hexapop {
namespace {

namespace fs = std::filesystem;

TEST(ArtScale, SpritesKeepTheirNominalSizeWithFewerPixels) {
    SetArtScale(0.5f);
    engine::SpriteRef half = GameSprite("ball0");
    SetArtScale(1.0f);
    engine::SpriteRef whole = GameSprite("ball0");
    ASSERT_TRUE(half && whole);
    EXPECT_EQ(half->width, whole->width);
    EXPECT_EQ(half->pixelsPerUnit, whole->pixelsPerUnit);
    EXPECT_EQ(whole->image->width, kBallPixels);
    EXPECT_EQ(half->image->width, kBallPixels / 2);
}

// Sprites painted one by one as the game asks for them share their common pieces (button
// bodies, ball shapes) as a whole set does, and come out the same as the set's.
TEST(ArtScale, SpritesPaintedOneByOneMatchTheWholeSet) {
    SetArtScale(0.25f);
    const auto set = PaintGameArt(false, 0.25f);
    for (const char* name : {"btn_back", "ball3", "btn_share", "ball7", "btn_rate", "btn_sound_on",
                             "btn_arcade", "btn_timerush", "bg_game", "bg_level", "title_pause"}) {
        engine::SpriteRef sprite = GameSprite(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->image->argb, set.at(name).image.argb) << name;
    }
    SetArtScale(1.0f);
}

// Painted on a worker while the window opens, the sprites are the pictures painted in place:
// those asked for first, one asked for ahead of its turn, the rest; switching the colour-blind
// symbols on waits for the worker and repaints the balls with them.
TEST(ArtScale, SpritesPaintedAheadOnAWorkerAreTheOnesPaintedInPlace) {
    SetArtScale(0.25f);
    PrepareArtAhead({"btn_arcade", "bg_home"});
    for (const char* name :
         {"ball3", "bg_home", "btn_arcade", "launcher", "title_home", "input_field", "bg_game"}) {
        engine::SpriteRef sprite = GameSprite(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->image->argb, PaintGameSprite(name, false, 0.25f)->image.argb) << name;
    }
    EXPECT_FALSE(GameSprite("no such sprite"));
    SetColourBlindSymbols(true);
    EXPECT_EQ(GameSprite("ball3")->image->argb, PaintGameSprite("ball3", true, 0.25f)->image.argb);
    EXPECT_EQ(GameSprite("btn_rate")->image->argb,
              PaintGameSprite("btn_rate", false, 0.25f)->image.argb);
    SetColourBlindSymbols(false);
    SetArtScale(1.0f);
}

TEST(ArtDiskCache, KeepsArtPerVersionAndScaleAndRepaintsBrokenFiles) {
    fs::path root = fs::path(testing::TempDir()) / "hexapop-art-cache-test";
    fs::remove_all(root);
    SpriteArt art{engine::MakeImage(3, 2, {0.2f, 0.4f, 0.6f, 1}), 250.0f, 0.5f, 0.25f};
    ArtDiskCache cache(root, 0.5f, false);
    EXPECT_FALSE(cache.Load("ball0"));
    cache.Store("ball0", art);
    auto back = cache.Load("ball0");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->image.argb, art.image.argb);
    EXPECT_EQ(back->pixelsPerUnit, 250.0f);
    EXPECT_EQ(back->pivotY, 0.25f);
    // Another scale or the colour-blind symbols: another folder.
    EXPECT_FALSE(ArtDiskCache(root, 1.0f, false).Load("ball0"));
    EXPECT_FALSE(ArtDiskCache(root, 0.5f, true).Load("ball0"));
    engine::AudioClip tune;
    tune.sampleRate = 22050;
    tune.samples = {1, -2, 3, 32767};
    cache.StoreClip("music_menu", tune);
    auto heard = cache.LoadClip("music_menu");
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->samples, tune.samples);
    EXPECT_EQ(heard->sampleRate, 22050);
    // A cut-short file reads as nothing (to be painted again).
    fs::resize_file(cache.folder() / "ball0.art", 20);
    EXPECT_FALSE(cache.Load("ball0"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace hexapop
