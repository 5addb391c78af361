#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/scenes/SettingsInstallers.h"

namespace game {
namespace {

namespace fs = std::filesystem;

void Strings(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) out.push_back(value.get<std::string>());
    if (value.is_structured())
        for (const auto& child : value) Strings(child, out);
}

// Every file under assets/ has a reader: it is one the game opens by name, or one a file it reads
// names (a template, element kind, sound, figure, map or animation). A file nothing reads is dead
// weight a designer would edit in vain.
TEST(AssetReaders, EveryShippedFileIsReadByTheGame) {
    engine::Resources resources;
    std::vector<std::string> roots = {SystemSettingInstaller::FILE, GameSettingInstaller::FILE,
                                      BallSpineInstaller::FILE,
                                      // The level intro the gameplay scene builds, the music of levels.
                                      "Scene/LevelIntro"};
    for (int i = 0; i < 8; ++i) roots.push_back("audio/Music/DongCo/" + std::to_string(i));
    for (int i = 0; i < 2; ++i) roots.push_back("audio/Music/NhaMay/" + std::to_string(i));
    // Test maps, played by name rather than from the catalogue.
    for (const char* map : {"level_test", "test_enemies", "test_enemies_factory", "test_replay"})
        roots.push_back(std::string("Map/") + map);
    for (const char* map : {"test_switches", "test_saws", "test_spears", "test_presses"}) {
        roots.push_back(std::string("Map/") + map);
        roots.push_back(std::string("Map/") + map + "_factory");
    }
    for (const char* map : {"test_guns", "test_lasers"}) {
        roots.push_back(std::string("Map/") + map);
        roots.push_back(std::string("Map/") + map + "_factory");
    }
    // Guns and lasers crowded together, for the benchmarks.
    roots.push_back("Map/test_guns_lasers");
    // The self-movers, the switch-driven platforms and the water.
    for (const char* map : {"test_movers", "test_platforms", "test_water"}) {
        roots.push_back(std::string("Map/") + map);
        roots.push_back(std::string("Map/") + map + "_factory");
    }
    roots.push_back("Map/test_mechanisms_heavy");  // the benchmark's
    roots.push_back("Map/test_bot_timing");        // the bot's guns and lasers, played by a CTest
    // The boss arenas, one per kind of movement.
    for (const char* map : {"test_boss", "test_boss_factory", "test_boss_jump", "test_boss_fly", "test_boss_wheel",
                            "test_boss_square", "test_boss_push"})
        roots.push_back(std::string("Map/") + map);
    // A campaign boss whose level has no map yet, played by name.
    roots.push_back("Map/test_boss3");
    // The sponsor break's jingle, played by name.
    roots.push_back("audio/SponsorBreak");
    // The popups a scene's controller opens by name.
    for (const char* popup : {"Pause", "Message", "Information", "RateUs", "Loading", "Loading2", "PopupReward", "Settings"}) roots.push_back(std::string("Popup/") + popup);
    // The main menu's daily reward, lucky wheel and skin popups.
    for (const char* popup : {"DailyReward", "LuckySpin", "Skin", "GetFreeSkin"}) roots.push_back(std::string("Popup/") + popup);

    std::set<std::string> read;
    std::deque<std::string> pending;
    auto reach = [&](const std::string& path) {
        for (const std::string& candidate : {path, "settings/" + path, "audio/" + path, "Elements/" + path, "Map/" + path}) {
            auto found = resources.Resolve(candidate, {".tmj"});
            if (!found) continue;
            // A name may stand for several kinds of file ("CheckPoint" is a sound and an element).
            if (read.insert(fs::weakly_canonical(found.resolved).string()).second) pending.push_back(found.resolved);
        }
    };
    for (const std::string& root : roots) {
        const std::size_t before = read.size();
        reach(root);
        ASSERT_EQ(read.size(), before + 1) << root << " is no file";
    }
    while (!pending.empty()) {
        const std::string file = pending.front();
        pending.pop_front();
        auto text = resources.LoadJson(fs::path(file).lexically_relative(resources.root()).string());
        ASSERT_TRUE(text) << text.Error();
        std::vector<std::string> strings;
        Strings(*text, strings);
        for (const std::string& s : strings)
            if (!s.empty() && engine::Resources::IsSafePath(s)) reach(s);
    }
    for (const auto& entry : fs::recursive_directory_iterator(resources.root())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(read.count(fs::weakly_canonical(entry.path()).string()))
            << entry.path().lexically_relative(resources.root()).string() << " is read by nothing";
    }
}

}  // namespace
}  // namespace game
