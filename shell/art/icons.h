#pragma once

#include "shell/art/art_kit.h"

namespace hexapop::art {

// The white pictograms on the game's buttons and level faces. Each paints itself centred on
// `centre` and about `size` pixels across (see Icon).
void IconPlay(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconPause(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconHouse(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconRestart(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconNext(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconBack(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconSoundOn(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconSoundOff(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconStar(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconGift(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconGear(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconNoAds(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconShare(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconMore(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconClose(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconHelp(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconSwap(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconSlow(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconFast(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconDanger(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconBubbles(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconStopwatch(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconFlag(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconLock(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
// The aim guide's switch: a dotted path bouncing off a wall to a ball; struck out when off.
void IconAimOn(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconAimOff(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
// The colour-blind symbols' switch: a ball with a symbol and two symbols beside it; struck out
// when off.
void IconSymbolsOn(engine::Image&, engine::Vec2 centre, float size, engine::Color base);
void IconSymbolsOff(engine::Image&, engine::Vec2 centre, float size, engine::Color base);

}  // namespace hexapop::art
