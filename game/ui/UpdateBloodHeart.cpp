/*
 * Drives two heart displays from the same SignalUpdateUIHeart. The first takes hearts and blood
 * from the signal and remembers them for its next enabling; the second takes the signal only as a
 * cue and reads the stored balance afresh. They also differ in lifetime: one listens from its
 * start until it is destroyed, the other only while enabled.
 */
#include "game/ui/UpdateBloodHeart.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/economy/UserHeartInGame.h"

namespace game {

void UpdateBloodHeart::Register(engine::ComponentRegistry& registry) {
    registry.Register<UpdateBloodHeart>("UpdateBloodHeart").Ref("txtHeart", &UpdateBloodHeart::txtHeart);
}

void UpdateBloodHeart::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
}

void UpdateBloodHeart::OnEnable() {
    // Once a signal has come, enabling again repeats its values, so a hide and show does not
    // refill the drops.
    if (told_)
        Show(heart_, blood_);
    else
        Show(UserHeartInGame::HeartsToPlay(), FULL_BLOOD);
}

void UpdateBloodHeart::Start() {
    if (!signalBus) return;
    signalBus->Subscribe<SignalUpdateUIHeart>(this, &UpdateBloodHeart::OnUpdateHeart);
    subscribed_ = true;
}

void UpdateBloodHeart::OnDestroy() {
    // The flag is set only after subscribing, so past this line signalBus is not null.
    if (!subscribed_) return;
    subscribed_ = false;
    if (!signalBus->IsDisposed())
        signalBus->Unsubscribe<SignalUpdateUIHeart>(this, &UpdateBloodHeart::OnUpdateHeart);
}

void UpdateBloodHeart::OnUpdateHeart(const SignalUpdateUIHeart& signal) {
    told_ = true;
    heart_ = signal.Heart;
    blood_ = signal.Blood;
    Show(signal.Heart, signal.Blood);
}

// With blood 2 the tests are 2 > 2, 2 > 1 and 2 > 0, so drop 0 goes and drops 1 and 2 stay; at 0
// or less none is left.
void UpdateBloodHeart::Show(int heart, int blood) {
    // Drop i stays while more than (FULL_BLOOD - 1 - i) blood is left: the last drop goes last.
    for (int i = 0; i < FULL_BLOOD; ++i)
        if (auto* drop = imgBloods[static_cast<std::size_t>(i)].Get())
            drop->SetActive(blood > FULL_BLOOD - 1 - i);
    if (auto* text = txtHeart.Get()) text->SetText(std::to_string(heart));
}

void UpdateTextHeart::Register(engine::ComponentRegistry& registry) {
    registry.Register<UpdateTextHeart>("UpdateTextHeart");
}

void UpdateTextHeart::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
}

void UpdateTextHeart::Awake() {
    txtHeart = gameObject().GetComponent<engine::Text>();
}

// Subscribed while enabled, not from the first start on: a count hidden and shown again (a popup over
// it) must keep following the hearts.
void UpdateTextHeart::OnEnable() {
    // Refreshes before subscribing, because changes signalled while disabled were missed.
    OnUpdateHeart();
    if (!signalBus || subscribed_) return;
    signalBus->Subscribe<SignalUpdateUIHeart>(this, &UpdateTextHeart::OnUpdateHeart);
    subscribed_ = true;
}

void UpdateTextHeart::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (!signalBus->IsDisposed())
        signalBus->Unsubscribe<SignalUpdateUIHeart>(this, &UpdateTextHeart::OnUpdateHeart);
}

void UpdateTextHeart::OnUpdateHeart() {
    if (txtHeart) txtHeart->SetText(std::to_string(static_cast<int>(GameStatic::HEART)));
}

}  // namespace game
