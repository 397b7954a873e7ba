#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"
#include "platform/render/sprite.h"

namespace hexapop {

// The Adventure star list's owner and the level map screen's controller. `ReadLevel` and
// `WriteLevel` are the only way the list ("LevelInfor") is read and written. On the map, the
// controller's object holds one child per page and each page the level buttons; the k-th button
// overall (from 0) is level k + 1.
class LevelController : public engine::Component {
public:
    static engine::OneInstance<LevelController> Instance;
    engine::SpriteRef ImgOn;
    engine::SpriteRef ImgOpen;
    engine::SpriteRef ImgLock;
    std::vector<int> levels;

    // The stored star list, 45 entries (the default list when nothing is stored). A stored text
    // that had to be mended is logged once per read and left as stored.
    static std::vector<int> ReadLevel();
    static void WriteLevel(const std::vector<int>& levels);

    // Back to the home screen, at once.
    void Back();

    void Awake() override;
    void Start() override;
    // Escape (the back key) goes home, as the back button does.
    void Update() override;
    void OnDestroy() override;
    const char* DumpSection() const override { return "levelmap"; }
    void DumpState(nlohmann::json& out) const override;
};

}  // namespace hexapop
