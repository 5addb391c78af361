#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Rigidbody2D;
class Template;
class Transform;
}  // namespace engine

namespace game {

// A chain of real hinged links hanging from its object down to a weight. The weight hangs where
// the map's "Weight" marker says (straight below the top), or where the template put it.
class ChainsController : public engine::Component {
  public:
    static constexpr float distanceChain = 0.74f;
    // More links than this is a mistake in the map, not a chain.
    static constexpr int MAX_LINKS = 200;
    static constexpr const char* WEIGHT_MARKER = "Weight";

    static void Register(engine::ComponentRegistry& registry);

    // The link template, a path under assets/ ("Elements/ChainLink").
    std::string chainPrefabs;
    engine::Transform* weight = nullptr;
    engine::Rigidbody2D* rigidbody2DConnect = nullptr;

    // Links made by the last CreateChain; 0 when it refused.
    int LinkCount() const { return links_; }
    // The number of links a chain from `topY` down to `weightY` at vertical scale `scaleY` gets, or
    // −1 when that is no chain (a zero scale, a weight not below the top, a silly count).
    static int CountLinks(float topY, float weightY, float scaleY);

    virtual void CreateChain(float angularDrag);

    // The link template at `path`, read once: levels are rebuilt at every revive. Null with `error`
    // set when it cannot be read.
    static std::shared_ptr<const engine::Template> LinkTemplate(const std::string& path, std::string& error);

  protected:
    void StartChain(std::string_view kind, float angularDrag);

  private:
    void HoldStill(std::string_view kind, const std::string& why);
    int links_ = 0;
    std::string kind_;
};

}  // namespace game
