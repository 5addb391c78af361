/*
 * Checks the content of the shipped system settings against tables written out here. The catalogue
 * tests share one copy, loaded on first use through the installer's two read calls, and compare
 * its levels, skins, missions and mission kinds entry by entry. One test writes that copy out as
 * comma-separated lines and parses it back. The last one loads the document afresh for each row,
 * breaks one thing in it and looks for the matching error text.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/ProfileSetting.h"
#include "game/core/SettingsFile.h"
#include "game/level/GameController.h"
#include "game/live/AchievementBallData.h"
#include "game/live/AchievementSetting.h"
#include "game/progression/LevelConfig.h"
#include "game/scenes/SettingsInstallers.h"
#include "game/skin/SkinSetting.h"
#include "game/sound/SoundManager.h"

namespace game {
namespace {

using Ids = std::vector<int>;

// Only the catalogues are kept; the profile and sound settings that the same reading fills are
// dropped once loading ends.
struct Shipped {
    LevelConfig levels;
    SkinSetting skins;
    AchievementSetting kinds;
    AchievementBallData missions;
};

// The static is filled by the first test that asks, and later tests in the same run get the same
// object. EXPECT is used because ASSERT returns without a value, which a lambda returning Shipped
// can't do; a load problem is therefore reported in the first test, and the others go on with
// whatever was read.
const Shipped& Content() {
    static const Shipped shipped = [] {
        Shipped s;
        SettingsFile file;
        EXPECT_TRUE(file.Load(SystemSettingInstaller::FILE)) << file.ErrorText();
        ProfileSetting profile;
        SoundSetting sound;
        SystemSettingInstaller::Read(file, profile, s.levels, sound);
        SystemSettingInstaller::ReadCatalogues(file, s.skins, s.kinds, s.missions);
        EXPECT_TRUE(file.ok()) << file.ErrorText();
        return s;
    }();
    return shipped;
}

// Keeps the order of the run, so comparing the result checks the order of the levels as well as
// which ones are there.
Ids IdsOf(const std::vector<LevelConfigItem>& run) {
    Ids ids;
    for (const LevelConfigItem& item : run) ids.push_back(item.id);
    return ids;
}

// Both ends are included: Range(11, 20) holds ten ids. A start above the end gives an empty list.
Ids Range(int from, int to) {
    Ids ids;
    for (int i = from; i <= to; ++i) ids.push_back(i);
    return ids;
}

TEST(CatalogueContent, LevelsComeInRunsOfTwentyWithABonusAndABoss) {
    const LevelConfig& levels = Content().levels;
    // Stops the test here on a wrong size, since the loop below indexes all 160 entries.
    ASSERT_EQ(levels.levels.size(), 160u);
    // By position inside a run of twenty: the kinds for runs 1-2, 3-5 and 6-8.
    struct Band {
        int from, to;
        LevelType kinds[3];
    };
    using T = LevelType;
    // Positions 10 and 20 are left out because the bonus and the boss are checked apart. A
    // position that no band covers would pass without its kind being checked, so the bands must
    // leave no other gap.
    const Band bands[] = {
        {1, 3, {T::VeryEasy, T::Easy, T::Normal}}, {4, 6, {T::Easy, T::Normal, T::Normal}},
        {7, 9, {T::Normal, T::Normal, T::Hard}},   {11, 14, {T::Normal, T::Normal, T::Hard}},
        {15, 17, {T::Normal, T::Hard, T::Hard}},   {18, 19, {T::Hard, T::VeryHard, T::VeryHard}}};
    for (int id = 1; id <= 160; ++id) {
        SCOPED_TRACE(id);
        const LevelConfigItem& item = levels.levels[static_cast<std::size_t>(id - 1)];
        ASSERT_EQ(item.id, id);
        EXPECT_EQ(item.prefabName, "level_" + std::to_string(id));
        // Subtracting 1 first keeps the twentieth level in its own run: id 20 gives run 1, place
        // 20, and id 21 gives run 2, place 1. Id 47 gives run 3, place 7, so group 1 and the 7 to
        // 9 band, which expects Normal.
        const int run = (id - 1) / 20 + 1, at = (id - 1) % 20 + 1;
        const int group = run <= 2 ? 0 : run <= 5 ? 1 : 2;
        if (at == 10) {
            EXPECT_EQ(item.type, T::Bonus);
        } else if (at == 20) {
            EXPECT_EQ(item.type, T::Boss);
            // A boss's icon is the number of its run, so level 60 carries "3" and level 160
            // carries "8".
            EXPECT_EQ(item.icon, std::to_string(run));
        } else {
            for (const Band& band : bands)
                if (at >= band.from && at <= band.to) {
                    EXPECT_EQ(item.type, band.kinds[group]);
                }
            EXPECT_TRUE(item.icon.empty());
        }
        // The worlds alternate by the run: grass for odd runs, factory for even ones.
        EXPECT_EQ(GameController::MapTypeOf(id),
                  run % 2 == 1 ? GameStatic::TYPEMAP::Grass : GameStatic::TYPEMAP::Factory);
    }
    // Kinds never fall inside a run and never fall from one run to the next at the same place.
    for (int id = 2; id <= 160; ++id) {
        const LevelType kind = levels.GetTypeLevel(id);
        // The first level of a run is skipped because difficulty drops there on purpose of the
        // table: level 19 is VeryHard and level 21 VeryEasy. This also leaves it out of the
        // comparison between runs below; its kind is still pinned by the bands above.
        if (kind == T::Bonus || kind == T::Boss || (id - 1) % 20 == 0) continue;
        LevelType before = levels.GetTypeLevel(id - 1);
        // Looks past the bonus, so level 11 is compared with level 9. Only ids from 11 up get
        // here, so id - 2 is always a real level.
        if (before == T::Bonus) before = levels.GetTypeLevel(id - 2);
        // Compares the enum values themselves, so LevelType must list its difficulties from
        // easiest to hardest.
        EXPECT_LE(before, kind) << id;
        if (id > 20) {
            // Level 42 (Easy) is held against level 22 (VeryEasy), for example.
            EXPECT_LE(levels.GetTypeLevel(id - 20), kind) << id;
        }
    }
    EXPECT_TRUE(levels.Check().empty());
}

TEST(CatalogueContent, EachTwentyShowsAsTwoStrips) {
    const LevelConfig& levels = Content().levels;
    EXPECT_EQ(IdsOf(levels.GetProgress(3)), Range(1, 10));
    EXPECT_EQ(IdsOf(levels.GetProgress(15)), Range(11, 20));
    EXPECT_EQ(IdsOf(levels.GetProgress(20)), Range(21, 30)) << "a boss level shows the next strip";
    EXPECT_TRUE(levels.GetProgress(160).empty()) << "nothing follows the last boss";
    // Starts at the first level of each strip, 1, 11 and so on to 151, where the answer must be
    // the strip that level opens.
    for (int first = 1; first < 160; first += 10)
        EXPECT_EQ(IdsOf(levels.GetProgress(first)), Range(first, first + 9)) << first;
}

TEST(CatalogueContent, ThirtyThreeSkinsByKindAndPrice) {
    const std::vector<SkinItem>& skins = Content().skins.listSkins;
    ASSERT_EQ(skins.size(), 33u);
    // Prices of skins 3 to 14 in id order, hence the index id - 3 below.
    const Ids coinPrices = {1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 7500, 9000, 12000, 15000};
    // Missions of skins 19 to 30 in id order: skin 19 belongs to mission 1 and skin 30 to mission
    // 16.
    const Ids missionOf = {1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 15, 16};
    for (int id = 1; id <= 33; ++id) {
        SCOPED_TRACE(id);
        const SkinItem& skin = skins[static_cast<std::size_t>(id - 1)];
        ASSERT_EQ(skin.id, id);
        EXPECT_EQ(skin.nameSkinSpine, "a_" + std::to_string(id));
        EXPECT_FALSE(skin.nameShow.empty());
        if (id <= 2) {
            EXPECT_EQ(skin.type, SkinType::Free);
        } else if (id <= 14) {
            EXPECT_EQ(skin.type, SkinType::Coin);
            EXPECT_EQ(skin.price, coinPrices[static_cast<std::size_t>(id - 3)]);
        } else if (id <= 18) {
            // The prizes of videos: dearer than anything on sale.
            EXPECT_EQ(skin.type, SkinType::Coin);
            EXPECT_GE(skin.price, 20000);
            EXPECT_LE(skin.price, 40000);
            // Index id - 2 is the skin just before this one, so prices must rise strictly. Skin 15
            // is measured against skin 14, the dearest on sale at 15000.
            EXPECT_GT(skin.price, skins[static_cast<std::size_t>(id - 2)].price);
        } else if (id <= 30) {
            EXPECT_EQ(skin.type, SkinType::Achievement);
            // For an Achievement skin the price field holds the id of the mission that unlocks it,
            // not an amount of coins.
            EXPECT_EQ(skin.price, missionOf[static_cast<std::size_t>(id - 19)]);
        } else {
            EXPECT_EQ(skin.type, id == 33 ? SkinType::Exclusive : SkinType::Premium);
        }
    }
}

TEST(CatalogueContent, SixteenMissionsWithAKindForEveryDeed) {
    const Shipped& s = Content();
    for (AchievementType type : AllAchievementTypes()) {
        const AchievementItem* kind = s.kinds.FindByType(type);
        // Every type the code knows needs a configured kind, and the test must stop without one
        // because the next lines read through the pointer.
        ASSERT_NE(kind, nullptr) << AchievementTypeName(type);
        EXPECT_NE(kind->des.find("{0}"), std::string::npos) << kind->des;
        EXPECT_EQ(kind->des.find(','), std::string::npos) << "the line form cuts at a comma: " << kind->des;
    }
    struct Row {
        int id;
        AchievementType kind;
        int target;
    };
    using A = AchievementType;
    const std::vector<Row> rows = {{1, A::PassLevel, 10},
                                   {2, A::PassLevel, 40},
                                   {3, A::PassLevel, 160},
                                   {4, A::ThreeStar, 15},
                                   {5, A::CollectStar, 150},
                                   {6, A::CollectCoin, 300},
                                   {7, A::CollectCoin, 1500},
                                   {8, A::DefeatBoss, 1},
                                   {9, A::DefeatBoss, 8},
                                   {10, A::DefeatHardLevel, 20},
                                   {11, A::PassLevelAgain, 10},
                                   {12, A::UnlockBall, 10},
                                   {13, A::Login, 7},
                                   {14, A::WatchVideo, 10},
                                   {15, A::PassLevelWithoutLoseHeart, 10},
                                   {16, A::UnlockAllAchievementBall, 1}};
    ASSERT_EQ(s.missions.ballAchieves.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AchievementBallItem& mission = s.missions.ballAchieves[i];
        EXPECT_EQ(mission.id, rows[i].id);
        // A mission's type is the id of a configured kind, so it has to be looked up before it can
        // be compared with an AchievementType.
        ASSERT_NE(s.kinds.FindById(mission.type), nullptr);
        EXPECT_EQ(s.kinds.FindById(mission.type)->type, rows[i].kind) << mission.id;
        EXPECT_EQ(mission.value, rows[i].target) << mission.id;
    }
    // Missions that unlock a skin are those an achievement skin names; the others only show their message.
    std::set<int> rewarded;
    for (const SkinItem& skin : s.skins.listSkins)
        if (skin.type == SkinType::Achievement) rewarded.insert(skin.price);
    // Being a set, this checks which missions are named, not how many skins name each. Missions 3,
    // 7, 11 and 14 are the ones without a skin.
    EXPECT_EQ(rewarded, (std::set<int>{1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 15, 16}));
    EXPECT_TRUE(s.missions.Check(s.kinds).empty());
}

TEST(CatalogueContent, TheLineFormReadsTheSameCatalogues) {
    const Shipped& s = Content();
    std::string levelLines, skinLines, kindLines, missionLines;
    // The columns must stand in the order FromLines reads them. An empty icon still takes its
    // place, as in "1,VeryEasy,,level_1".
    for (const LevelConfigItem& l : s.levels.levels)
        levelLines +=
            std::to_string(l.id) + "," + LevelTypeName(l.type) + "," + l.icon + "," + l.prefabName + "\n";
    for (const SkinItem& k : s.skins.listSkins)
        skinLines += std::to_string(k.id) + "," + SkinTypeName(k.type) + "," + std::to_string(k.price) + "," +
                     k.nameShow + "," + k.nameSkinSpine + "\n";
    for (const AchievementItem& k : s.kinds.listItems)
        kindLines += std::to_string(k.id) + "," + AchievementTypeName(k.type) + "," + k.des + "\n";
    // The type goes out as the number of its kind, while the level, skin and kind lines above
    // write type names.
    for (const AchievementBallItem& m : s.missions.ballAchieves)
        missionLines +=
            std::to_string(m.id) + "," + std::to_string(m.type) + "," + std::to_string(m.value) + "\n";
    // One list collects the problems of all four parsers, so a single check afterwards covers
    // them.
    std::vector<std::string> errors;
    LevelConfig levels = LevelConfig::FromLines(levelLines, &errors);
    SkinSetting skins = SkinSetting::FromLines(skinLines, &errors);
    AchievementSetting kinds = AchievementSetting::FromLines(kindLines, &errors);
    AchievementBallData missions = AchievementBallData::FromLines(missionLines, &errors);
    EXPECT_TRUE(errors.empty());
    // The sizes are asserted before each loop because the loops index the parsed lists by
    // position.
    ASSERT_EQ(levels.levels.size(), 160u);
    for (std::size_t i = 0; i < 160; ++i) {
        EXPECT_EQ(levels.levels[i].type, s.levels.levels[i].type);
        EXPECT_EQ(levels.levels[i].icon, s.levels.levels[i].icon);
    }
    ASSERT_EQ(skins.listSkins.size(), 33u);
    for (std::size_t i = 0; i < 33; ++i) {
        EXPECT_EQ(skins.listSkins[i].price, s.skins.listSkins[i].price);
        EXPECT_EQ(skins.listSkins[i].nameShow, s.skins.listSkins[i].nameShow);
    }
    ASSERT_EQ(kinds.listItems.size(), s.kinds.listItems.size());
    for (std::size_t i = 0; i < kinds.listItems.size(); ++i)
        EXPECT_EQ(kinds.listItems[i].des, s.kinds.listItems[i].des);
    ASSERT_EQ(missions.ballAchieves.size(), 16u);
    // Index 8 is mission 9, the one that asks for eight bosses.
    EXPECT_EQ(missions.ballAchieves[8].value, 8);
}

TEST(CatalogueChecks, ProblemsNameTheFieldAndTheGameStillStarts) {
    // The change is a key matched by the ifs below, and expected is the part of the error text
    // that follows the file name. A new row needs its own if, or the document stays good and the
    // row fails.
    struct Row {
        const char* change;
        const char* expected;
    };
    // Each row breaks one thing in an otherwise good document.
    const std::vector<Row> rows = {
        {"levelBoss",
         "field 'levelConfig.levels': level 2: a Boss level's icon must be a boss number from 1 to 8, not "
         "'9'"},
        {"skinId", "field 'skinSetting.listSkins': skin 0: the id must be above 0"},
        {"skinTwice", "field 'skinSetting.listSkins': skin 1: the id is used twice"},
        {"noFree", "field 'skinSetting.listSkins': no skin is Free"},
        {"price", "field 'skinSetting.listSkins': skin 3: its price 77 names no mission"},
        {"figure", "field 'skinSetting.listSkins': skin 3: its figure 'b_3' is not one of a_1 ... a_33"},
        {"skinKind", "field 'skinSetting.listSkins[2].type': 'Gold' is not a SkinType"},
        {"missionKind", "field 'achievementBallData.ballAchieves': mission 1: its kind 40 is not configured"},
        {"noKind", "field 'achievementSetting.listItems': no kind counts WatchVideo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        // Loaded anew for each row so that one row's damage doesn't carry over to the next.
        SettingsFile file;
        ASSERT_TRUE(file.Load(SystemSettingInstaller::FILE));
        nlohmann::json document = file.root();
        const std::string change = row.change;
        // A reference into the copied document, so the edits below change what is handed to Use.
        auto& skins = document["skinSetting"]["listSkins"];
        // Replaces the whole list with two levels; icon 9 lies just past the last boss number, 8.
        if (change == "levelBoss")
            document["levelConfig"]["levels"] =
                R"([{"id":1,"type":"Easy","icon":"","prefabName":"a"},{"id":2,"type":"Boss","icon":"9","prefabName":"b"}])"_json;
        if (change == "skinId") skins[5]["id"] = 0;
        if (change == "skinTwice") skins[1]["id"] = 1;
        // Both Free skins have to change, as one left over would satisfy the rule.
        if (change == "noFree") skins[0]["type"] = skins[1]["type"] = "Coin";
        // The comma joins both assignments under the one if. Index 2 is skin 3, the id the message
        // names, whereas a bad type name is reported by index.
        if (change == "price") skins[2]["type"] = "Achievement", skins[2]["price"] = 77;
        if (change == "figure") skins[2]["nameSkinSpine"] = "b_3";
        if (change == "skinKind") skins[2]["type"] = "Gold";
        if (change == "missionKind") document["achievementBallData"]["ballAchieves"][0]["type"] = 40;
        // Position 10 in the shipped list has to be the WatchVideo kind, so reordering that list
        // breaks this row.
        if (change == "noKind") document["achievementSetting"]["listItems"].erase(10);
        // The name given here is the one the error text must start with.
        file.Use("test.json", document);
        ProfileSetting profile;
        LevelConfig levels;
        SoundSetting sound;
        SkinSetting skinSetting;
        AchievementSetting kinds;
        AchievementBallData missions;
        SystemSettingInstaller::Read(file, profile, levels, sound);
        SystemSettingInstaller::ReadCatalogues(file, skinSetting, kinds, missions);
        ASSERT_FALSE(file.ok());
        // Only a part of the text is looked for, so further problems caused by the same change
        // don't fail the row.
        EXPECT_NE(file.ErrorText().find(std::string("test.json: ") + row.expected), std::string::npos)
            << file.ErrorText();
        if (change == "skinTwice") {
            EXPECT_EQ(skinSetting.listSkins.size(), 32u) << "the repeated id is left out";
        }
    }
}

}  // namespace
}  // namespace game
