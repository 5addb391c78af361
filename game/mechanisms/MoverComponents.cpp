/*
 * Fills a component registry with the element, platform, water and art components, so that
 * templates can name them and set their fields. RegisterMoverComponents is the way in: it returns
 * at once if the registry already knows the first class, otherwise it calls the Register method of
 * one class after another. The engine's particle system and buoyancy effector are registered from
 * here too, each behind a check of its own name, so a registry that already holds either keeps
 * what it has. ReadRange serves the particle fields whose template value may be a number or a
 * pair.
 */
#include "game/mechanisms/MoverComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/mechanisms/MoverArt.h"
#include "game/mechanisms/mover/AutoDoorVertical.h"
#include "game/mechanisms/mover/BarIronVertical.h"
#include "game/mechanisms/mover/BounceScifi.h"
#include "game/mechanisms/mover/ChainSemicircleController.h"
#include "game/mechanisms/mover/ChainTeeController.h"
#include "game/mechanisms/mover/ChainTriangleController.h"
#include "game/mechanisms/mover/ChainTwoPiece.h"
#include "game/mechanisms/mover/ChainsController.h"
#include "game/mechanisms/mover/MoveUnderBallRotate.h"
#include "game/mechanisms/mover/Mushroom.h"
#include "game/mechanisms/mover/Pendulum.h"
#include "game/mechanisms/mover/PendulumColumn.h"
#include "game/mechanisms/mover/PlatformMoveVertical.h"
#include "game/mechanisms/mover/TerrainMove.h"
#include "game/mechanisms/mover/TreeMove.h"
#include "game/mechanisms/mover/TutorialHandArt.h"
#include "game/mechanisms/mover/TutorialJump.h"
#include "game/mechanisms/mover/WoodVerticalRotate.h"
#include "game/mechanisms/platform/BarrowInRope.h"
#include "game/mechanisms/platform/BarrowMoveController.h"
#include "game/mechanisms/platform/BodyBarrow.h"
#include "game/mechanisms/platform/DoubleWoodBarHorizontal.h"
#include "game/mechanisms/platform/Elevator.h"
#include "game/mechanisms/platform/ElevatorController.h"
#include "game/mechanisms/platform/TowBarRotate.h"
#include "game/mechanisms/platform/TrackController.h"
#include "game/mechanisms/platform/VinesController.h"
#include "game/mechanisms/platform/WoodBarHorizontal.h"
#include "game/mechanisms/platform/WoodBarVertical.h"
#include "game/mechanisms/platform/WoodIronChainRotate.h"
#include "game/mechanisms/water/Water2DEffects.h"
#include "game/mechanisms/water/Water2DRender.h"
#include "game/mechanisms/water/Water2DSetting.h"
#include "game/mechanisms/water/WaterArt.h"
#include "game/mechanisms/water/WaterSortingLayer.h"
#include "game/mechanisms/water/WaterSplash.h"

namespace game {

namespace {

// A [min, max] pair (or one number) for a particle value drawn per particle.
template <engine::FloatRange engine::ParticleSystem::*member>
bool ReadRange(engine::ParticleSystem& particles, const nlohmann::json& value, std::string& error) {
    if (value.is_number()) {
        // The member pointer is a template argument and not a parameter, which leaves a plain
        // three-argument function that Custom can take, with one instantiation for each range
        // field.
        particles.*member = engine::FloatRange(value.get<float>());
        return true;
    }
    // The order of these tests matters: || stops at the first that holds, so value[0] and value[1]
    // are read only from an array of exactly two. [1], [1, 2, 3] and ["1", 2] are all refused, and
    // the particle system keeps its earlier range.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        error = "expected a number or [min, max]";
        return false;
    }
    particles.*member = engine::FloatRange(value[0].get<float>(), value[1].get<float>());
    return true;
}

// The water's bubbles and splashes are particles; the level templates had none before.
void RegisterParticles(engine::ComponentRegistry& registry) {
    // The set check in RegisterMoverComponents looks at another name and says nothing about this
    // one, so it needs a check of its own.
    if (registry.IsRegistered("ParticleSystem")) return;
    using P = engine::ParticleSystem;
    // Values go in by three routes: Field writes straight to a member, Setter goes through a
    // method, and Custom runs a function that parses the JSON and can refuse it with an error
    // text.
    registry.Register<P>("ParticleSystem")
        .Custom("sortingLayer",
                [](P& p, const nlohmann::json& v, std::string& error) {
                    // Tested first because get<std::string>() throws on JSON of another type; this
                    // way a bad value ends as an error text and a false result.
                    if (!v.is_string()) {
                        error = "expected a sorting layer name";
                        return false;
                    }
                    p.RequestSortingLayer(v.get<std::string>());
                    return true;
                })
        .Setter("sortingOrder", &P::SetSortingOrder)
        .Field("looping", &P::looping)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("duration", &P::duration)
        .Custom("startLifetime", ReadRange<&P::startLifetime>)
        .Custom("startSpeed", ReadRange<&P::startSpeed>)
        .Custom("startSize", ReadRange<&P::startSize>)
        .Field("startColor", &P::startColor)
        .Field("gravityModifier", &P::gravityModifier)
        .Field("maxParticles", &P::maxParticles)
        .Field("rateOverTime", &P::rateOverTime)
        .Field("direction", &P::direction)
        .Field("spread", &P::spread)
        .Field("radius", &P::radius)
        .Field("colorOverLifeEnd", &P::colorOverLifeEnd)
        .Field("sizeOverLifeEnd", &P::sizeOverLifeEnd)
        .Field("drag", &P::drag);
}

}  // namespace

// A second call on the same registry changes nothing. The reverse also holds: if AutoDoorVertical
// were registered alone beforehand, this function would add none of the others.
void RegisterMoverComponents(engine::ComponentRegistry& registry) {
    // Registered as a set: a registry that knows the first knows them all.
    if (registry.IsRegistered("AutoDoorVertical")) return;
    // This call has to put the name "AutoDoorVertical" into the registry, because the check above
    // tests for it; under a different name a second call would run the whole list again.
    AutoDoorVertical::Register(registry);
    BarIronVertical::Register(registry);
    BounceScifi::Register(registry);
    ChainsController::Register(registry);
    ChainSemicircleController::Register(registry);
    ChainTeeController::Register(registry);
    ChainTriangleController::Register(registry);
    ChainTwoPiece::Register(registry);
    Mushroom::Register(registry);
    MoveUnderBallRotate::Register(registry);
    Pendulum::Register(registry);
    PendulumColumn::Register(registry);
    PlatformMoveVertical::Register(registry);
    TerrainMove::Register(registry);
    TreeMove::Register(registry);
    TutorialJump::Register(registry);
    TutorialHandArt::Register(registry);
    WoodVerticalRotate::Register(registry);
    ElevatorController::Register(registry);
    Elevator::Register(registry);
    WoodBarHorizontal::Register(registry);
    WoodBarVertical::Register(registry);
    DoubleWoodBarHorizontal::Register(registry);
    VinesController::Register(registry);
    TowBarRotate::Register(registry);
    WoodIronChainRotate::Register(registry);
    BarrowInRope::Register(registry);
    BarrowMoveController::Register(registry);
    TrackController::Register(registry);
    // Registered by name with no fields chained on, so this entry maps no template values to it.
    registry.Register<BodyBarrow>("BodyBarrow");
    Water2DSetting::Register(registry);
    Water2DEffects::Register(registry);
    Water2DRender::Register(registry);
    WaterSortingLayer::Register(registry);
    WaterSplash::Register(registry);
    WaterArt::Register(registry);
    MoverArt::Register(registry);
    RegisterParticles(registry);
    // The water's physics: its trigger box floats bodies towards the surface and slows them.
    if (!registry.IsRegistered("BuoyancyEffector2D"))
        registry.Register<engine::BuoyancyEffector2D>("BuoyancyEffector2D")
            .Setter("density", &engine::BuoyancyEffector2D::SetDensity)
            .Setter("linearDrag", &engine::BuoyancyEffector2D::SetLinearDrag)
            .Setter("angularDrag", &engine::BuoyancyEffector2D::SetAngularDrag)
            .Setter("surfaceLevel", &engine::BuoyancyEffector2D::SetSurfaceLevel);
}

}  // namespace game
