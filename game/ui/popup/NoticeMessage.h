#pragma once

#include <string>

#include "game/ui/popup/Popup.h"

namespace engine {
class Text;
}

namespace game {

// A short message that drops in from above, stays readable for a moment and leaves. Its timing is
// owned by the popup and ends when the popup is hidden, so a Back-hidden notice never cuts the next
// one short.
class NoticeMessage : public Popup {
  public:
    engine::Transform* boundMess = nullptr;
    engine::Text* textMess = nullptr;
    float waitPosY = 300;

    static void Register(engine::ComponentRegistry& registry);

    void OnEnable() override;
    void OnDisable() override;
    void SetMessage(const std::string& mess);

  private:
    engine::SequenceHandle sequence_;
};

}  // namespace game
