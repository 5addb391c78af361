/*
 * Tells a ComponentRegistry how four renderer types are filled from JSON templates. The field list
 * of each type first passes through RendererFields for the shared settings, then has its own
 * fields chained on. Plain values are bound to members or setters, while names, ranges and nested
 * objects go through custom readers that return false when a value does not fit. The sprite
 * readers hold a reference to the library, so the library must outlive the registrations.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {

namespace {

template <class V>
bool Read(const nlohmann::json& value, V& out, std::string& error) {
    return ReadValue(value, out, error);
}

// Adds the fields shared by the renderer types and returns the same list, so a caller can chain
// its own fields behind them. It is a template because field lists are typed by component.
template <class T>
FieldList<T>& RendererFields(FieldList<T>& fields) {
    return fields
        .Custom("sortingLayer",
                [](T& r, const nlohmann::json& v, std::string& error) {
                    std::string name;
                    if (!Read(v, name, error)) return false;
                    // Stores the name without looking it up, since the component may not be
                    // attached to a runtime yet; RenderSystem::Register resolves it later.
                    r.RequestSortingLayer(name);
                    return true;
                })
        .Setter("sortingOrder", &T::SetSortingOrder)
        .Setter("color", &T::SetColor)
        .Custom("space", [](T& r, const nlohmann::json& v, std::string& error) {
            std::string name;
            if (!Read(v, name, error)) return false;
            // Anything but the two exact words is refused before SetSpace, so a misspelt space
            // never silently becomes World.
            if (name != "world" && name != "screen") {
                error = "expected \"world\" or \"screen\"";
                return false;
            }
            r.SetSpace(name == "screen" ? RenderSpace::Screen : RenderSpace::World);
            return true;
        });
}

// Sprites are named in templates and looked up in the game's library when the object is built.
template <class T>
auto SpriteByName(const SpriteLibrary& sprites) {
    // The library is captured by reference, so a name is resolved against what the library holds
    // when the reader runs, not when the type was registered.
    return [&sprites](T& target, const nlohmann::json& v, std::string& error) {
        std::string name;
        if (!Read(v, name, error)) return false;
        auto found = sprites.Find(name);
        if (!found) {
            error = "no sprite named '" + name + "'";
            return false;
        }
        // Reached only with a sprite in hand; an unknown name returns above and leaves the
        // target's sprite as it was.
        target.SetSprite(std::move(found));
        return true;
    };
}

// A range is a number or a pair [min, max].
ValueReader<FloatRange> RangeReader() {
    return [](const nlohmann::json& v, FloatRange& out, std::string& error) {
        float low = 0, high = 0;
        if (v.is_number()) {
            if (!ReadValue(v, low, error)) return false;
            // A single number becomes a range with equal bounds: 0.5 gives min 0.5 and max 0.5, a
            // constant.
            out = FloatRange(low);
            return true;
        }
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            // Both bounds go into locals first, so a failed read leaves out untouched; [1, 3]
            // gives min 1 and max 3.
            if (!ReadValue(v[0], low, error) || !ReadValue(v[1], high, error)) return false;
            out = FloatRange(low, high);
            return true;
        }
        error = "expected a number or [min, max], got " + DescribeJson(v);
        return false;
    };
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry, const SpriteLibrary& sprites) {
    // Held by reference so that the fields chained below land in the registered list itself and
    // not in a copy.
    auto& sprite = registry.Register<SpriteRenderer>("SpriteRenderer");
    RendererFields(sprite)
        .Custom("sprite", SpriteByName<SpriteRenderer>(sprites))
        .Setter("size", &SpriteRenderer::SetSize)
        .Enum("drawMode", &SpriteRenderer::drawMode,
              {{"simple", SpriteDrawMode::Simple}, {"tiled", SpriteDrawMode::Tiled}})
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);

    auto& line = registry.Register<LineRenderer>("LineRenderer");
    RendererFields(line)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Setter("positions", &LineRenderer::SetPositions);

    auto& particles = registry.Register<ParticleSystem>("ParticleSystem");
    // The shared "color" sets the renderer's tint and "startColor" a separate member of the
    // particle system. The four start ranges need RangeReader because they accept a number or a
    // pair.
    RendererFields(particles)
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime, RangeReader())
        .Field("startSpeed", &ParticleSystem::startSpeed, RangeReader())
        .Field("startSize", &ParticleSystem::startSize, RangeReader())
        .Field("startSpin", &ParticleSystem::startSpin, RangeReader())
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("radius", &ParticleSystem::radius)
        .Field("colorOverLifeStart", &ParticleSystem::colorOverLifeStart)
        .Field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
        .Field("sizeOverLifeEnd", &ParticleSystem::sizeOverLifeEnd)
        .Field("drag", &ParticleSystem::drag)
        .Custom("sprite", SpriteByName<ParticleSystem>(sprites));

    auto& text = registry.Register<TextRenderer>("TextRenderer");
    RendererFields(text)
        .Custom("text",
                [](TextRenderer& t, const nlohmann::json& v, std::string& error) {
                    std::string s;
                    if (!Read(v, s, error)) return false;
                    t.SetText(std::move(s));
                    return true;
                })
        .Setter("fontSize", &TextRenderer::SetFontSize)
        .Custom("outline",
                [](TextRenderer& t, const nlohmann::json& v, std::string& error) {
                    float width = 0;
                    Color color{0, 0, 0, 1};
                    // The order of the tests matters: indexing a const JSON object with a missing
                    // key is undefined, so contains must come before v["width"].
                    if (!v.is_object() || !v.contains("width") || !Read(v["width"], width, error)) {
                        // A message already left by Read is more precise than this general one, so
                        // it is kept.
                        if (error.empty()) error = "expected {\"width\": fraction, \"color\": colour}";
                        return false;
                    }
                    // The colour is optional and stays opaque black when absent. A bad one returns
                    // before SetOutline, so the width is not applied alone.
                    if (v.contains("color") && !Read(v["color"], color, error)) return false;
                    t.SetOutline(width, color);
                    return true;
                })
        .Enum("alignment", &TextRenderer::alignment,
              {{"left", TextAlignment::Left},
               {"center", TextAlignment::Center},
               {"right", TextAlignment::Right}});
}

}  // namespace engine
