/*
 * Builds the sponsor break's objects in code and redraws them each frame from the state of
 * SponsorBreakAds. Initialize calls Build when a Runtime can be resolved; Start then looks up the
 * services, and LateUpdate runs Follow, which copies the clip's state to the screen. The view
 * keeps no timing of its own: it reads the elapsed time, the countdown and the permission to skip,
 * and the button only passes its press back to the service.
 */
#include "game/scenes/SponsorBreakView.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ball/look/BallSkeletonSkin.h"
#include "game/core/GameStatic.h"
#include "game/scenes/MenuArt.h"
#include "game/services/SponsorBreakAds.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// Makes a UI object among the survivors, with its pivot in the centre. The default anchors make
// the position an offset from the parent's centre; anchors (0, 0) to (1, 1) with zero size, as the
// clip uses, stretch the object over its whole parent.
GameObject& Rect(engine::Runtime& rt, const std::string& name, GameObject* parent, Vector2 position,
                 Vector2 size, Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f}) {
    GameObject& o =
        rt.CreateUnderConstruction(name, parent ? &parent->transform() : nullptr, &rt.survivors());
    o.AddComponent<engine::RectTransform>().Set(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
    return o;
}

engine::Text& Label(engine::Runtime& rt, const std::string& name, GameObject& parent, Vector2 position,
                    Vector2 size, const std::string& text, float fontSize, engine::Color color) {
    auto& label = Rect(rt, name, &parent, position, size).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

}  // namespace

// Everything is created under construction and finished by the one FinishConstruction call at the
// end, after the view's pointers have been filled in. New parts belong before that call.
SponsorBreakView& SponsorBreakView::Build(engine::Runtime& rt, engine::DiContainer& project) {
    const engine::Color white{1, 1, 1, 1};
    GameObject& root = rt.CreateUnderConstruction("SponsorBreak", nullptr, &rt.survivors());
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
    auto& view = root.AddComponent<SponsorBreakView>();
    GameObject& clip = Rect(rt, "Clip", &root, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    // The clip is a child of the view's object, so hiding it leaves the view itself active to
    // notice the next clip. It stays hidden until Follow sees one showing.
    clip.SetActive(false);
    view.clip = &clip;
    // The backdrop takes every press meant for the game below.
    clip.AddComponent<engine::Image>().color = engine::Hex(0x101a33);
    Label(rt, "Title", clip, {0, 400}, {1400, 120}, "Sponsor break", 84, engine::Hex(0xffd166));
    auto& light = Rect(rt, "Spotlight", &clip, {0, -300}, {900, 300}).AddComponent<engine::Image>();
    light.sprite = MenuArt::SPOTLIGHT;
    light.raycastTarget = false;
    GameObject& ball = Rect(rt, "Ball", &clip, {0, -60}, {350, 330});
    auto& picture = ball.AddComponent<engine::Image>();
    picture.raycastTarget = false;
    ball.AddComponent<engine::SkeletonGraphic>();
    auto& dress = ball.AddComponent<BallSkeletonSkin>();
    dress.isWait = true;
    dress.wishSkinName = GameStatic::CURRENT_NAME_SKIN.Get();
    ball.AddComponent<BallPicture>();
    view.ball = &ball.transform();
    auto& star = Rect(rt, "Star", &clip, {0, 0}, {70, 70}).AddComponent<engine::Text>();
    star.text = "*";
    star.fontSize = 120;
    star.color = engine::Hex(0xffd166);
    star.raycastTarget = false;
    view.star = &star.transform();
    GameObject& ring = Rect(rt, "Ring", &clip, {720, 380}, {200, 200});
    auto& fill = ring.AddComponent<engine::Image>();
    fill.sprite = MenuArt::RING;
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::ImageFillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.fillClockwise = false;
    fill.color = engine::Hex(0xffd166);
    fill.raycastTarget = false;
    view.ring = &fill;
    view.countdown = &Label(rt, "Seconds", ring, {0, 4}, {200, 200}, "", 90, white);
    view.caption = &Label(rt, "Caption", clip, {0, -380}, {1400, 90}, "", 46, white);
    GameObject& skip = Rect(rt, "BtnSkip", &clip, {720, -420}, {320, 120});
    skip.AddComponent<engine::Image>().sprite = MenuArt::BUTTON;
    view.btnSkip = &skip.AddComponent<engine::Button>();
    Label(rt, "Label", skip, {0, 6}, {320, 120}, "Skip", 60, white);
    rt.FinishConstruction(root, &project);
    return view;
}

void SponsorBreakView::Start() {
    // Without a container or the service, ads stays null and Follow keeps the clip hidden.
    ads = gameObject().scene().container() != nullptr
              ? gameObject().scene().container()->TryResolve<SponsorBreakAds>()
              : nullptr;
    if (gameObject().scene().container() != nullptr)
        soundManager = gameObject().scene().container()->TryResolve<SoundManager>();
    if (btnSkip != nullptr)
        skipListener_ = btnSkip->onClick.AddListener([this] {
            if (ads != nullptr) ads->Skip();
        });
    // Brings the clip in line with the service now, not first at the next LateUpdate.
    Follow();
}

void SponsorBreakView::OnDestroy() {
    // The listener captures this, so it must not outlive the view.
    if (btnSkip != nullptr) btnSkip->onClick.RemoveListener(skipListener_);
}

void SponsorBreakView::LateUpdate() {
    Follow();
}

void SponsorBreakView::Follow() {
    const bool showing = ads != nullptr && ads->IsClipShowing();
    if (clip != nullptr && clip->activeSelf() != showing) clip->SetActive(showing);
    // True only on the frame where the clip goes from hidden to showing, so the jingle starts once
    // per clip. The sound is loaded at the first opening and kept; if loading gave nothing, the
    // next opening tries again.
    if (showing && !wasShowing_ && soundManager != nullptr) {
        if (!jingle_) jingle_ = SoundManager::LoadClip(JINGLE);
        if (jingle_) soundManager->PlayEffect(jingle_, 1.0f, false);
    }
    wasShowing_ = showing;
    if (!showing) return;
    // The show is a function of the clip's real time, so a paused game and a headless run draw it alike.
    const float t = ads->ClipElapsed();
    const float pi = std::numbers::pi_v<float>;
    // The absolute sine runs between 0 and 1, one hop every 1 / 1.6 = 0.625 s. The ball's height
    // therefore goes from -150 to 10, while its swing of 220 to either side takes 5 s for a full
    // cycle.
    const float hop = std::abs(std::sin(t * pi * 1.6f));
    if (ball != nullptr) {
        ball->SetLocalPosition({std::sin(t * pi * 0.4f) * 220, -150 + hop * 160, 0});
        // Squashed a little as it lands, stretched as it rises.
        const float squash = 1 + (1 - hop) * 0.12f;
        // At the bottom (hop 0) the scale is 1.12 wide by 0.88 high, at the top (hop 1) it is 1 by
        // 1. Width and height add up to 2 throughout.
        ball->SetLocalScale({squash, 2 - squash});
    }
    // The star circles the point (0, 40) on an ellipse reaching 300 sideways and 120 up and down,
    // one round in about 1.67 s.
    if (star != nullptr)
        star->SetLocalPosition({std::cos(t * pi * 1.2f) * 300, 40 + std::sin(t * pi * 1.2f) * 120, 0});
    const float left = ads->CountdownLeft();
    const float total = ads->setting().clipSeconds;
    const bool done = ads->CanSkip();
    if (ring != nullptr) {
        ring->gameObject().SetActive(!done);
        // The share of the countdown still left: 2 of 5 seconds gives 0.4. A clip length of zero
        // gives an empty ring instead of a division by zero.
        ring->SetFillAmount(total > 0 ? left / total : 0);
    }
    // Rounded up, so 2.1 s left shows 3, and 0 appears only once the countdown has run out.
    if (countdown != nullptr) countdown->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    if (caption != nullptr)
        caption->SetText(done ? "Reward earned! Skip to go back."
                              : "Watch to the end for your reward (Back closes it)");
    if (btnSkip != nullptr) btnSkip->gameObject().SetActive(done);
}

void SponsorBreakStage::Initialize() {
    auto* runtime = container_.TryResolve<engine::Runtime>();
    if (runtime != nullptr) SponsorBreakView::Build(*runtime, container_);
}

}  // namespace game
