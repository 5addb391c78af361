#pragma once

#include <string>
#include <vector>

#include "engine/replay/ReplayProbe.h"

namespace engine {
class Runtime;
}

namespace game {

class LevelSession;

// What a replay of a level session checks: "ball" (its body's position, velocity and turn), "level"
// (the level played, its time, revive point, blood, coins and outcome) and "profile" (every stored
// value), so a report names which of the three went its own way.
class LevelReplayProbe : public engine::ReplayProbe {
  public:
    LevelReplayProbe(engine::Runtime& runtime, const LevelSession& session);

    std::vector<Sum> Sample() override;
    std::string Describe() override;

  private:
    engine::Runtime& runtime_;
    const LevelSession& session_;
};

}  // namespace game
