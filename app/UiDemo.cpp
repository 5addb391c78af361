/*
 * Paints a set of sprites in code, then lays out a sample screen with them: counters, a scrolling
 * level strip, an animated ball, a radial gauge, a text field and buttons. MakeSprites comes
 * first, since images refer to sprites by the names it registers. Rect makes each positioned
 * object, Picture and Label put an image or text on one, and MakeButton joins the two. Once built,
 * FigureFace moves the ball's parts each frame from its figure's pose. Sprite art counts y
 * downwards from the top, while the layout counts it upwards from the parent's centre.
 */
#include "app/UiDemo.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace rollick {

using namespace engine;

namespace {

const Color INK{0.13f, 0.2f, 0.27f, 1};
const Color WHITE{1, 1, 1, 1};
const Color GRASS{0.38f, 0.74f, 0.29f, 1};
const Color ORANGE{1.0f, 0.6f, 0.18f, 1};
const Color SKY_BLUE{0.25f, 0.6f, 0.92f, 1};
const Color GOLD{1.0f, 0.8f, 0.15f, 1};

Color Darker(Color c, float f = 0.75f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

void AddSprite(SpriteLibrary& sprites, const std::string& name, ArtCanvas& art) {
    sprites.Add(name, Sprite::Create(art.TakeImage(), name));
}

// A rounded button face: a darker rim at the bottom gives it the chunky look of a game button.
void MakeButtonSprite(SpriteLibrary& sprites, const std::string& name, Color face) {
    ArtCanvas art(240, 110);
    // The dark box reaches down to y 109 and the face drawn over it to y 100, which leaves a rim
    // of 9 pixels. The face must come second to cover the rest.
    art.RoundedBox({120, 59}, {232, 100}, 40, ShapeStyle::Flat(Darker(face, 0.7f)));
    art.RoundedBox({120, 52}, {232, 96}, 40, ShapeStyle::Gradient(face, Darker(face, 0.88f)));
    art.RoundedBox({120, 30}, {190, 26}, 13, ShapeStyle::Flat({1, 1, 1, 0.22f}));
    AddSprite(sprites, name, art);
}

void MakeSprites(SpriteLibrary& sprites) {
    ArtCanvas sky(8, 256);
    sky.VerticalGradient({0.33f, 0.66f, 0.95f, 1}, {0.72f, 0.9f, 1.0f, 1});
    AddSprite(sprites, "ui/sky", sky);

    ArtCanvas hills(512, 128);
    hills.Ellipse({100, 140}, {200, 90}, ShapeStyle::Flat({0.56f, 0.82f, 0.45f, 1}));
    hills.Ellipse({400, 150}, {230, 100}, ShapeStyle::Flat({0.48f, 0.76f, 0.38f, 1}));
    AddSprite(sprites, "ui/hills", hills);

    // Panels are drawn at the size they are shown, so their corners stay round.
    ArtCanvas strip(1400, 330);
    // 1400 by 330 is the size of LevelStrip in BuildUiDemo; change both together. The box stays 2
    // pixels inside each edge.
    strip.RoundedBox({700, 165}, {1396, 326}, 40, ShapeStyle::Outlined({1, 1, 1, 0.92f}, {0.8f, 0.88f, 0.95f, 1}, 4));
    AddSprite(sprites, "ui/strip", strip);
    ArtCanvas panel(360, 330);
    panel.RoundedBox({180, 165}, {356, 326}, 40, ShapeStyle::Outlined({1, 1, 1, 0.92f}, {0.8f, 0.88f, 0.95f, 1}, 4));
    AddSprite(sprites, "ui/panel", panel);

    ArtCanvas pill(300, 90);
    pill.RoundedBox({150, 45}, {296, 86}, 43, ShapeStyle::Flat({0.1f, 0.2f, 0.32f, 0.55f}));
    AddSprite(sprites, "ui/pill", pill);

    ArtCanvas coin(96, 96);
    coin.Circle({48, 48}, 46, ShapeStyle::Outlined(GOLD, Darker(GOLD, 0.7f), 5));
    coin.Circle({48, 48}, 30, ShapeStyle::Outlined({1, 0.87f, 0.35f, 1}, Darker(GOLD, 0.8f), 3));
    coin.RoundedBox({48, 48}, {10, 34}, 5, ShapeStyle::Flat(Darker(GOLD, 0.75f)));
    AddSprite(sprites, "ui/coin", coin);

    ArtCanvas heart(96, 96);
    heart.Circle({32, 36}, 22, ShapeStyle::Flat({0.93f, 0.27f, 0.36f, 1}));
    heart.Circle({64, 36}, 22, ShapeStyle::Flat({0.93f, 0.27f, 0.36f, 1}));
    heart.Polygon({{12, 44}, {84, 44}, {48, 86}}, ShapeStyle::Flat({0.93f, 0.27f, 0.36f, 1}));
    heart.Circle({30, 30}, 7, ShapeStyle::Flat({1, 1, 1, 0.5f}));
    AddSprite(sprites, "ui/heart", heart);

    ArtCanvas card(180, 220);
    card.RoundedBox({90, 114}, {172, 206}, 30, ShapeStyle::Flat({0.2f, 0.45f, 0.18f, 1}));
    card.RoundedBox({90, 106}, {172, 204}, 30, ShapeStyle::Gradient({0.55f, 0.85f, 0.4f, 1}, GRASS));
    for (int i = 0; i < 3; ++i) card.Circle({50.0f + 40 * i, 170}, 14, ShapeStyle::Outlined(GOLD, Darker(GOLD, 0.7f), 3));
    AddSprite(sprites, "ui/card", card);

    ArtCanvas ring(220, 220);
    // The fill is transparent, so only the band shows. 93 plus half its width of 26 gives 106, the
    // radius of the backing disc.
    ring.Circle({110, 110}, 93, ShapeStyle::Outlined({0, 0, 0, 0}, ORANGE, 26));
    AddSprite(sprites, "ui/ring", ring);
    ArtCanvas ringBack(220, 220);
    ringBack.Circle({110, 110}, 106, ShapeStyle::Flat({0.1f, 0.2f, 0.32f, 0.45f}));
    AddSprite(sprites, "ui/ring-back", ringBack);

    ArtCanvas field(600, 100);
    field.RoundedBox({300, 50}, {596, 96}, 24, ShapeStyle::Outlined(WHITE, {0.7f, 0.8f, 0.9f, 1}, 4));
    AddSprite(sprites, "ui/field", field);

    MakeButtonSprite(sprites, "ui/button-green", GRASS);
    MakeButtonSprite(sprites, "ui/button-orange", ORANGE);
    MakeButtonSprite(sprites, "ui/button-blue", SKY_BLUE);

    // The figure: an orange ball with a face; its expressions are drawn by scaling the parts.
    ArtCanvas ball(256, 256);
    ball.Circle({128, 132}, 118, ShapeStyle::Outlined({1.0f, 0.55f, 0.25f, 1}, {0.75f, 0.33f, 0.12f, 1}, 6));
    ball.Ellipse({92, 80}, {30, 18}, ShapeStyle::Flat({1, 1, 1, 0.35f}));
    AddSprite(sprites, "ui/ball", ball);
    ArtCanvas eye(64, 64);
    eye.Circle({32, 32}, 28, ShapeStyle::Outlined(WHITE, INK, 3));
    eye.Circle({36, 34}, 14, ShapeStyle::Flat(INK));
    eye.Circle({40, 28}, 5, ShapeStyle::Flat(WHITE));
    AddSprite(sprites, "ui/eye", eye);
    // An open smile: the lower half of an ellipse with a tongue.
    ArtCanvas mouth(128, 72);
    std::vector<Vector2> smile;
    // Angles run from 0 to PI, and with y growing downwards that traces the lower half: (122, 8)
    // at i = 0, (64, 66) at 12 and (6, 8) at 24. The polygon's closing edge is the flat upper lip.
    for (int i = 0; i <= 24; ++i) {
        float a = PI * static_cast<float>(i) / 24;
        smile.push_back({64 + 58 * std::cos(a), 8 + 58 * std::sin(a)});
    }
    mouth.Polygon(smile, ShapeStyle::Outlined({0.45f, 0.12f, 0.1f, 1}, INK, 4));
    mouth.Ellipse({64, 52}, {26, 12}, ShapeStyle::Flat({0.95f, 0.42f, 0.45f, 1}));
    AddSprite(sprites, "ui/mouth", mouth);
}

// Adds a child whose centre lies at an offset from its parent's centre. Moving the parent carries
// the child along, which the card strip and the ball's face depend on.
GameObject& Rect(Runtime& rt, const std::string& name, GameObject& parent, Vector2 centre, Vector2 size) {
    GameObject& o = rt.CreateObject(name, &parent.transform());
    auto& r = o.AddComponent<RectTransform>();
    r.sizeDelta = size;
    r.SetAnchoredPosition(centre);
    return o;
}

Image& Picture(Runtime& rt, const std::string& name, GameObject& parent, Vector2 centre, Vector2 size,
               const std::string& sprite, Color color = WHITE) {
    auto& image = Rect(rt, name, parent, centre, size).AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

Text& Label(Runtime& rt, const std::string& name, GameObject& parent, Vector2 centre, Vector2 size,
            const std::string& text, float fontSize, Color color = WHITE, float outline = 0) {
    auto& label = Rect(rt, name, parent, centre, size).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.outlineWidth = outline;
    label.outlineColor = INK;
    return label;
}

// The name doubles as the caption. The label is a child of the face, raised by 6 to sit on the
// light part above the rim.
Button& MakeButton(Runtime& rt, GameObject& parent, const std::string& name, Vector2 centre, const std::string& sprite) {
    Image& face = Picture(rt, name, parent, centre, {300, 136}, sprite);
    Label(rt, name + "Label", face.gameObject(), {0, 6}, {300, 120}, name, 52, WHITE, 4);
    auto& button = face.gameObject().AddComponent<Button>();
    return button;
}

// Plays the figure's animations one after another and turns its pose into the face's movement: a
// squash for laughing, wide eyes for surprise, a slow breath when standing still.
class FigureFace : public Component {
public:
    // None of these is owned here. Start already uses figure, and LateUpdate uses the rest, so
    // BuildUiDemo fills them all in while it builds the screen.
    SkeletonGraphic* figure = nullptr;
    Transform* body = nullptr;
    Transform* eyes[2] = {nullptr, nullptr};
    Transform* mouth = nullptr;
    Text* caption = nullptr;

    void Start() override { Next(); }
    // Reads how far the current animation has come and sets the scales and the hop afresh, so
    // nothing builds up from frame to frame.
    void LateUpdate() override {
        if (!figure) return;
        FigurePose pose = figure->Pose();
        if (pose.animation.empty()) Next();
        float t = pose.normalized();
        // One full swing per animation, or three for a laugh. It is 0 at both ends, so the body is
        // back at its plain size when the next animation starts. In a laugh at t = 1/12 it is 1:
        // the body is 1.06 wide and 0.94 high, the mouth 2.0 high and the hop 14.
        float wave = std::sin(t * 2 * PI * (pose.animation == "Laugh" ? 3.0f : 1.0f));
        Vector2 bodyScale{1, 1};
        float eye = 1, mouthWidth = 1, mouthHeight = 1, hop = 0;
        if (pose.animation == "Laugh") {
            bodyScale = {1 + 0.06f * wave, 1 - 0.06f * wave};
            mouthHeight = 1.6f + 0.4f * wave;
            // The absolute value turns each swing into two hops, so a laugh has six.
            hop = 14 * std::abs(wave);
        } else if (pose.animation == "Wow") {
            eye = 1.35f;
            mouthWidth = 0.5f;
            // A negative height turns the mouth upside down, with the flat lip at the bottom.
            mouthHeight = -1.1f;
            bodyScale = {1 + 0.04f * wave, 1 + 0.04f * wave};
        } else {
            bodyScale = {1 + 0.02f * wave, 1 - 0.02f * wave};
            eye = t > 0.9f && t < 0.96f ? 0.15f : 1.0f;  // a blink near the end of each breath
        }
        body->SetLocalScale(bodyScale);
        // Overwriting the position works because the body rests at (0, 0) in its parent; eyes and
        // mouth are its children and hop with it.
        body->SetLocalPosition({0, hop, 0});
        for (auto* e : eyes) e->SetLocalScale({eye, eye});
        mouth->SetLocalScale({mouthWidth, mouthHeight});
        caption->text = pose.animation == "Laugh" ? "Laughing" : pose.animation == "Wow" ? "Amazed" : "Calm";
        // The small margin lets a time that ends a rounding error short of the duration still
        // count as finished.
        if (!pose.loop && pose.time >= pose.duration - 1e-4f) Next();
    }

private:
    void Next() {
        static const char* const ORDER[] = {"Stand_still", "Laugh", "Wow"};
        // index_ begins at -1 so that the first call picks entry 0.
        index_ = (index_ + 1) % 3;
        // Not looped, because LateUpdate waits for the end of a pass before moving on.
        figure->SetAnimation(ORDER[index_], false);
    }
    int index_ = -1;
};

// Holds nothing, since the objects are created through the runtime and the sprites go into the
// caller's library.
class Demo : public UiDemo {};

}  // namespace

std::unique_ptr<UiDemo> BuildUiDemo(Runtime& rt, SpriteLibrary& sprites) {
    MakeSprites(sprites);
    GameObject& canvas = rt.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();

    // The opaque sky fills the screen and has to lie under the rest, so it is made first.
    Picture(rt, "Sky", canvas, {0, 0}, {1920, 1080}, "ui/sky");
    Picture(rt, "Hills", canvas, {0, -380}, {1920, 480}, "ui/hills");
    Label(rt, "Title", canvas, {0, 400}, {1200, 160}, "Rollick", 130, WHITE, 8);

    Image& coins = Picture(rt, "CoinPill", canvas, {-740, 470}, {300, 90}, "ui/pill");
    Picture(rt, "Coin", coins.gameObject(), {-100, 0}, {76, 76}, "ui/coin");
    Label(rt, "CoinCount", coins.gameObject(), {30, 2}, {200, 80}, "1,250", 46);
    Image& hearts = Picture(rt, "HeartPill", canvas, {-420, 470}, {240, 90}, "ui/pill");
    Picture(rt, "Heart", hearts.gameObject(), {-70, 0}, {76, 76}, "ui/heart");
    Label(rt, "HeartCount", hearts.gameObject(), {30, 2}, {140, 80}, "5", 46);

    // Level cards in a horizontal scroll view; the locked ones wear the grey look.
    Image& strip = Picture(rt, "LevelStrip", canvas, {150, 60}, {1400, 330}, "ui/strip", {1, 1, 1, 0.55f});
    GameObject& viewport = Rect(rt, "Viewport", strip.gameObject(), {0, 0}, {1360, 300});
    // Without the mask the cards would show beyond the strip, as the content is 2420 wide in a
    // view of 1360.
    viewport.AddComponent<RectMask2D>();
    // The content starts with its left edge at the view's left edge.
    GameObject& content = Rect(rt, "Content", viewport, {(12 * 200 + 20 - 1360) / 2.0f, 0}, {12 * 200 + 20, 280});
    for (int i = 0; i < 12; ++i) {
        // Cards are 180 wide at steps of 200. The first centre is -1100 and the last 1100, which
        // leaves 20 free at either end of the content.
        float x = -(12 * 200 + 20) / 2.0f + 110 + 200 * i;
        Image& card = Picture(rt, "Level" + std::to_string(i + 1), content, {x, 0}, {180, 220}, "ui/card");
        // Levels 1 to 7 keep their colours and 8 to 12 turn grey. This changes just the look:
        // every card gets a Button.
        card.grey = i >= 7;
        Label(rt, "Number", card.gameObject(), {0, -16}, {180, 120}, std::to_string(i + 1), 72, WHITE, 5);
        card.gameObject().AddComponent<Button>();
    }
    auto& scroll = strip.gameObject().AddComponent<ScrollRect>();
    scroll.content = content.GetComponent<RectTransform>();
    scroll.viewport = viewport.GetComponent<RectTransform>();
    Label(rt, "StripCaption", canvas, {150, 260}, {800, 60}, "Grass world", 44, INK);

    // The animated figure on its own panel.
    Image& stage = Picture(rt, "FigurePanel", canvas, {-720, 60}, {360, 330}, "ui/panel", {1, 1, 1, 0.55f});
    Label(rt, "FigureTitle", canvas, {-720, 260}, {400, 60}, "Your ball", 44, INK);
    GameObject& figureObject = Rect(rt, "Figure", stage.gameObject(), {0, 20}, {220, 220});
    auto data = std::make_shared<SkeletonData>();
    data->name = "demo_ball";
    // These names must match the ones FigureFace plays and compares. The figure keeps time while
    // FigureFace moves the pictures; one round of the three lasts 4.2 s.
    data->animations = {{"Stand_still", 2.0f}, {"Laugh", 1.2f}, {"Wow", 1.0f}};
    data->skins = {"a_1"};
    auto& figure = figureObject.AddComponent<SkeletonGraphic>();
    figure.SetSkeletonData(data);
    Image& body = Picture(rt, "Body", figureObject, {0, 0}, {220, 220}, "ui/ball");
    Image& leftEye = Picture(rt, "LeftEye", body.gameObject(), {-40, 22}, {52, 52}, "ui/eye");
    Image& rightEye = Picture(rt, "RightEye", body.gameObject(), {40, 22}, {52, 52}, "ui/eye");
    Image& mouth = Picture(rt, "Mouth", body.gameObject(), {0, -40}, {90, 45}, "ui/mouth");
    auto& face = figureObject.AddComponent<FigureFace>();
    face.figure = &figure;
    face.body = &body.transform();
    face.eyes[0] = &leftEye.transform();
    face.eyes[1] = &rightEye.transform();
    face.mouth = &mouth.transform();
    // Starts empty because LateUpdate writes the text. It hangs on the panel and not the body, so
    // it stays still while the ball hops.
    face.caption = &Label(rt, "Pose", stage.gameObject(), {0, -130}, {340, 50}, "", 34, INK);

    // Daily reward progress as a radial fill.
    Picture(rt, "RewardBack", canvas, {760, -250}, {200, 200}, "ui/ring-back");
    Image& ring = Picture(rt, "RewardRing", canvas, {760, -250}, {200, 200}, "ui/ring");
    ring.type = ImageType::Filled;
    ring.fillMethod = ImageFillMethod::Radial360;
    // 0.7 of a full turn is 252 degrees. The 70% text below is separate and has to be changed with
    // it.
    ring.SetFillAmount(0.7f);
    Label(rt, "RewardText", canvas, {760, -250}, {200, 80}, "70%", 46, WHITE, 4);

    Image& field = Picture(rt, "NameField", canvas, {-560, -250}, {560, 90}, "ui/field");
    auto& typed = Label(rt, "NameText", field.gameObject(), {0, 0}, {520, 80}, "Player", 40, INK);
    typed.alignment = TextAnchor::MiddleLeft;
    auto& input = field.gameObject().AddComponent<InputField>();
    // The label is linked before the text is set, so that the field has somewhere to show it.
    input.textComponent = &typed;
    input.characterLimit = 16;
    input.SetTextWithoutNotify("Player");

    MakeButton(rt, canvas, "Play", {-340, -420}, "ui/button-green");
    MakeButton(rt, canvas, "Shop", {0, -420}, "ui/button-orange");
    MakeButton(rt, canvas, "Settings", {340, -420}, "ui/button-blue");
    return std::make_unique<Demo>();
}

}  // namespace rollick
