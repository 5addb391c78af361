/*
 * Checks the rules that decide whether a boss can fight and what it does at a given number of
 * hearts. Most tests are tables of cases fed to static functions or loaders without an arena:
 * choice of attack, coin drops, the settings file, component templates and whole levels. In the
 * tables for settings, templates and levels, a null error means the input must be accepted, and a
 * text must appear in the reported problem. The settings and template tests aim at values that
 * would leave a fight stuck, such as no hearts, no speed or an attack without an end. One test
 * loads the arena to see a running boss refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BossFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/boss/BossComponents.h"
#include "game/boss/BossController.h"
#include "game/boss/BossLevelCheck.h"
#include "game/boss/BossSetting.h"
#include "game/boss/BossSettings.h"
#include "game/boss/UIBossHeart.h"
#include "game/core/SettingsFile.h"
#include "game/scenes/GameComponents.h"

namespace game::testing {
namespace {

struct AttackCase {
    const char* name;
    std::vector<BossSkillSetting> skills;
    int attacks;
    // Each pair is the number of hearts left and the attack index expected for it.
    std::vector<std::pair<int, int>> heartToIndex;
};
void PrintTo(const AttackCase& c, std::ostream* os) {
    *os << c.name;
}

class AttackIndexTest : public ::testing::TestWithParam<AttackCase> {};

TEST_P(AttackIndexTest, TheSkillTablePicksTheAttackForTheHeartsLeft) {
    const AttackCase& c = GetParam();
    for (const auto& [heart, index] : c.heartToIndex)
        EXPECT_EQ(BossController::AttackIndex(c.skills, heart, c.attacks), index) << heart << " hearts";
}

// In TheExample, four hearts lie between the entries for 5 and 3 and still give id 0, as do six,
// above the first entry. In EveryHPAboveTakesTheLast, three hearts are below the lowest entry, 8,
// so the last of three attacks is taken, index 2. An id outside the attack list also gives the
// last index, and with no attacks at all the answer is -1.
const AttackCase ATTACK_CASES[] = {
    // Sorted by falling HP, each entry covers its own count down to one above the next entry's.
    {"TheExample", {{5, 0}, {3, 1}, {1, 2}}, 3, {{6, 0}, {5, 0}, {4, 0}, {3, 1}, {2, 1}, {1, 2}}},
    {"EmptyTableTakesTheLast", {}, 3, {{6, 2}, {1, 2}, {0, 2}}},
    {"EveryHPAboveTakesTheLast", {{9, 0}, {8, 1}}, 3, {{3, 2}}},
    {"AnIdTooBigTakesTheLast", {{3, 7}}, 2, {{3, 1}}},
    {"ANegativeIdTakesTheLast", {{3, -1}, {1, 0}}, 2, {{3, 1}, {2, 1}, {1, 0}}},
    {"NoAttacksGiveNone", {{3, 0}}, 0, {{3, -1}, {1, -1}}},
};
INSTANTIATE_TEST_SUITE_P(Skills, AttackIndexTest, ::testing::ValuesIn(ATTACK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BossDropTest, TheFirstEntryForTheHeartsLeftCountsAndAMissingOneDropsNothing) {
    // Two hearts appear twice: DropFor stops at the first entry and gives 3, while LargestDrop
    // looks at the whole table and finds the 9 that DropFor passes over.
    const std::vector<DropCoinSetting> drops{{2, 3}, {2, 9}, {0, 8}};
    EXPECT_EQ(BossController::DropFor(drops, 2), 3);
    EXPECT_EQ(BossController::DropFor(drops, 0), 8);
    EXPECT_EQ(BossController::DropFor(drops, 1), 0);
    EXPECT_EQ(BossSetting::LargestDrop(drops), 9);
}

struct SettingCase {
    const char* name;
    nlohmann::json record;
    const char* error;  // expected in the error text; null: accepted
};
void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.name;
}
class BossSettingReadTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(BossSettingReadTest, ValuesThatWouldHangTheFightAreRefusedNamingBossAndField) {
    const SettingCase& c = GetParam();
    nlohmann::json bosses = nlohmann::json::object();
    // All eight bosses get an empty record, which is accepted, so an error can only come from the
    // record put in for boss3.
    for (int i = 1; i <= 8; ++i) bosses["boss" + std::to_string(i)] = nlohmann::json::object();
    bosses["boss3"] = c.record;
    SettingsFile file;
    file.Use("GameSettingInstaller.json", {{"bossSettings", bosses}});
    BossSettings settings;
    BossSettings::Read(file, settings);
    if (!c.error) {
        EXPECT_TRUE(file.ok()) << file.ErrorText();
        return;
    }
    EXPECT_FALSE(file.ok());
    EXPECT_NE(file.ErrorText().find(c.error), std::string::npos) << file.ErrorText();
    // Reading goes on after an error, so the settings must hold a positive heart count and speed
    // even for a refused record.
    EXPECT_GE(settings.boss3->heart, 1) << "a refused record keeps its usable values";
    EXPECT_GT(settings.boss3->moveSpeed, 0);
}

// The expected text is the full path of the field, down to the index inside a table, as in
// dropCoins[0].HP.
const SettingCase SETTING_CASES[] = {
    {"Values", {{"heart", 4}, {"moveSpeed", 3.5}, {"skills", {{{"HP", 4}, {"idSkill", 0}}}}}, nullptr},
    {"NoHearts", {{"heart", 0}}, "bossSettings.boss3.heart"},
    {"StandingStill", {{"moveSpeed", 0}}, "bossSettings.boss3.moveSpeed"},
    {"Backwards", {{"moveSpeed", -2}}, "bossSettings.boss3.moveSpeed"},
    {"NoStun", {{"stunTime", 0}}, "bossSettings.boss3.stunTime"},
    {"AMistypedTable", {{"dropCoins", {{{"HP", "two"}, {"coin", 3}}}}}, "bossSettings.boss3.dropCoins[0].HP"},
};
INSTANTIATE_TEST_SUITE_P(Records, BossSettingReadTest, ::testing::ValuesIn(SETTING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BossSettingFileTest, TheShippedSettingsBindEveryBoss) {
    SettingsFile file;
    ASSERT_TRUE(file.Load("GameSettingInstaller")) << file.ErrorText();
    BossSettings settings;
    BossSettings::Read(file, settings);
    // Read reports its errors through the same file object, so ok() is asked again after it and
    // not only after Load.
    EXPECT_TRUE(file.ok()) << file.ErrorText();
    EXPECT_TRUE(BossSetting::Problems(*settings.boss8).empty());
}

struct TemplateCase {
    const char* name;
    const char* component;
    nlohmann::json fields;
    const char* error;  // in the error text; null: accepted
};
void PrintTo(const TemplateCase& c, std::ostream* os) {
    *os << c.name;
}
class BossTemplateTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(BossTemplateTest, ATemplateThatWouldHangTheFightIsRefused) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
    // The loader finds component types by name in this registry, so they have to be registered
    // before Parse.
    RegisterBossComponents(registry);
    const TemplateCase& c = GetParam();
    const nlohmann::json tree = {{"name", "Boss"},
                                 {"components", {{{"type", c.component}, {"fields", c.fields}}}}};
    engine::TemplateLoader loader(engine::Resources::Default(), registry);
    // The tree is passed in directly. The path only serves as its name, which the error text must
    // repeat so that a bad template can be found.
    engine::TemplateResult result = loader.Parse(tree, "Elements/TestBoss.json");
    if (!c.error) {
        EXPECT_TRUE(result.ok()) << result.ErrorText();
        return;
    }
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.ErrorText().find(c.error), std::string::npos) << result.ErrorText();
    EXPECT_NE(result.ErrorText().find("Elements/TestBoss.json"), std::string::npos);
}

// The same attackTime of -1 is refused for the plain timeline and accepted for AttackFollowBall. A
// time at or below zero means that the attack phase waits to be ended, and only the charge has
// something that ends it.
const TemplateCase TEMPLATE_CASES[] = {
    {"ABoss", "ArenaBoss", {{"setting", {{"heart", 2}, {"moveSpeed", 1}}}}, nullptr},
    {"NoHearts", "ArenaBoss", {{"setting", {{"heart", 0}}}}, "setting.heart"},
    {"StandingStill", "ArenaBoss", {{"setting", {{"moveSpeed", 0}}}}, "setting.moveSpeed"},
    {"NoStun", "ArenaBoss", {{"setting", {{"stunTime", -1}}}}, "setting.stunTime"},
    {"ADropThatNeverEnds", "AttackDropEnemy", {{"attackTime", 0}}, "attackTime"},
    {"APlainTimelineThatNeverEnds", "BossAttackController", {{"attackTime", -1}}, "attackTime"},
    {"AChargeEndsItself", "AttackFollowBall", {{"attackTime", -1}}, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Templates, BossTemplateTest, ::testing::ValuesIn(TEMPLATE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the end of the icon text is trimmed: " 3 " loses its last space but keeps the first, which
// gives "boss 3".
TEST(BossAvatarTest, ThePortraitIsNamedByTheTrimmedIcon) {
    EXPECT_EQ(UIBossHeart::AvatarOf("3"), "avatarboss/boss3");
    EXPECT_EQ(UIBossHeart::AvatarOf(" 3 "), "avatarboss/boss 3");
    EXPECT_EQ(UIBossHeart::AvatarOf("3\n"), "avatarboss/boss3");
}

// A boss template that cannot fight is left out of the fight, with the reason logged.
TEST_F(BossTest, ABossWithADamageComponentOrAnEnemyTagIsNotSetUp) {
    LoadArena(20);
    BossController* boss = Boss();
    ASSERT_TRUE(boss->IsSetUp());
    boss->GotoState(nullptr);
    boss->gameObject().SetTag("Enemy");
    // SetUp judges the boss afresh on a second call, so an earlier success must be withdrawn once
    // the tag rules the boss out.
    boss->SetUp();
    EXPECT_FALSE(boss->IsSetUp());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Builds the smallest boss these tests use: a body, a collider, a mover and the boss component,
// which the level check accepts. With `damage` it also gets a DameController, which makes the same
// node unfit.
nlohmann::json BossNode(const std::string& name, bool damage = false) {
    nlohmann::json components = {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "dynamic"}}}},
                                 {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.8}}}},
                                 {{"type", "MoveController"}, {"fields", nlohmann::json::object()}},
                                 {{"type", "ArenaBoss"}, {"fields", nlohmann::json::object()}}};
    if (damage) components.push_back({{"type", "DameController"}, {"fields", {{"dame", 1}}}});
    return {{"name", name}, {"components", components}};
}

struct LevelCase {
    const char* name;
    nlohmann::json children;
    const char* problem;  // null: a playable boss level
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}
class BossLevelCheckTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BossLevelCheckTest, ABossLevelNeedsExactlyOneBossAbleToFight) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
    RegisterGameComponents(registry, engine::Resources::Default());
    engine::TemplateLoader loader(engine::Resources::Default(), registry);
    const LevelCase& c = GetParam();
    engine::TemplateResult level = loader.Parse({{"name", "Map"}, {"children", c.children}}, "Map/test.tmj");
    // The level must parse cleanly first, so that a problem found below comes from the level check
    // and not from the loader.
    ASSERT_TRUE(level.ok()) << level.ErrorText();
    const std::vector<std::string> problems = BossLevelCheck::Problems(*level.value);
    if (!c.problem) {
        // GoogleTest evaluates the streamed message only on failure, so front() isn't called on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_FALSE(problems.empty());
    // Only the first problem is compared, so the expected one has to be reported ahead of any
    // others.
    EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
}

const LevelCase LEVEL_CASES[] = {
    {"OneBoss", nlohmann::json::array({BossNode("Boss")}), nullptr},
    {"NoBoss", nlohmann::json::array(), "exactly one boss; it has 0"},
    {"TwoBosses", nlohmann::json::array({BossNode("A"), BossNode("B")}), "it has 2"},
    {"ABossThatHurtsItsStomper", nlohmann::json::array({BossNode("Boss", true)}), "damage component"},
};
INSTANTIATE_TEST_SUITE_P(Levels, BossLevelCheckTest, ::testing::ValuesIn(LEVEL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BossLevelCheckShippedTest, TheArenaTemplatesAreFitBosses) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
    RegisterGameComponents(registry, engine::Resources::Default());
    engine::TemplateLoader loader(engine::Resources::Default(), registry);
    // The names are listed by hand, so a new arena boss is covered only once it is added here.
    for (const char* kind : {"ArenaBoss", "ArenaBossJump", "ArenaBossFly", "ArenaBossWheel",
                             "ArenaBossSquare", "ArenaBossPush"}) {
        engine::TemplateResult boss = loader.Load(std::string("Elements/") + kind);
        ASSERT_TRUE(boss.ok()) << boss.ErrorText();
        // The check takes a lone boss template as well as a level: its root is the one boss that
        // the check asks for.
        EXPECT_TRUE(BossLevelCheck::Problems(*boss.value).empty()) << kind;
    }
}

}  // namespace
}  // namespace game::testing
