/*
 * Holds the moving pieces that saw mechanisms share: a disc that spins by an endless tween, a bar
 * that passes spin orders to its disc, and a chain that lengthens to fit a travel. Bar and chain
 * look up their tagged child in Awake; without one, their calls do nothing.
 */
#include "game/mechanisms/saw/SawParts.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/elements/FindChildByTagHelper.h"

namespace game {

void RegisterSawParts(engine::ComponentRegistry& registry) {
    registry.Register<SawMoving>("SawMoving");
    registry.Register<BarSaw>("BarSaw");
    registry.Register<SawIronMove>("SawIronMove");
}

void SawMoving::Rotate(int velocity) {
    // Ends the old spin so two tweens do not drive one angle. It also zeroes velocity_, so the new
    // value is stored afterwards.
    Stop();
    velocity_ = velocity;
    engine::Transform* disc = &transform();
    // Each one-second loop adds a turn to the last: from 30 degrees, velocity -1 goes to -330,
    // then -690.
    spin_ =
        runtime()
            .tweens()
            .ToAngle([disc] { return disc->localRotation(); }, [disc](float a) { disc->SetLocalRotation(a); },
                     static_cast<float>(velocity) * 360.0f, 1.0f, engine::RotateMode::FastBeyond360)
            .SetRelative(true)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental)
            .SetOwner(Owner());
}

void SawMoving::Stop() {
    spin_.Kill();
    velocity_ = 0;
}

void BarSaw::Awake() {
    sawMoving = FindChildByTagHelper::FindComponentInChildWithTag<SawMoving>(&gameObject(), SAW_TAG, true);
    if (!sawMoving) engine::Log::Warning("BarSaw '" + gameObject().name() + "' has no disc tagged Saw");
}

void BarSaw::SetSawRotate(int velocity) {
    if (sawMoving) sawMoving->Rotate(velocity);
}

void BarSaw::SetSawStop() {
    if (sawMoving) sawMoving->Stop();
}

void SawIronMove::Awake() {
    chain = FindChildByTagHelper::FindComponentInChildWithTag<engine::SpriteRenderer>(&gameObject(),
                                                                                      CHAIN_TAG, true);
}

void SawIronMove::ChainLeght(float distance) {
    if (!chain) return;
    // For distance 3 a chain of 2 grows to 3.5; for distance 1 it needs only 1.5 and stays at 2.
    if (chain->size().y < distance + 0.5f) chain->SetSize({CHAIN_WIDTH, distance + 0.5f});
}

}  // namespace game
