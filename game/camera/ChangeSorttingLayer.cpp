/*
 * Resolves the layer name to an id at start, then lends that layer to objects between their
 * entering and leaving the trigger.
 */
#include "game/camera/ChangeSorttingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderSystem.h"
#include "game/camera/IChangeRenderLayer.h"

namespace game {

void ChangeSorttingLayer::Start() {
    _transform = &transform();
    if (auto* render = runtime().FindSystem<engine::RenderSystem>()) {
        int id = render->sortingLayers().IdOf(sorttingLayerName);
        // A negative id means the name is unknown; the layer is then added.
        sorttingLayer = id >= 0 ? id : render->sortingLayers().Add(sorttingLayerName);
    }
}

IChangeRenderLayer* ChangeSorttingLayer::FindChanger(engine::Collider2D& other) {
    // The interface is looked for by casting the object's components one by one; the first match
    // wins.
    for (auto* component : other.gameObject().GetComponents<engine::Component>())
        if (auto* changer = dynamic_cast<IChangeRenderLayer*>(component)) return changer;
    return nullptr;
}

void ChangeSorttingLayer::OnTriggerEnter2D(engine::Collider2D& other) {
    // An orderLayer of 5 draws the visitor at 4, just behind things at 5.
    if (auto* changer = FindChanger(other)) changer->ChangerRender(sorttingLayer, orderLayer - 1);
}

void ChangeSorttingLayer::OnTriggerExit2D(engine::Collider2D& other) {
    if (auto* changer = FindChanger(other)) changer->ResetRender();
}

}  // namespace game
