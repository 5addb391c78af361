/*
 * Keeps the layers in one back-to-front list, beside a table that turns an id into its position in
 * that list. Names are found by scanning the list, ranks by indexing the table, so whatever
 * changes the list must call Reindex before ranks are read again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

SortingLayers::SortingLayers() {
    order_.push_back({DEFAULT_ID, DEFAULT_NAME});
    Reindex();
}

void SortingLayers::Configure(const std::vector<std::string>& backToFront) {
    std::vector<Layer> next;
    for (auto& name : backToFront) {
        // A name given twice keeps its first, rearmost place.
        if (std::any_of(next.begin(), next.end(), [&](const Layer& l) { return l.name == name; })) continue;
        // Looks in the old order, still whole here, so a known layer keeps its id.
        int id = IdOf(name);
        next.push_back({id >= 0 ? id : nextId_++, name});
    }
    // With Default (0) and Fx (1), configuring only "Back" gives Back id 2 and the order Back,
    // Default, Fx.
    for (auto& layer : order_)
        if (std::none_of(next.begin(), next.end(), [&](const Layer& l) { return l.id == layer.id; }))
            next.push_back(layer);
    order_ = std::move(next);
    Reindex();
}

int SortingLayers::IdOf(std::string_view name) const {
    for (auto& l : order_)
        if (l.name == name) return l.id;
    return -1;
}

int SortingLayers::Add(std::string_view name) {
    if (int id = IdOf(name); id >= 0) return id;
    order_.push_back({nextId_++, std::string(name)});
    Reindex();
    return order_.back().id;
}

std::string SortingLayers::NameOf(int id) const {
    for (auto& l : order_)
        if (l.id == id) return l.name;
    return DEFAULT_NAME;
}

int SortingLayers::RankOf(int id) const {
    if (id >= 0 && id < static_cast<int>(rankById_.size()) && rankById_[id] >= 0) return rankById_[id];
    return rankById_[DEFAULT_ID];
}

bool SortingLayers::Exists(int id) const {
    return id >= 0 && id < static_cast<int>(rankById_.size()) && rankById_[id] >= 0;
}

std::vector<std::string> SortingLayers::Names() const {
    std::vector<std::string> out;
    for (auto& l : order_) out.push_back(l.name);
    return out;
}

void SortingLayers::Reindex() {
    // Sized by the next free id, so every id handed out has a slot.
    rankById_.assign(nextId_, -1);
    for (std::size_t i = 0; i < order_.size(); ++i) rankById_[order_[i].id] = static_cast<int>(i);
}

}  // namespace engine
