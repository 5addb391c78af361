/*
 * Keeps a frame's quads and clears as plain data until the next BeginFrame empties both lists.
 */
#include "engine/render/RecordingBackend.h"

namespace engine {

void RecordingBackend::BeginFrame() {
    records_.clear();
    clears_.clear();
}

void RecordingBackend::Clear(Color color) {
    clears_.push_back(color);
}

void RecordingBackend::DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], const DrawTag& tag) {
    DrawRecord r;
    if (tag.objectName) r.object = *tag.objectName;
    if (texture) r.texture = texture->name();
    r.sortingLayer = tag.sortingLayer;
    r.sortingOrder = tag.sortingOrder;
    // The midpoint of two opposite corners is the centre of a rotated rectangle too.
    r.center = (corners[0].position + corners[2].position) * 0.5f;
    r.tint = corners[0].color;
    records_.push_back(std::move(r));
}

std::vector<std::string> RecordingBackend::DrawnObjects() const {
    std::vector<std::string> out;
    // Merges neighbours only: quads from A, A, B, A give A, B, A.
    for (auto& r : records_)
        if (out.empty() || out.back() != r.object) out.push_back(r.object);
    return out;
}

}  // namespace engine
