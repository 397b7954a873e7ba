/*
 * Gives a pooled effect a fixed life, with the timer started again on every enable.
 */
#include "game/effect_destroy.h"

#include "platform/core/pool.h"
#include "platform/core/world.h"

namespace hexapop {

void EffectDestroy::OnEnable() {
    HP_INVOKE(Hide, 1.4f);
}

void EffectDestroy::Hide() {
    world().pool().Despawn(&gameObject());
}

}  // namespace hexapop
