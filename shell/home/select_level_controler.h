#pragma once

#include "platform/core/component.h"

namespace hexapop {

// The canvas Time Rush difficulty choice: slow, fast and dangerous store the colour count and
// fade into the game; back (and the back key's release) returns to "Home" at once.
class SelectLevelControler : public engine::Component {
public:
    void BtnSlowOnClick();
    void BtnFastOnClick();
    void BtnDangeruosOnClick();
    void BtnBackOnClick();
    void GoGameScene();
    void GoHomeScene();

    void Update() override;

private:
    void Choose(int colours);
};

}  // namespace hexapop
