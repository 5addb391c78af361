#pragma once

#include <string>

#include "game/ui/popup/Popup.h"

namespace engine {
class Text;
}

namespace game {

// A box with a header, a text and one button that closes it; the opener sets the texts.
class PopupInformation : public Popup {
  public:
    engine::Text* txtHeader = nullptr;
    engine::Text* txtContent = nullptr;
    engine::Text* txtButton = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void OnEnable() override { Show(); }
    void SetData(const std::string& content) { SetData("Infor", content, "OK"); }
    void SetData(const std::string& header, const std::string& content) { SetData(header, content, "OK"); }
    void SetData(const std::string& header, const std::string& content, const std::string& butotn);
};

}  // namespace game
