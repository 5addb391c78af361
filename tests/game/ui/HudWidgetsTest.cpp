/*
 * Checks the HUD's small displays: the blood drops and heart count, a heart count standing alone,
 * the tutorial hints and the ball picture. A test sets the GameStatic values first, creates the
 * widget, then fires signals on the fixture's bus or sends input and reads the widget itself.
 * GameStatic is global, so the values have to be in place before the widget or signal that reads
 * them. Signals act within the Fire call, so the checks after them need no frame.
 */
#include "HudFixture.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/ui/Text.h"
#include "game/ui/MobileInputController.h"
#include "game/ui/TutorialButtonsIngame.h"
#include "game/ui/UpdateBallSkinUIIngame.h"
#include "game/ui/UpdateBloodHeart.h"

namespace game::testing {
namespace {

class HudWidgetsTest : public HudTest {};

// Draws the drops as text in list order, '#' for shown and '.' for hidden, so ".##" means that
// only the first is empty.
std::string Drops(const UpdateBloodHeart& hearts) {
    std::string shown;
    for (const auto& drop : hearts.imgBloods) shown += drop->activeSelf() ? '#' : '.';
    return shown;
}

TEST_F(HudWidgetsTest, BloodDropsEmptyFromTheFirstAndTheCountShowsTheHearts) {
    GameStatic::HEART = 4;
    BuildHud(1);
    EXPECT_EQ(Drops(*hud.hearts), "###") << "full blood when shown";
    EXPECT_EQ(hud.hearts->txtHeart->text, "4");
    struct Case {
        int heart, blood;
        const char* drops;
    };
    // The cases run in sequence on one HUD, draining 3, 2, 1, 0 from the first drop onwards. The
    // last one refills from empty, which shows that hidden drops come back, and uses a count of
    // two digits.
    const Case cases[] = {{4, 3, "###"}, {4, 2, ".##"}, {4, 1, "..#"}, {4, 0, "..."}, {12, 3, "###"}};
    for (const Case& c : cases) {
        bus().Fire(SignalUpdateUIHeart(c.heart, c.blood));
        EXPECT_EQ(Drops(*hud.hearts), c.drops) << "blood " << c.blood;
        EXPECT_EQ(hud.hearts->txtHeart->text, std::to_string(c.heart));
    }
}

// A heart count on its own text, as a popup or a corner of the screen carries it.
class HeartTextTest : public HudTest {
  protected:
    // The object is put together before FinishConstruction hands it the container, so the count
    // already has its Text beside it when it is brought to life. HEART has to be set before the
    // call if the first text matters.
    UpdateTextHeart& MakeCount() {
        engine::GameObject& o = runtime->CreateUnderConstruction("HeartCount");
        o.AddComponent<engine::RectTransform>();
        o.AddComponent<engine::Text>();
        auto& count = o.AddComponent<UpdateTextHeart>();
        runtime->FinishConstruction(o, container.get());
        Frame();
        return count;
    }
    // Returns a reference to the live text, not a copy, so a kept result would change with the
    // widget.
    static const std::string& Shown(UpdateTextHeart& c) {
        return c.gameObject().GetComponent<engine::Text>()->text;
    }
};

TEST_F(HeartTextTest, ShowsTheProfilesHeartsNotTheSignals) {
    GameStatic::HEART = 2;
    UpdateTextHeart& count = MakeCount();
    EXPECT_EQ(Shown(count), "2");
    GameStatic::HEART = 7;
    // The signal is only a prompt to read the profile again: it carries 99, but the text has to
    // show the 7 stored in HEART.
    bus().Fire(SignalUpdateUIHeart(99, 3));
    EXPECT_EQ(Shown(count), "7");
}

TEST_F(HeartTextTest, KeepsUpdatingAfterItsWidgetIsDisabledAndEnabledAgain) {
    GameStatic::HEART = 3;
    UpdateTextHeart& count = MakeCount();
    engine::GameObject& o = count.gameObject();

    o.SetActive(false);
    GameStatic::HEART = 5;
    bus().Fire(SignalUpdateUIHeart(5, 3));
    EXPECT_EQ(Shown(count), "3") << "a hidden count is not updated";

    o.SetActive(true);
    EXPECT_EQ(Shown(count), "5") << "shown again, it catches up";
    GameStatic::HEART = 6;
    bus().Fire(SignalUpdateUIHeart(6, 3));
    EXPECT_EQ(Shown(count), "6");

    // Disabling the component alone, a few times over, behaves the same.
    for (int heart : {8, 9}) {
        // Each round changes HEART only after the count is enabled again, so catching up on enable
        // cannot hide a lost subscription. In the first round the text is still 6 until the signal
        // brings it to 8.
        count.SetEnabled(false);
        count.SetEnabled(true);
        GameStatic::HEART = heart;
        bus().Fire(SignalUpdateUIHeart(heart, 3));
        EXPECT_EQ(Shown(count), std::to_string(heart));
    }
}

class TutorialTest : public HudTest {
  protected:
    // A hint may be gone altogether or just inactive, and both count as not shown. IsAlive is
    // asked first because a dead handle must not be followed.
    bool Shown(const engine::ObjectHandle& hint) { return hint.IsAlive() && hint->activeSelf(); }
    TutorialButtonsIngame* tutorial() { return hud.tutorial.Get(); }
};

TEST_F(TutorialTest, OnTheFirstLevelEachHintGoesWithItsFirstUseAndTheTutorialWithTheLast) {
    BuildHud(1);
    ASSERT_TRUE(tutorial());
    // A raw pointer, good only while the tutorial lives. After the last hint is used the test goes
    // back to the handle in hud.
    auto* tut = tutorial();
    EXPECT_TRUE(tut->isActiveTutorial);
    EXPECT_TRUE(Shown(tut->tutLeft) && Shown(tut->tutRight) && Shown(tut->tutJump));

    engine::Vector2 left = CentreOf(*hud.left);
    for (int i = 0; i < 2; ++i) {
        input.pointers().Press(0, left);
        input.pointers().Release(0, left);
    }
    EXPECT_FALSE(Shown(tut->tutLeft));
    EXPECT_EQ(tut->countDone, 1) << "pressing left twice counts once";

    // Right is used by key where left was touched, so a hint has to follow the use of its control
    // and not the device.
    input.keys().KeyDown(engine::Key::Right);
    input.keys().KeyUp(engine::Key::Right);
    EXPECT_EQ(tut->countDone, 2);
    EXPECT_TRUE(Shown(tut->tutJump));

    input.keys().KeyDown(engine::Key::Space);
    // Lets the tutorial's removal finish before its handle is checked.
    Frame();
    EXPECT_FALSE(hud.tutorial.IsAlive()) << "all three done: the tutorial is gone";
    // Its subscriptions went with it (a signal reaching it now would touch freed memory).
    Take();
    input.keys().KeyUp(engine::Key::Space);
    input.keys().KeyDown(engine::Key::Space);
    input.keys().KeyDown(engine::Key::A);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Jump 1", "Move -1"}));
}

// Also shows that the controls fire their signals with no tutorial present.
TEST_F(TutorialTest, BeyondTheFirstLevelThereIsNoTutorial) {
    BuildHud(2);
    EXPECT_FALSE(hud.tutorial.IsAlive());
    input.keys().KeyDown(engine::Key::Left);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Move -1"}));
}

TEST_F(HudWidgetsTest, TheBallPictureWearsTheSkinInPlay) {
    std::string error;
    // The figure starts in a_1, as the assertion below confirms, so finding a_7 at the end can
    // only come from the widget.
    auto data = engine::SkeletonData::FromJson(
        {{"name", "ball"}, {"skins", {"a_1", "a_7"}}, {"animations", {{"Stand_still", 1.0}}}}, error);
    ASSERT_TRUE(data) << error;
    GameStatic::CURRENT_NAME_SKIN = std::string("a_7");
    engine::GameObject& o = runtime->CreateObject("BallPicture");
    auto& figure = o.AddComponent<engine::SkeletonGraphic>();
    figure.SetSkeletonData(data);
    ASSERT_EQ(figure.skin(), "a_1");
    // The handle pairs the figure with the life of the object that owns it, and is set before the
    // first frame so the widget has its target when it runs.
    o.AddComponent<UpdateBallSkinUIIngame>().mainBall = {&figure, o.Life()};
    Frame();
    EXPECT_EQ(figure.skin(), "a_7");
}

}  // namespace
}  // namespace game::testing
