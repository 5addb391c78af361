#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ui/popup/Popup.h"

namespace engine {
class DeviceServices;
}

namespace game {

// Asks for a rating with five stars. Five stars (above four) count as rated and open the project's
// page. A star pressed while the popup hides is ignored: one rating, one page.
class PopupRateUs : public Popup {
  public:
    static constexpr int STAR_COUNT = 5;
    // The page a five-star rating opens.
    inline static std::string storeUrl = "https://rollick.example.org/";

    // The star buttons, left to right; found among the panel's children "Star1" ... "Star5".
    std::vector<engine::Button*> btnStars;
    // Told of a five-star rating (the menu's rate-us rule).
    std::function<void()> onRated;
    engine::DeviceServices* device = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void SelectStar(int n);

  protected:
    void OnCloseButton() override;

  private:
    void FindStars();
    void GreyStars(int fromStar);
    std::vector<int> listeners_;
};

}  // namespace game
