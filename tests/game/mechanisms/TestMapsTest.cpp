/*
 * Plays the four test maps for switches, saws, spears and presses to their end with the bot at the
 * controls, each in two looks, so one test makes eight runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MechanismFixture.h"

namespace game::testing {
namespace {

class TestMapsTest : public MechanismLevelTest {};

// The machine player wins each shipped test map, in its grass and its factory form.
TEST_F(TestMapsTest, TheBotWinsEveryTestMap) {
    for (const char* name : {"test_switches", "test_saws", "test_spears", "test_presses"}) {
        for (bool factory : {false, true}) {
            const std::string file = std::string(name) + (factory ? "_factory" : "") + ".tmj";
            SCOPED_TRACE(file);
            std::ifstream in(engine::Resources::DefaultRoot() / "Map" / file);
            ASSERT_TRUE(in.good());
            Play(nlohmann::json::parse(in),
                 factory ? GameStatic::TYPEMAP::Factory : GameStatic::TYPEMAP::Grass, true);
            ASSERT_GE(StepUntil([this] { return session->outcome().ended; }, 60 * 50), 0)
                << "within a minute";
            EXPECT_TRUE(session->outcome().won);
            EXPECT_EQ(revives, 0) << "without dying on the way";
            // Run by hand because gtest sets a fixture up once for each test; without this the
            // next map would start on the last one's runtime and counts.
            TearDown();
            SetUp();
        }
    }
}

}  // namespace
}  // namespace game::testing
