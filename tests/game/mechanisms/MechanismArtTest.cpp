/*
 * Builds one level holding the new mechanism kinds and checks the pictures their parts show.
 * EveryKind lays the elements out in a row and links them to their markers, levers and buttons;
 * each test plays that map in the grass world and then in the factory world. The first test looks
 * at warnings, missing sprites and whether a rebuild paints again, the second compares the
 * textures of the two worlds. Between worlds the tests call TearDown and SetUp themselves, so each
 * Play starts from a fresh fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "MechanismFixture.h"
#include "engine/physics/Collider2D.h"
#include "game/mechanisms/MechanismArt.h"

namespace game::testing {
namespace {

constexpr float GROUND = 2;

// One of every new element kind, with the markers they need, along 90 units of ground.
MechanismMap EveryKind() {
    MechanismMap map;
    // Wider than the default 40, to make room for the long row of elements.
    map.width = 100;
    map.Ground(0, 100, GROUND);
    map.Ground(0, 100, 16, 14.5f);  // a ceiling for the hanging kinds
    map.Element("StartPoint", 2, GROUND + 1);
    float x = 6;
    // Moves x first and then returns it, so the first element stands at 11. Later uses of plain x
    // stay in the column of the element just placed, which is how markers line up with it.
    auto next = [&x](float step = 5) { return x += step; };
    const int bar = map.Element("SawBar", next(), GROUND + 1.5f);
    map.Marker("TargetMove", x, GROUND + 5, bar);
    // Placed before the lever, since a reference needs the id of an element that already exists;
    // the same holds for the bar above.
    const int cut = map.Element("CutScene", x, GROUND + 4);
    map.Marker("EndCamera", x, GROUND + 4, cut);
    map.Element("LeverSawBar", next(), GROUND + 1.8f,
                {MechanismMap::Ref("moveByObjectControl", bar), MechanismMap::Ref("cutSceneController", cut)});
    const int autoBar = map.Element("SawBarAuto", next(), GROUND + 5);
    map.Marker("TargetMove", x, GROUND + 1.5f, autoBar);
    const int patrol = map.Element("SawPatrol", next(), GROUND + 3);
    map.Marker("TargetMove", x + 3, GROUND + 3, patrol);
    const int upright = map.Element("SawPatrolVertical", next(), GROUND + 2);
    map.Marker("TargetMove", x, GROUND + 6, upright);
    // The ceiling's underside is at 14.5, so a hanging element at 14.25 sits a quarter unit below
    // it.
    const int chain = map.Element("ChainSaw", next(), 14.25f);
    map.Marker("TargetMove", x, GROUND + 2, chain);
    map.Element("SpinningSaw", next(), GROUND + 4);
    map.Element("LogSaw", next(), GROUND);
    map.Element("BigWheel", next(6), GROUND + 3);
    map.Element("FallingSpears", next(), 13);
    map.Element("CrateSpears", next(), GROUND);
    const int square = map.Element("SpikedSquare", next(), 14.25f);
    map.Marker("TargetMove", x, GROUND + 3, square);
    const int platform = map.Element("SpearPlatform", next(), GROUND - 1.2f);
    map.Marker("TargetMove", x, GROUND + 0.2f, platform);
    const int spikes = map.Element("MovingSpikes", next(), GROUND);
    map.Marker("TargetMove", x + 2, GROUND, spikes);
    // Takes two markers, one 0.6 to each side, and its id is used twice: by the set of levers
    // below and by the single lever at the end of the row.
    const int spears = map.Element("SpearBars", next(), GROUND + 1);
    map.Marker("TargetMoveLeft", x - 0.6f, GROUND + 1, spears);
    map.Marker("TargetMoveRight", x + 0.6f, GROUND + 1, spears);
    std::vector<int> set;
    // Three levers 2 units apart. Their ids fill slots 0 to 2 of the element below, which shares
    // the last lever's column.
    for (int i = 0; i < 3; ++i) set.push_back(map.Element("SetLever", next(2), GROUND + 1.8f));
    map.Element("LeverSetSpearBars", x, GROUND + 4,
                {MechanismMap::Ref("arraySwitchButton[0]", set[0]), MechanismMap::Ref("arraySwitchButton[1]", set[1]),
                 MechanismMap::Ref("arraySwitchButton[2]", set[2]), MechanismMap::Ref("moveByObjectControl", spears)});
    const int press = map.Element("Press", next(), 14.25f - 0.25f);
    map.Marker("TargetMove", x, GROUND + 2.5f, press);
    const int spearPress = map.Element("SpearPress", next(), 14.25f - 0.25f);
    map.Marker("TargetMove", x, GROUND + 2.5f, spearPress);
    const int jaws = map.Element("Jaws", next(), GROUND + 1);
    map.Element("ButtonJaws", next(), GROUND + 0.13f, {MechanismMap::Ref("moveByRessortButton", jaws)});
    const int column = map.Element("Column", next(), GROUND);
    map.Marker("TargetMove", x, GROUND + 3, column);
    map.Element("ButtonColumn", next(), GROUND + 0.13f, {MechanismMap::Ref("moveByRessortButton", column)});
    map.Element("LeverSpearBars", next(), GROUND + 1.8f, {MechanismMap::Ref("moveByObjectControl", spears)});
    return map;
}

class MechanismArtTest : public MechanismLevelTest {};

// Every kind builds in both worlds with nothing to complain about, shows a picture on each of its
// parts, and a rebuilt level paints nothing new.
TEST_F(MechanismArtTest, EveryKindBuildsAndPaintsOnceInBothWorlds) {
    for (auto world : {GameStatic::TYPEMAP::Grass, GameStatic::TYPEMAP::Factory}) {
        SCOPED_TRACE(world == GameStatic::TYPEMAP::Grass ? "grass" : "factory");
        Play(EveryKind(), world);
        Step(3);
        std::vector<std::string> problems;
        // The set levers are given no mechanism of their own, only a place in the array of
        // LeverSetSpearBars, so the complaint about a lever that drives nothing is expected here.
        for (const auto& w : warnings_)
            // A second game set-up in one process registers its components again.
            if (w.find("AudioSystem") == std::string::npos &&
                w.find("registered again") == std::string::npos &&
                w.find("Lever' drives no mechanism") == std::string::npos)
                problems.push_back(w);
        // The message after the check is evaluated only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        std::set<std::string> kinds;
        // Hidden parts (the warning sign) are painted when first shown.
        for (MechanismArt* art : Level().GetComponentsInChildren<MechanismArt>(false)) {
            EXPECT_NE(art->sprite(), nullptr) << art->kind << " on " << art->gameObject().name();
            kinds.insert(art->kind);
        }
        // Guards against a level that built few or no parts, for which the loop above would pass
        // without checking much.
        EXPECT_GE(kinds.size(), 25u);
        // The count is static and not tied to one level, so it is compared with its value just
        // before the rebuild, not with a fixed number.
        const std::size_t painted = MechanismArt::PaintedCount();
        Revive();
        Step(3);
        EXPECT_EQ(MechanismArt::PaintedCount(), painted) << "the rebuild reuses every picture";
        // Ends this world's level and prepares the fixture for the next one. After the last round
        // the closing SetUp is matched by the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

// The two worlds' levers, buttons and spears look different; machine steel looks the same.
TEST_F(MechanismArtTest, WoodAndStoneOnGrassSteelInTheFactory) {
    // Plays one world and returns a texture address for each kind. The level is gone by the time
    // the map is returned, so the addresses are only compared, never followed.
    auto pictures = [this](GameStatic::TYPEMAP world) {
        Play(EveryKind(), world);
        Step(3);
        std::map<std::string, const engine::Texture*> out;
        // Hidden parts are included here, and those not painted yet have no sprite and are
        // skipped. Where several parts share a kind, the last one found is kept.
        for (MechanismArt* art : Level().GetComponentsInChildren<MechanismArt>(true))
            if (art->sprite()) out[art->kind] = art->sprite()->texture().get();
        TearDown();
        SetUp();
        return out;
    };
    auto grass = pictures(GameStatic::TYPEMAP::Grass);
    auto factory = pictures(GameStatic::TYPEMAP::Factory);
    // A kind absent from both maps would read as null on each side and fail this check, so these
    // kinds must really be painted.
    for (const char* kind : {"lever", "leverbase", "button", "hangingspears", "crate", "spearbar", "log"})
        EXPECT_NE(grass[kind], factory[kind]) << kind;
    // Equal addresses mean that both worlds use the very same texture, not merely two that look
    // alike.
    for (const char* kind : {"saw", "presshead", "jaw", "shaft", "chain"})
        EXPECT_EQ(grass[kind], factory[kind]) << kind;
}

}  // namespace
}  // namespace game::testing
