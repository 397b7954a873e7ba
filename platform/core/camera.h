#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// The screen size in pixels (the window's, or --size when headless).
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

// A camera on its object's position, looking down -z. Orthographic (size = half the visible
// height in world units) or perspective (vertical field of view in degrees, used by screen
// fitting only). The main camera is the first enabled one tagged "MainCamera".
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    Color backgroundColor{0.05f, 0.08f, 0.18f, 1.0f};

    // Width / height; follows the screen unless forced.
    float aspect() const;
    void SetAspect(float aspect) { forcedAspect_ = aspect; }
    void ResetAspect() { forcedAspect_ = 0; }

    // Screen pixels (origin top-left) to world and back, on the z = 0 plane.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // Pixels per world unit on screen.
    float PixelsPerUnit() const;
    // The same for a camera of that orthographic size on this screen (one not made yet).
    static float PixelsPerUnitFor(float orthographicSize);

    static Camera* main();
    void OnEnable() override;
    void OnDestroy() override;

private:
    float forcedAspect_ = 0;
};

}  // namespace engine
