#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sorting layers in a configured draw order. Ids stay fixed for the life of a layer;
// the order can change at run time. The layer "Default" (id 0) always exists.
class SortingLayers {
public:
    static constexpr int DEFAULT_ID = 0;
    static constexpr const char* DEFAULT_NAME = "Default";

    SortingLayers();

    // Sets the draw order from back to front; unknown names become new layers, and layers not
    // named keep their relative order after the named ones.
    void Configure(const std::vector<std::string>& backToFront);
    // Id of the named layer, adding it at the front when asked to; -1 when unknown.
    int IdOf(std::string_view name) const;
    int Add(std::string_view name);
    std::string NameOf(int id) const;
    // Position in the draw order (0 is drawn first); unknown ids draw as Default.
    int RankOf(int id) const;
    bool Exists(int id) const;
    std::vector<std::string> Names() const;  // back to front

private:
    struct Layer {
        int id;
        std::string name;
    };
    void Reindex();

    std::vector<Layer> order_;  // back to front
    std::vector<int> rankById_;
    int nextId_ = 1;
};

}  // namespace engine
