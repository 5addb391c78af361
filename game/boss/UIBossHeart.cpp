/*
 * Drives a boss's health bar from signals and builds the objects and pictures it shows. Build
 * wires the image handles, Inject fetches the bus, level config and sprites, and OnEnable hides
 * the bar and subscribes, which needs the bus to be there already. OnStartGame then fades the bar
 * in and picks the portrait, while OnBossHPChange moves the fill and takes the bar away at zero.
 * AddSprites has to run before the portrait is picked, or the neutral one is named.
 */
#include "game/boss/UIBossHeart.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/boss/look/BossLook.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/progression/LevelConfig.h"

namespace game {

void UIBossHeart::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    levelConfig = container.TryResolve<LevelConfig>();
    // A library set by hand beforehand is kept, while the bus and the config are overwritten with
    // what the container resolves.
    if (!sprites) sprites = container.TryResolve<engine::SpriteLibrary>();
}

void UIBossHeart::Subscribe(bool subscribe) {
    // A repeated call with the same value ends here, so OnDisable, OnDestroy and DestroyBar can
    // all ask to unsubscribe and the bus hears of it once.
    if (!signalBus || subscribed_ == subscribe) return;
    if (subscribe) {
        signalBus->Subscribe<SignalBossHPChange>(this, &UIBossHeart::OnBossHPChange);
        signalBus->Subscribe<SignalStartGame>(this, &UIBossHeart::OnStartGame);
    } else if (!signalBus->IsDisposed()) {
        signalBus->Unsubscribe<SignalBossHPChange>(this, &UIBossHeart::OnBossHPChange);
        signalBus->Unsubscribe<SignalStartGame>(this, &UIBossHeart::OnStartGame);
    }
    subscribed_ = subscribe;
}

void UIBossHeart::OnEnable() {
    if (engine::CanvasGroup* group = groupUIHeart.Get()) {
        // Both are reset, so a bar that is enabled again waits for the next CompleteZoomOut.
        group->alpha = 0;
        group->gameObject().SetActive(false);
    }
    Subscribe(true);
}

void UIBossHeart::OnDisable() {
    Subscribe(false);
}

void UIBossHeart::OnDestroy() {
    Subscribe(false);
}

void UIBossHeart::Start() {
    // A missing config counts as no boss level, so the bar goes then too.
    if (!levelConfig || !levelConfig->IsBossLevel(GameStatic::CUR_LEVEL)) DestroyBar();
}

void UIBossHeart::DestroyBar() {
    Subscribe(false);
    // The tweens end before the objects they write to are destroyed.
    fade_.Kill();
    fill_.Kill();
    // The whole bar goes: its picture and this holder.
    if (engine::CanvasGroup* group = groupUIHeart.Get()) runtime().Destroy(group->gameObject());
    runtime().Destroy(gameObject());
}

bool UIBossHeart::IsShown() const {
    const engine::CanvasGroup* group = groupUIHeart.Get();
    return group && group->gameObject().activeInHierarchy() && group->alpha > 0;
}

std::set<std::string>& UIBossHeart::PaintedPortraits() {
    // The set is made on first use and lasts for the whole run, so it outlives the bar and the
    // library it was filled for.
    static std::set<std::string> names;
    return names;
}

std::string UIBossHeart::AvatarOf(const std::string& icon) {
    // The trim works on the joined string, so it reaches the icon's end but not its start: "3 "
    // becomes "avatarboss/boss3".
    std::string joined = std::string(AVATAR_PATH) + icon;
    // Taking unsigned char keeps isspace defined for bytes above 127, which a signed char would
    // pass as negative numbers.
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    joined.erase(joined.begin(), std::find_if_not(joined.begin(), joined.end(), space));
    // base() of the reverse search points just past the last character kept; with no trailing
    // space the erased range is empty.
    joined.erase(std::find_if_not(joined.rbegin(), joined.rend(), space).base(), joined.end());
    return joined;
}

void UIBossHeart::OnStartGame(const SignalStartGame& signal) {
    if (signal.state == SignalStartGame::STATE::StartZoomOut) {
        // The boss level's placed coins hide until the boss drops them.
        if (signalBus) signalBus->Fire(SignalBossDropCoin({0, 0, 0}, 0));
        return;
    }
    if (signal.state != SignalStartGame::STATE::CompleteZoomOut) return;
    // The boss's own start may have come first (it subscribed before the bar): then its count stays.
    if (!haveStart_) maxHeart = currentHeart = 6;
    // The fill is set at once, without a tween, because the bar is still hidden: 3 hearts of 6
    // start at 0.5. A maxHeart of 0 shows a full bar instead of dividing by it.
    if (engine::Image* fill = imgHeart.Get())
        fill->SetFillAmount(maxHeart > 0 ? static_cast<float>(currentHeart) / static_cast<float>(maxHeart)
                                         : 1.0f);
    if (engine::CanvasGroup* group = groupUIHeart.Get()) {
        group->gameObject().SetActive(true);
        group->alpha = 0;
        // The callbacks hold a handle, not the raw group, and look it up at each use, so a group
        // destroyed during the fade is skipped and the getter answers 1, the end value.
        engine::Handle<engine::CanvasGroup> handle = groupUIHeart;
        fade_ = runtime()
                    .tweens()
                    .To<float>([handle] { return handle.Get() ? handle.Get()->alpha : 1.0f; },
                               [handle](float a) {
                                   if (engine::CanvasGroup* g = handle.Get()) g->alpha = a;
                               },
                               1.0f, FADE_TIME)
                    .SetOwner(Owner());
    }
    const LevelConfigItem* item = levelConfig ? levelConfig->GetLevel(GameStatic::CUR_LEVEL) : nullptr;
    const std::string avatar = AvatarOf(item ? item->icon : "");
    if (engine::Image* portrait = imgBoss.Get()) {
        // Without a library injected, the portraits AddSprites painted are the ones there are.
        if (sprites ? sprites->Find(avatar) != nullptr : PaintedPortraits().count(avatar) > 0) {
            portrait->sprite = avatar;
        } else {
            engine::Log::Info("UIBossHeart: no portrait '" + avatar + "'; the neutral one is shown");
            portrait->sprite = NEUTRAL_AVATAR;
        }
    }
}

void UIBossHeart::OnBossHPChange(const SignalBossHPChange& signal) {
    // The counts are stored before the checks below, so a signal that comes before the zoom-out
    // ends still gives OnStartGame its numbers.
    currentHeart = signal.Heart;
    if (signal.isStartHeart) {
        maxHeart = signal.Heart;
        haveStart_ = true;
    }
    if (signal.Heart <= 0) {
        DestroyBar();
        return;
    }
    engine::Image* fill = imgHeart.Get();
    if (!fill || maxHeart <= 0) return;
    engine::Handle<engine::Image> handle = imgHeart;
    const float target = static_cast<float>(signal.Heart) / static_cast<float>(maxHeart);
    // The running tween is stopped first, or two quick hits would both write the fill. The new one
    // heads for the new share, as 5 hearts of 6 give about 0.83.
    fill_.Kill();
    fill_ = runtime()
                .tweens()
                .To<float>([handle] { return handle.Get() ? handle.Get()->fillAmount() : 0.0f; },
                           [handle](float v) {
                               if (engine::Image* i = handle.Get()) i->SetFillAmount(v);
                           },
                           target, FADE_TIME)
                .SetOwner(Owner());
}

UIBossHeart& UIBossHeart::Build(engine::Runtime& runtime, engine::DiContainer* container,
                                engine::Scene* scene) {
    using engine::GameObject;
    using engine::Vector2;
    GameObject& root = runtime.CreateUnderConstruction("BossHeartCanvas", nullptr, scene);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
    auto rect = [&](const std::string& name, GameObject& parent, Vector2 anchor, Vector2 at,
                    Vector2 size) -> GameObject& {
        GameObject& o = runtime.CreateUnderConstruction(name, &parent.transform(), scene);
        o.AddComponent<engine::RectTransform>().Set(anchor, anchor, {0.5f, 0.5f}, at, size);
        return o;
    };
    auto picture = [&](const std::string& name, GameObject& parent, Vector2 at, Vector2 size,
                       const char* sprite) -> engine::Image& {
        auto& image = rect(name, parent, {0.5f, 0.5f}, at, size).AddComponent<engine::Image>();
        image.sprite = sprite;
        image.raycastTarget = false;
        return image;
    };
    // Hung from the top centre, the bar spans 30 to 160 units below the edge: 95 minus and plus
    // half of 130.
    GameObject& bar = rect("BossHeart", root, {0.5f, 1}, {0, -95}, {760, 130});
    auto& group = bar.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    picture("Back", bar, {40, 0}, {640, 74}, BACK_SPRITE);
    auto& fill = picture("Fill", bar, {40, 0}, {600, 46}, FILL_SPRITE);
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::ImageFillMethod::Horizontal;
    picture("Frame", bar, {-300, 0}, {140, 140}, FRAME_SPRITE);
    auto& portrait = picture("Portrait", bar, {-300, 0}, {112, 112}, NEUTRAL_AVATAR);
    // The component sits on a sibling of the bar, not on the bar itself, since OnEnable
    // deactivates the bar and the component must go on listening.
    GameObject& holder = rect("Bar", root, {0.5f, 1}, {0, 0}, {0, 0});
    auto& heart = holder.AddComponent<UIBossHeart>();
    heart.groupUIHeart = {&group, bar.Life()};
    heart.imgHeart = {&fill, fill.gameObject().Life()};
    heart.imgBoss = {&portrait, portrait.gameObject().Life()};
    // The handles have to be set before this call: OnEnable reads groupUIHeart, and an empty one
    // would leave the bar showing from the start.
    runtime.FinishConstruction(root, container);
    return heart;
}

void UIBossHeart::AddSprites(engine::SpriteLibrary& library) {
    // The fill stands for the whole set: if it is there, nothing is painted again, the portraits
    // included.
    if (library.Find(FILL_SPRITE)) return;
    using engine::ArtCanvas;
    using engine::ShapeStyle;
    const engine::Color ink{0.13f, 0.1f, 0.12f, 1};
    auto add = [&](const char* name, ArtCanvas& art) {
        library.Add(name, engine::Sprite::Create(art.TakeImage(), name));
    };
    {
        ArtCanvas art(640, 74);
        // Canvas y grows downward, so this shadow, painted first, shows 4 pixels below the box.
        art.RoundedBox({320, 40}, {632, 62}, 31, ShapeStyle::Flat({0, 0, 0, 0.28f}));
        art.RoundedBox({320, 36}, {632, 62}, 31, ShapeStyle::Outlined({0.16f, 0.14f, 0.22f, 0.9f}, ink, 5));
        add(BACK_SPRITE, art);
    }
    {
        ArtCanvas art(600, 46);
        art.RoundedBox({300, 23}, {596, 42}, 21,
                       ShapeStyle::Gradient({0.98f, 0.33f, 0.28f, 1}, {0.72f, 0.08f, 0.1f, 1}));
        art.RoundedBox({300, 13}, {560, 10}, 5, ShapeStyle::Flat({1, 1, 1, 0.35f}));
        add(FILL_SPRITE, art);
    }
    {
        ArtCanvas art(140, 140);
        art.Circle({70, 73}, 66, ShapeStyle::Flat({0, 0, 0, 0.3f}));
        art.Circle({70, 70}, 64, ShapeStyle::Outlined({0.98f, 0.78f, 0.25f, 1}, ink, 5));
        add(FRAME_SPRITE, art);
    }
    {
        // A plain face in the world's bosses' colours: used until a boss brings its own portrait.
        ArtCanvas art(112, 112);
        art.Circle({56, 56}, 54, ShapeStyle::Gradient({0.62f, 0.5f, 0.78f, 1}, {0.42f, 0.3f, 0.58f, 1}));
        art.Ellipse({38, 50}, {13, 16}, ShapeStyle::Outlined({1, 1, 1, 1}, ink, 3));
        art.Ellipse({74, 50}, {13, 16}, ShapeStyle::Outlined({1, 1, 1, 1}, ink, 3));
        art.Circle({41, 54}, 6, ShapeStyle::Flat(ink));
        art.Circle({71, 54}, 6, ShapeStyle::Flat(ink));
        art.Line({36, 84}, {76, 84}, 5, ink);
        add(NEUTRAL_AVATAR, art);
    }
    // A boss whose figure does not load gives no portrait and is passed over; OnStartGame then
    // falls back to the neutral one.
    for (int number = 1; number <= 8; ++number)
        if (auto portrait = BossLook::Portrait(number)) {
            const std::string name = AVATAR_PATH + std::to_string(number);
            library.Add(name, portrait);
            PaintedPortraits().insert(name);
        }
}

}  // namespace game
