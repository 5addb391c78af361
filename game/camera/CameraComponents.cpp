/*
 * Binds component names and their template fields to the classes behind them. Plain fields are
 * given as member pointers and enums as tables of names, while custom readers handle values that
 * need checking, loading or a setter. A custom reader reports failure by filling the error text
 * and returning false, and leaves the component unchanged in that case.
 */
#include "game/camera/CameraComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/camera/ActiveByTypeMap.h"
#include "game/camera/CameraBackGroundController.h"
#include "game/camera/EffectControllers.h"
#include "game/camera/EffectLook.h"
#include "game/camera/FactoryCreateLoopBackGround.h"
#include "game/camera/ParallaxController.h"
#include "game/camera/SawBackGroundController.h"

namespace game {

namespace {

// The batch size lives in the pooled base; each effect's template sets it under its own name.
template <class T>
int T::*PoolSizeOf() {
    // A pointer to an inherited member has the base class's type, `int PooledMonobehaviour::*`.
    // The cast turns it into a member of T, so it matches the component type being registered.
    return static_cast<int T::*>(&PooledMonobehaviour::initialPoolSize);
}

}  // namespace

void RegisterCameraComponents(engine::ComponentRegistry& registry, engine::Resources& resources) {
    registry.Register<ActiveByTypeMap>("ActiveByTypeMap")
        .Enum("typeMapActive", &ActiveByTypeMap::typeMapActive,
              {{"Grass", GameStatic::TYPEMAP::Grass}, {"Factory", GameStatic::TYPEMAP::Factory}});
    registry.Register<CameraBackGroundController>("CameraBackGroundController");
    registry.Register<FactoryCreateLoopBackGround>("FactoryCreateLoopBackGround")
        .Custom("bgSawPrefabs", [&resources, &registry](FactoryCreateLoopBackGround& strip,
                                                        const nlohmann::json& value, std::string& error) {
            if (!value.is_string()) {
                error = "expected the path of a template";
                return false;
            }
            // The strip's field names another template, which is loaded right here while the outer
            // one is being read. The loader gets the same registry, so the nested template can use
            // the components registered in it.
            engine::TemplateLoader loader(resources, registry);
            auto result = loader.Load(value.get<std::string>());
            if (!result) {
                // Passes the nested loader's own message on, so the report says what went wrong
                // inside that template.
                error = result.ErrorText();
                return false;
            }
            // Reached only after a successful load, so the strip never receives a half-read
            // template.
            strip.bgSawPrefabs = result.value;
            return true;
        });
    registry.Register<ParallaxController>("ParallaxController")
        .Field<engine::Vector2>("parallaxEffectMutiplier", &ParallaxController::parallaxEffectMutiplier);
    registry.Register<SawBackGroundController>("SawBackGroundController")
        .Field<float>("speed", &SawBackGroundController::speed);
    // This effect and the four after it share one pool size field in their base, yet each template
    // sets the value for its own kind.
    registry.Register<CoinEffectController>("CoinEffectController")
        .Field("initialPoolSize", PoolSizeOf<CoinEffectController>());
    registry.Register<JumpEffectController>("JumpEffectController")
        .Field("initialPoolSize", PoolSizeOf<JumpEffectController>());
    registry.Register<DeadEffectController>("DeadEffectController")
        .Field("initialPoolSize", PoolSizeOf<DeadEffectController>());
    registry.Register<TextCoinEffectController>("TextCoinEffectController")
        .Field("initialPoolSize", PoolSizeOf<TextCoinEffectController>())
        .Field<float>("showTime", &TextCoinEffectController::showTime);
    // The type picks the colour the particles start with, and disableTime is how long the object
    // stays on, in seconds of real time.
    registry.Register<AutoDisable>("AutoDisable")
        .Field("initialPoolSize", PoolSizeOf<AutoDisable>())
        .Field<float>("disableTime", &AutoDisable::disableTime)
        .Enum("type", &AutoDisable::type,
              {{"green", AutoDisable::Type::green}, {"red", AutoDisable::Type::red}});
    registry.Register<EffectLookRenderer>("EffectLookRenderer")
        .Field<float>("size", &EffectLookRenderer::size)
        .Field<float>("pixelsPerUnit", &EffectLookRenderer::pixelsPerUnit)
        .Field<std::string>("sortingLayer", &EffectLookRenderer::sortingLayer)
        .Custom("sortingOrder", [](EffectLookRenderer& r, const nlohmann::json& value, std::string& error) {
            // Read into a local first: a value that isn't a number is refused before it reaches
            // the renderer, and a good one goes through the setter rather than straight into a
            // field.
            int order = 0;
            if (!engine::ReadValue(value, order, error)) return false;
            r.SetSortingOrder(order);
            return true;
        });
}

}  // namespace game
