#include "engine/gfx/SortingLayers.h"

#include <algorithm>

namespace engine {

std::vector<SortingLayers::Layer>& SortingLayers::Table() {
    static std::vector<Layer> table{{"Default", DefaultId}, {"Colored", 1}};
    return table;
}

int SortingLayers::Add(std::string_view name) {
    if (int id = NameToID(name); id >= 0)
        return id;
    auto& table = Table();
    int id = 0;
    for (const Layer& layer : table)
        id = std::max(id, layer.id + 1);
    table.push_back({std::string(name), id});
    return id;
}

int SortingLayers::NameToID(std::string_view name) {
    for (const Layer& layer : Table())
        if (layer.name == name)
            return layer.id;
    return -1;
}

std::string SortingLayers::IDToName(int id) {
    for (const Layer& layer : Table())
        if (layer.id == id)
            return layer.name;
    return {};
}

int SortingLayers::GetLayerValueFromID(int id) {
    const auto& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].id == id)
            return static_cast<int>(i);
    return 0;
}

int SortingLayers::Count() {
    return static_cast<int>(Table().size());
}

} // namespace engine
