#pragma once

#include <string>
#include <vector>

namespace engine {
class Template;
struct TemplateNode;
}  // namespace engine

namespace game {

// A boss level hides its finish gate until the boss dies, so a boss map without a boss able to fight
// could never be won: it counts as not built yet. A boss is fit when it has a body, a collider and a
// movement component, and neither a damage component nor the "Enemy" tag.
struct BossLevelCheck {
    // What keeps the level from being a playable boss level; empty when it holds exactly one fit boss.
    static std::vector<std::string> Problems(const engine::Template& level);
    static int CountBosses(const engine::TemplateNode& node);
};

}  // namespace game
