/*
 * Sets up what a boss part shows: Awake gives the renderer its art, then Start picks the skin for
 * the current map.
 */
#include "game/boss/look/BossLookRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonRead.h"
#include "game/boss/look/BossLook.h"
#include "game/core/GameStatic.h"

namespace game {

void BossLookRenderer::Register(engine::ComponentRegistry& registry) {
    registry.Register<BossLookRenderer>("BossLookRenderer")
        .Field("part", &BossLookRenderer::part)
        .Custom("sortingLayer", [](BossLookRenderer& r, const nlohmann::json& value, std::string& error) {
            std::string name;
            if (!engine::ReadValue(value, name, error)) return false;
            r.RequestSortingLayer(name);
            return true;
        });
}

void BossLookRenderer::Awake() {
    // A part value other than exactly "stars" falls back to the body.
    SetArt(part == "stars" ? BossLook::StarsArt() : BossLook::BodyArt());
}

void BossLookRenderer::Start() {
    // An unset map type compares unequal to Factory and so counts as grass.
    const bool factory = GameStatic::CURRENT_TYPE_MAP == GameStatic::TYPEMAP::Factory;
    if (engine::SkeletonFigure* f = figure()) {
        const char* skin = factory ? "factory" : "grass";
        // Figure data that lacks the skin keeps the one it has.
        if (f->skeletonData() && f->skeletonData()->HasSkin(skin)) f->SetSkin(skin);
    }
}

}  // namespace game
