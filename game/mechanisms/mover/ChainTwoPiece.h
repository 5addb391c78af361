#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

// A rope bridge: two wooden pieces hung between two posts on three spans of hinged slats, from the
// left post to the left piece, between the pieces, and from the right piece to the right post. The
// right post stands where the map's "BridgeEnd" marker says (level with the left one); the pieces then
// share the gap so the three spans are equally long.
class ChainTwoPiece : public engine::Component {
  public:
    static constexpr float distanceChain = 0.435f;
    // More slats than this on one span is a mistake in the map, not a bridge.
    static constexpr int MAX_LINKS = 200;
    static constexpr const char* END_MARKER = "BridgeEnd";
    static constexpr const char* KIND = "ChainTwoPiece";
    static constexpr engine::Vector3 localScale{0.54f, 0.6f, 1};

    static void Register(engine::ComponentRegistry& registry);

    engine::Rigidbody2D* chainJumpedLeft = nullptr;
    engine::Rigidbody2D* chainLeftPieceLeft = nullptr;
    engine::Rigidbody2D* chainRightPieceLeft = nullptr;
    engine::Rigidbody2D* chainLeftPieceRight = nullptr;
    engine::Rigidbody2D* chainRightPieceRight = nullptr;
    engine::Rigidbody2D* chainJumpedRight = nullptr;
    // The slat template, a path under assets/ ("Elements/BridgeLink").
    std::string chainPrefabs;

    // The span being built: its start body, the end body's hinge, where its slats start, its length.
    engine::Rigidbody2D* rigidbody2DConnect = nullptr;
    engine::HingeJoint2D* hingeJoint2DEnd = nullptr;
    float positionX = 0, positionY = 0, length = 0;

    // Slats a span `length` long gets at horizontal scale `scaleX`, or −1 when that is no span (a zero
    // or mirrored scale, an end not right of the start, a silly count).
    static int CountLinks(float length, float scaleX);
    // Slats made by the bridge, all spans; 0 when it refused.
    int LinkCount() const { return links_; }

    void Start() override;
    virtual void CreateChain(float length);

  private:
    void PlaceByMarker();
    bool Refuse(const std::string& why);
    int links_ = 0;
    int span_ = 0;
    std::vector<engine::GameObject*> slats_;
};

}  // namespace game
