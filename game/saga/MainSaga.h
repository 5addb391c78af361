#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class SignalBus;
class Text;
}  // namespace engine

namespace game {

class LevelConfig;
class PopupController;
class UsersLevelRecorder;

// The level map: the stages with their level buttons (stars earned, locked ones grey, levels without
// a map locked as "coming soon"), the ball on the current level. A tap on an open level starts it;
// the keyboard and the pad walk the open levels in order and the map scrolls to the focus; Back goes
// to the hub. The scroll is measured after layout: with nothing to scroll it stays at 0.
class MainSaga : public engine::Component {
  public:
    static constexpr const char* COMING_SOON = "coming soon";

    struct LevelButtonUI {
        int level = 0;
        engine::Button* button = nullptr;
        engine::Image* picture = nullptr;
        engine::Text* label = nullptr;
        engine::Text* soon = nullptr;
        std::vector<engine::Image*> stars;
    };

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* ball = nullptr;
    engine::Button* btnBack = nullptr;
    std::vector<LevelButtonUI> levelButtons;

    engine::SignalBus* signalBus = nullptr;
    UsersLevelRecorder* records = nullptr;
    const LevelConfig* levelConfig = nullptr;
    PopupController* popups = nullptr;
    // Whether a catalogue level can be built; the map's scene sets it.
    inline static std::function<bool(int level)> hasMap;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Refresh();
    bool IsOpen(int level) const;
    void PlayLevel(int level);
    void ScrollTo(int level);
    void Back();
    float viewWidth() const;

  private:
    std::vector<std::pair<engine::Button*, int>> listeners_;
    engine::Button* lastFocus_ = nullptr;
    std::vector<bool> open_;
    std::vector<bool> built_;
    bool IsBuiltBefore(int level) const;
};

}  // namespace game
