/*
 * Plays a message box that slides in, waits and slides out each time the object is enabled.
 * OnEnable parks the box at waitPosY and calls Show, whose completion builds a sequence ending in
 * Hide. Disabling the object kills that sequence.
 */
#include "game/ui/popup/NoticeMessage.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

void NoticeMessage::Register(engine::ComponentRegistry& registry) {
    Fields<NoticeMessage>(registry, "NoticeMessage")
        .Ref("boundMess", &NoticeMessage::boundMess)
        .Ref("textMess", &NoticeMessage::textMess)
        .Field("waitPosY", &NoticeMessage::waitPosY);
}

void NoticeMessage::OnEnable() {
    sequence_.Kill();
    // Parked before Show, so the box is out of its resting place while the popup opens.
    if (boundMess != nullptr) boundMess->SetLocalPosition({0, waitPosY, 0});
    Show([this] {
        if (boundMess == nullptr) {
            // Without a box the sequence holds only the callback, so the notice hides with no
            // reading time.
            sequence_ = runtime().tweens().Sequence();
        } else {
            engine::Transform* box = boundMess;
            engine::TweenManager& tweens = runtime().tweens();
            auto move = [&tweens, box](float y, float seconds) {
                return tweens
                    .To<float>([box] { return box->localPosition().y; },
                               [box](float v) { box->SetLocalPosition({box->localPosition().x, v, 0}); }, y,
                               seconds)
                    .SetEase(engine::Ease::OutBack);
            };
            // At a timeShowAnimation of 0.2 s the box moves in for 0.2 s, stays for 1 s and moves
            // out for 0.2 s.
            sequence_ = tweens.Sequence()
                            .Append(move(0, timeShowAnimation))
                            .AppendInterval(5 * timeShowAnimation)
                            .Append(move(waitPosY, timeShowAnimation));
        }
        // Runs after Shown() has set canClose, so Hide() is accepted; if the popup is already
        // hiding, the call does nothing.
        sequence_.AppendCallback([this] { Hide(); }).SetRealTime().SetOwner(Owner());
    });
}

void NoticeMessage::OnDisable() {
    sequence_.Kill();
}

void NoticeMessage::SetMessage(const std::string& mess) {
    if (textMess != nullptr) textMess->text = mess;
}

}  // namespace game
