/*
 * Builds the bonus display's object tree in code and wires its parts into UIBonusInGame and
 * CurrencyTextUI. A local Builder makes the rects, pictures and labels, and Build places them and
 * stores handles to those the components work with. The tree stays under construction until the
 * end, when FinishConstruction gets the container.
 */
#include "game/economy/InGameBonusHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyTextUI.h"
#include "game/economy/EconomyArt.h"
#include "game/economy/UIBonusInGame.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

const engine::Color OUTLINE{0.1f, 0.12f, 0.22f, 1};

// Holds what the calls in Build share. It keeps a reference to the runtime, so it must not outlive
// that.
struct Builder {
    engine::Runtime& rt;
    engine::Scene* scene;

    GameObject& Rect(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
        GameObject& o = rt.CreateUnderConstruction(name, &parent.transform(), scene);
        // The pivot is the middle, so `position` places the centre of the rect and not a corner.
        o.AddComponent<engine::RectTransform>().Set(anchor, anchor, {0.5f, 0.5f}, position, size);
        return o;
    }
    GameObject& Picture(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                        const char* sprite) {
        GameObject& o = Rect(name, parent, {0.5f, 0.5f}, position, size);
        auto& image = o.AddComponent<engine::Image>();
        image.sprite = sprite;
        // This canvas lies above the HUD, so a picture that took raycasts could keep presses from
        // what is under it.
        image.raycastTarget = false;
        return o;
    }
    engine::Text& Label(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                        float fontSize, engine::TextAnchor alignment) {
        auto& text = Rect(name, parent, {0.5f, 0.5f}, position, size).AddComponent<engine::Text>();
        text.fontSize = fontSize;
        text.alignment = alignment;
        text.outlineWidth = 4;
        text.outlineColor = OUTLINE;
        return text;
    }
};

}  // namespace

InGameBonusHud InGameBonusHud::Build(engine::Runtime& runtime, engine::DiContainer* container,
                                     engine::Scene* scene) {
    Builder b{runtime, scene};
    // The result carries plain pointers to components of the new tree; it owns neither, and both
    // are invalid once the tree is destroyed.
    InGameBonusHud hud;
    GameObject& root = runtime.CreateUnderConstruction("BonusCanvas", nullptr, scene);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
    auto& bonus = root.AddComponent<UIBonusInGame>();
    hud.bonus = &bonus;

    const Vector2 TOP{0.5f, 1}, TOP_LEFT{0, 1};
    GameObject& panel = b.Picture("ObjBonus", root, {}, {340, 120}, EconomyArt::PILL);
    // Picture anchors to the parent's middle, so the panel is placed again, this time from the top
    // centre.
    panel.GetComponent<engine::RectTransform>()->Set(TOP, TOP, {0.5f, 0.5f}, {0, -95}, {340, 120});
    bonus.objBonus = panel.Handle();
    // The three icons lie over one another at the left end of the panel, so `bonus` gets a
    // separate handle to each.
    bonus.iconCoin = b.Picture("IconCoin", panel, {-102, 0}, {92, 92}, EconomyArt::COIN).Handle();
    bonus.iconHeart = b.Picture("IconHeart", panel, {-102, 2}, {96, 90}, EconomyArt::HEART).Handle();
    bonus.iconMagnet = b.Picture("IconMagnet", panel, {-102, 0}, {92, 92}, EconomyArt::MAGNET).Handle();
    engine::Text& amount =
        b.Label("TxtBonus", panel, {38, 0}, {210, 100}, 68, engine::TextAnchor::MiddleCenter);
    bonus.txtBonus = {&amount, amount.gameObject().Life()};

    // The panel covers 35 to 155 below the top edge; this counter, 92 high and centred at 212,
    // starts at 166 and so clears it by 11.
    GameObject& counter = b.Rect("CoinPlayer", root, TOP, {0, -212}, {300, 92});
    auto& back = counter.AddComponent<engine::Image>();
    back.sprite = EconomyArt::COUNTER;
    back.raycastTarget = false;
    auto& group = counter.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    b.Picture("Coin", counter, {-104, 0}, {74, 74}, EconomyArt::COIN);
    engine::Text& balance =
        b.Label("TxtCoin", counter, {28, 0}, {200, 80}, 52, engine::TextAnchor::MiddleCenter);
    auto& coinPlayer = counter.AddComponent<CurrencyTextUI>();
    // With the label set here, CurrencyTextUI::Awake skips its search of the children and just
    // takes the label's scale as the resting size.
    coinPlayer.txtCurrency = {&balance, balance.gameObject().Life()};
    bonus.coinPlayer = {&coinPlayer, counter.Life()};
    bonus.coinPlayerGroup = {&group, counter.Life()};
    hud.coinPlayer = &coinPlayer;

    // Beside the hearts panel of the HUD, which spans x 50..450 at the top left.
    GameObject& badge = b.Rect("BonusMagnet", root, TOP_LEFT, {528, -95}, {112, 112});
    auto& token = badge.AddComponent<engine::Image>();
    token.sprite = EconomyArt::BADGE;
    token.raycastTarget = false;
    bonus.bonusMagnet = badge.Handle();

    // Must come last: by now the tree is complete and the handles above are filled in.
    runtime.FinishConstruction(root, container);
    return hud;
}

}  // namespace game
