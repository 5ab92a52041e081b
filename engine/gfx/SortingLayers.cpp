/*
 * Keeps a scene's ordered table of sorting layers and translates between names, ids and positions.
 * Lookups scan the table from the back layer forward, and new layers go at its end, so existing
 * ones keep their values.
 */
#include "engine/gfx/SortingLayers.h"

#include <algorithm>

namespace engine {

SortingLayers& SortingLayers::Of(Scene& scene) {
    if (auto* layers = scene.GetSystem<SortingLayers>())
        return *layers;
    return scene.AddSystem(std::make_unique<SortingLayers>());
}

int SortingLayers::Add(std::string_view name) {
    if (int id = NameToID(name); id >= 0)
        return id;
    // The new id is one above the highest in use: the initial 0 and 1 lead to 2.
    int id = 0;
    for (const Layer& layer : table)
        id = std::max(id, layer.id + 1);
    table.push_back({std::string(name), id});
    return id;
}

int SortingLayers::NameToID(std::string_view name) const {
    for (const Layer& layer : table)
        if (layer.name == name)
            return layer.id;
    return -1;
}

std::string SortingLayers::IDToName(int id) const {
    for (const Layer& layer : table)
        if (layer.id == id)
            return layer.name;
    return {};
}

int SortingLayers::GetLayerValueFromID(int id) const {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].id == id)
            return static_cast<int>(i);
    return 0;
}

} // namespace engine
