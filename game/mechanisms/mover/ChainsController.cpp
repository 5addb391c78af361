/*
 * Builds a chain of hinged links from its object down to a weight. Derived classes enter through
 * StartChain, which records the kind name, moves the weight to its marker and calls CreateChain.
 * That checks the weight, link count and template before it instantiates links from the top down,
 * each connected to the previous body, and finally hinges the weight to the last one. When
 * something is missing or invalid, HoldStill logs it and freezes the weight. LinkTemplate is
 * static and its cache is shared by all callers.
 */
#include "game/mechanisms/mover/ChainsController.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

std::shared_ptr<const engine::Template> ChainsController::LinkTemplate(const std::string& path, std::string& error) {
    static std::map<std::string, std::shared_ptr<const engine::Template>> cache;
    // Only successful loads are stored, so a path that failed is tried again on the next call, and
    // error is left untouched on a hit.
    if (auto found = cache.find(path); found != cache.end()) return found->second;
    engine::TemplateLoader loader(engine::Resources::Default(), engine::ComponentRegistry::Default());
    engine::TemplateResult result = loader.Load(path);
    if (!result) {
        error = result.ErrorText();
        return nullptr;
    }
    cache[path] = result.value;
    return result.value;
}

void ChainsController::Register(engine::ComponentRegistry& registry) {
    registry.Register<ChainsController>("ChainsController")
        .Field("chainPrefabs", &ChainsController::chainPrefabs)
        .Ref("weight", &ChainsController::weight);
}

// Rounds down and adds one: a drop of 3 at scale 1 gives 3 / 0.74 = 4.05, so 5 links, which reach
// 3.7 and thus past the weight's position.
int ChainsController::CountLinks(float topY, float weightY, float scaleY) {
    if (!(std::fabs(scaleY) > 1e-4f) || !std::isfinite(scaleY)) return -1;
    const float drop = topY - weightY;
    if (!(drop > 0)) return -1;
    const double n = std::trunc(drop / distanceChain / scaleY) + 1;
    // Checked before the conversion to int, so an infinite or huge quotient is rejected while
    // still a double.
    if (!(n >= 1) || n > MAX_LINKS) return -1;
    return static_cast<int>(n);
}

void ChainsController::HoldStill(std::string_view kind, const std::string& why) {
    engine::Log::Error(ElementName(*this, kind) + ": " + why + "; it stays still");
    // A weight with no chain would fall, so its body is made kinematic; a missing weight or body
    // is simply passed over.
    if (weight)
        if (auto* body = weight->gameObject().GetComponent<engine::Rigidbody2D>())
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

void ChainsController::StartChain(std::string_view kind, float angularDrag) {
    // Kept because CreateChain receives only the drag but needs the name for its messages.
    kind_ = kind;
    if (!weight) {
        HoldStill(kind, "has no weight");
        return;
    }
    // Only the marker's height is used; x comes from this object, so the chain starts out
    // vertical, and the weight keeps its z. If the search returns the weight itself, it is
    // skipped, as deactivating it would switch off the weight.
    if (engine::Transform* marker = FindTargetMarker(gameObject(), WEIGHT_MARKER);
        marker && marker != weight) {
        weight->SetPosition({transform().position().x, marker->position().y, weight->position().z});
        marker->gameObject().SetActive(false);
    }
    CreateChain(angularDrag);
}

void ChainsController::CreateChain(float angularDrag) {
    // Stays 0 through every early return below; the real count is stored only once the weight is
    // attached.
    links_ = 0;
    const std::string kind = kind_.empty() ? "ChainsController" : kind_;
    rigidbody2DConnect = gameObject().GetComponent<engine::Rigidbody2D>();
    auto* weightHinge = weight ? weight->gameObject().GetComponent<engine::HingeJoint2D>() : nullptr;
    auto* weightBody = weight ? weight->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!weight || !weightHinge || !weightBody) {
        HoldStill(kind, !weight ? "has no weight" : "'s weight has no hinge or body");
        return;
    }
    const float scaleY = transform().localScale().y;
    const float topY = transform().position().y, weightY = weight->position().y;
    const int n = CountLinks(topY, weightY, scaleY);
    if (n < 0) {
        HoldStill(kind, "no chain from y " + std::to_string(topY) + " down to a weight at y " +
                            std::to_string(weightY) + " at vertical scale " + std::to_string(scaleY) +
                            " (the weight must hang below the top, the scale must not be 0, and at most " +
                            std::to_string(MAX_LINKS) + " links)");
        return;
    }
    std::string error;
    auto link = chainPrefabs.empty() ? nullptr : LinkTemplate(chainPrefabs, error);
    if (!link) {
        HoldStill(kind, chainPrefabs.empty() ? "has no link template (chainPrefabs)"
                                             : "cannot read its link '" + chainPrefabs + "': " + error);
        return;
    }
    // The first link hangs from this object's own body, each later one from the link above it.
    engine::Rigidbody2D* previous = rigidbody2DConnect;
    for (int i = 0; i < n; ++i) {
        std::vector<engine::TemplateError> errors;
        engine::GameObject& made =
            link->Instantiate(runtime(), gameObject().scene(), &transform(), nullptr, errors);
        made.SetName("Chain_" + std::to_string(i));
        made.transform().SetLocalScale({1, 1});
        // Link 0 sits at the object's origin, link 1 at -0.74 and link 2 at -1.48, in local units
        // that the vertical scale stretches.
        made.transform().SetLocalPosition({0, -distanceChain * i, 0});
        auto* hinge = made.GetComponent<engine::HingeJoint2D>();
        auto* body = made.GetComponent<engine::Rigidbody2D>();
        if (!hinge || !body) {
            // The failed link is destroyed directly; the earlier ones are found again by the names
            // given above, so both places must build the name alike.
            runtime().Destroy(made);
            for (int j = 0; j < i; ++j)
                if (engine::GameObject* old = gameObject().FindChild("Chain_" + std::to_string(j)))
                    runtime().Destroy(*old);
            HoldStill(kind,
                      "'s link '" + chainPrefabs + "' has no link hinge (HingeJoint2D and Rigidbody2D)");
            return;
        }
        hinge->SetConnectedBody(previous);
        body->SetAngularDrag(angularDrag);
        previous = body;
    }
    // The weight hangs from the bottom of the last link.
    const engine::Vector3 at = weight->position();
    // The same step and scale as the link positions, in world units. With the top at 10, the
    // weight at 7 and scale 1, 5 links end at 6.3, so the anchor lies 0.7 below the weight's
    // position.
    const float bottom = topY - distanceChain * n * scaleY;
    weightHinge->SetAnchor({transform().position().x - at.x, bottom - at.y});
    weightHinge->SetConnectedBody(previous);
    weightBody->SetAngularDrag(angularDrag);
    links_ = n;
}

}  // namespace game
