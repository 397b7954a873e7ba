#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/sprite.h"

namespace engine {
class World;
class ScriptCommands;
}  // namespace engine

namespace hexapop {

// Picture for a house ad's artwork name ("house.hexapop"): the game hands in its own art.
using AdArtwork = std::function<engine::SpriteRef(const std::string& artwork)>;

// Start-up of the ad subsystem in a world: the engine host, the full-screen ad overlay (drawn
// over everything, owning the pointer while an ad is up), and the script switches
// `set ads.main.fill|ads.backup.fill|ads.latency|ads.result|ads.failureRate|ads.showLength V`
// and `adclose`. `desktopRun`: the stand-in networks take the release settings' desktop values
// (no fill), since the desktop has no ad network.
void InstallAds(engine::World& world, engine::ScriptCommands& commands, AdArtwork artwork,
                bool desktopRun = false);

// Makes the ad subsystem: the persistent "AdsManager" object, whose component owns the stand-in
// networks and the facade for as long as the world lives. Call it after InstallAds, once the
// preference store and the resources are in place (the configuration is read at once).
void StartAds(engine::World& world);

}  // namespace hexapop
