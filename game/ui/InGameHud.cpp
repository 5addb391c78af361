/*
 * Builds the level screen's canvas in code and wires each part to the components that run it.
 * Builder makes the parts, all of them through Rect, while Build lays them out and fills the
 * returned InGameHud with links into the tree. Buttons and tutorial hints use the same position
 * and size constants, so a hint stays centred on its button when the layout changes. Links between
 * components are set before FinishConstruction, because the components read them when they come
 * alive.
 */
#include "game/ui/InGameHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BtnMoveControlUI.h"
#include "game/ui/BtnPauseGame.h"
#include "game/ui/ControlsForDevice.h"
#include "game/ui/HudArt.h"
#include "game/ui/MobileInputController.h"
#include "game/ui/TutorialButtonsIngame.h"
#include "game/ui/UpdateBloodHeart.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

struct Builder {
    engine::Runtime& rt;
    // Null when Build's caller names none; it is passed on as it is, so the parts go where the
    // canvas goes.
    engine::Scene* scene;

    // One anchor serves as both minimum and maximum, which pins the rectangle to a point of its
    // parent, and the centre pivot makes position the place of its centre. BtnPause at {-105,
    // -100} from the top right corner is 130 wide, so its right side ends 40 from the screen's
    // edge.
    GameObject& Rect(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
        GameObject& o = rt.CreateUnderConstruction(name, &parent.transform(), scene);
        auto& r = o.AddComponent<engine::RectTransform>();
        r.Set(anchor, anchor, {0.5f, 0.5f}, position, size);
        return o;
    }
    // For show only: with raycastTarget off, a touch goes through to what lies behind, so an icon
    // does not take the press from its touch area.
    engine::Image& Picture(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                           const char* sprite) {
        auto& image = Rect(name, parent, {0.5f, 0.5f}, position, size).AddComponent<engine::Image>();
        image.sprite = sprite;
        image.raycastTarget = false;
        return image;
    }

    // A touch area a little larger than its picture, so a thumb that lands near the edge still counts.
    MobileInputController& Control(const std::string& name, GameObject& parent, Vector2 anchor,
                                   Vector2 position, float size, const char* sprite,
                                   MobileInputController::MobileButton type) {
        // A size of 180 gives an area of 220, which is 20 more than the picture on each side.
        GameObject& o = Rect(name, parent, anchor, position, {size + 40, size + 40});
        auto& area = o.AddComponent<engine::Image>();
        // Invisible, but still the image that receives the touches.
        area.color = {1, 1, 1, 0};
        auto& icon = Picture("Icon", o, {0, 0}, {size, size}, sprite);
        auto& control = o.AddComponent<MobileInputController>();
        // Must be set before OnEnable, which picks the key to listen for from this type; the
        // default is Left.
        control.mobileType = type;
        auto& look = o.AddComponent<BtnMoveControlUI>();
        // The icon sits on a child object and the area on the control itself, so each handle takes
        // the Life of its own object.
        look.targetImg = {&icon, icon.gameObject().Life()};
        look.buttonImage = {&area, o.Life()};
        return control;
    }

    // Rect pins to a point, so the anchors are set again to opposite corners; with zero position
    // and size the rectangle then matches its parent, whatever the screen's size.
    GameObject& Stretched(const std::string& name, GameObject& parent) {
        GameObject& o = Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
        o.GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return o;
    }

    // A hint centred on a control, with a picture for each way of playing: a ring around the on-screen
    // button, or an arrow pointing down at the key or pad button drawn below where the button stands,
    // clear of the ball standing above the buttons.
    struct HintArt {
        const char* key = nullptr;
        // Given for each hint because the space key is drawn 220 by 96 and the arrow keys 110
        // square; pad pictures are 110 square throughout.
        Vector2 keySize;
        const char* pad = nullptr;
    };
    // The outer object has no size and marks the control's centre, so scaling it, as the
    // tutorial's pulse does, scales all the pictures about that point. The handles of its three
    // groups go back through variants.
    GameObject& Hint(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 at, float button,
                     const HintArt& art, ControlsForDevice::Variants& variants) {
        GameObject& o = Rect(name, parent, anchor, at, {0, 0});
        GameObject& touch = Rect("Touch", o, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Picture("Ring", touch, {0, 0}, {button + 24, button + 24}, HudSprites::HINT_RING);
        // Taking away at.y cancels the hint's own height, so every glyph is centred 95 and every
        // arrow 200 above the bottom edge: -50 and 55 for a move button at 145, -75 and 30 for
        // jump at 170. This holds only for anchors on the bottom edge.
        const Vector2 glyphAt{0, 95 - at.y}, arrowAt{0, 200 - at.y};
        GameObject& keys = Rect("Keys", o, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Picture("Key", keys, glyphAt, art.keySize, art.key);
        Picture("Arrow", keys, arrowAt, {64, 70}, HudSprites::HINT);
        GameObject& pad = Rect("Pad", o, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Picture("Button", pad, glyphAt, {110, 110}, art.pad);
        Picture("Arrow", pad, arrowAt, {64, 70}, HudSprites::HINT);
        variants = {touch.Handle(), keys.Handle(), pad.Handle()};
        // Stays hidden until TutorialButtonsIngame::Awake finds that the level calls for it.
        o.SetActive(false);
        return o;
    }
};

}  // namespace

InGameHud InGameHud::Build(engine::Runtime& runtime, engine::DiContainer* container, engine::Scene* scene) {
    using Button = MobileInputController::MobileButton;
    Builder b{runtime, scene};
    InGameHud hud;
    GameObject& root = runtime.CreateUnderConstruction("HudCanvas", nullptr, scene);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
    hud.root = &root;

    // Behind everything else: a touch anywhere on the screen brings the buttons back.
    GameObject& catcher = b.Stretched("TouchCatcher", root);
    catcher.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    auto& device = catcher.AddComponent<ControlsForDevice>();
    hud.device = &device;

    GameObject& controls = b.Stretched("Controls", root);
    device.controls = {&controls.AddComponent<engine::CanvasGroup>(), controls.Life()};
    const Vector2 BOTTOM_LEFT{0, 0}, BOTTOM_RIGHT{1, 0}, TOP_LEFT{0, 1}, TOP_RIGHT{1, 1};
    // Low enough that a ball standing on ground three units up (where levels start) stays clear of
    // them in the normal view.
    const Vector2 LEFT_AT{170, 145}, RIGHT_AT{420, 145}, JUMP_AT{-205, 170};
    // With the 40 that Control adds, the left area spans 60 to 280 and the right one 310 to 530,
    // leaving 30 between them. Check this gap when changing a size or position, or the areas may
    // overlap.
    const float MOVE_SIZE = 180, JUMP_SIZE = 230;
    hud.left = &b.Control("BtnLeft", controls, BOTTOM_LEFT, LEFT_AT, MOVE_SIZE, HudSprites::BUTTON_LEFT,
                          Button::Left);
    hud.right = &b.Control("BtnRight", controls, BOTTOM_LEFT, RIGHT_AT, MOVE_SIZE, HudSprites::BUTTON_RIGHT,
                           Button::Right);
    hud.jump = &b.Control("BtnJump", controls, BOTTOM_RIGHT, JUMP_AT, JUMP_SIZE, HudSprites::BUTTON_JUMP,
                          Button::Jump);
    device.buttons = {hud.left, hud.right, hud.jump};

    // A child of the canvas and not of Controls, so the CanvasGroup handed to ControlsForDevice
    // does not cover it.
    GameObject& pause = b.Rect("BtnPause", root, TOP_RIGHT, {-105, -100}, {130, 130});
    pause.AddComponent<engine::Image>().sprite = HudSprites::BUTTON_PAUSE;
    pause.AddComponent<engine::Button>();
    hud.pause = &pause.AddComponent<BtnPauseGame>();

    GameObject& hearts = b.Rect("Hearts", root, TOP_LEFT, {250, -95}, {400, 126});
    auto& panel = hearts.AddComponent<engine::Image>();
    panel.sprite = HudSprites::PANEL;
    panel.raycastTarget = false;
    b.Picture("Heart", hearts, {-128, 2}, {104, 98}, HudSprites::HEART);
    auto& count = b.Rect("TxtHeart", hearts, {0.5f, 0.5f}, {-40, 0}, {90, 90}).AddComponent<engine::Text>();
    count.fontSize = 64;
    count.alignment = engine::TextAnchor::MiddleCenter;
    count.outlineWidth = 4;
    count.outlineColor = {0.1f, 0.12f, 0.22f, 1};
    auto& blood = hearts.AddComponent<UpdateBloodHeart>();
    blood.txtHeart = {&count, count.gameObject().Life()};
    for (int i = 0; i < UpdateBloodHeart::FULL_BLOOD; ++i) {
        // Centres fall at 40, 92, 144 and so on; drops 42 wide leave gaps of 10.
        Vector2 at{40.0f + 52.0f * static_cast<float>(i), 2};
        // The empty slot is made first and at the same place, so the full drop covers it. Only the
        // drop is given to UpdateBloodHeart, and hiding it uncovers the slot.
        b.Picture("BloodSlot" + std::to_string(i + 1), hearts, at, {42, 55}, HudSprites::BLOOD_EMPTY);
        auto& drop = b.Picture("Blood" + std::to_string(i + 1), hearts, at, {42, 55}, HudSprites::BLOOD);
        blood.imgBloods[static_cast<std::size_t>(i)] = drop.gameObject().Handle();
    }
    hud.hearts = &blood;

    GameObject& tutorial = b.Stretched("Tutorial", root);
    auto& tut = tutorial.AddComponent<TutorialButtonsIngame>();
    // The three entries must exist before the Hint calls, which write into them by reference.
    device.hints.resize(3);
    tut.tutLeft = b.Hint("TutLeft", tutorial, BOTTOM_LEFT, LEFT_AT, MOVE_SIZE,
                         {HudSprites::KEY_LEFT, {110, 110}, HudSprites::PAD_LEFT}, device.hints[0])
                      .Handle();
    tut.tutRight = b.Hint("TutRight", tutorial, BOTTOM_LEFT, RIGHT_AT, MOVE_SIZE,
                          {HudSprites::KEY_RIGHT, {110, 110}, HudSprites::PAD_RIGHT}, device.hints[1])
                       .Handle();
    tut.tutJump = b.Hint("TutJump", tutorial, BOTTOM_RIGHT, JUMP_AT, JUMP_SIZE,
                         {HudSprites::KEY_SPACE, {220, 96}, HudSprites::PAD_A}, device.hints[2])
                      .Handle();
    // Taken before construction finishes, since beyond level one the tutorial destroys its own
    // object in Awake.
    hud.tutorial = {&tut, tutorial.Life()};

    runtime.FinishConstruction(root, container);
    return hud;
}

}  // namespace game
