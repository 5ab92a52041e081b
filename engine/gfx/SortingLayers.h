#pragma once

#include "engine/core/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A scene's sorting-layer table, back to front. A layer has a stable id (what renderers store) and a
// value, its place in the table (what drawing compares). "Default" has id 0 and comes first;
// "Colored" is the layer of coloured twins drawn above the plain parts. Main thread only.
class SortingLayers : public SceneSystem {
public:
    static constexpr int DefaultId = 0;

    // The scene's table, made on first use with "Default" and "Colored".
    static SortingLayers& Of(Scene& scene);

    // Appends a layer in front of all others and returns its id; an existing name returns its id.
    int Add(std::string_view name);
    // The id of a layer name, or -1 when there is none.
    int NameToID(std::string_view name) const;
    // The name of a layer id, or empty when there is none.
    std::string IDToName(int id) const;
    // The layer's place in the table (higher is in front); an unknown id counts as "Default".
    int GetLayerValueFromID(int id) const;
    int Count() const { return static_cast<int>(table.size()); }

private:
    struct Layer {
        std::string name;
        int id;
    };
    std::vector<Layer> table{{"Default", DefaultId}, {"Colored", 1}};
};

} // namespace engine
