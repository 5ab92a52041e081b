#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sorting-layer table, back to front. A layer has a stable id (what renderers store) and a value,
// its place in the table (what drawing compares). "Default" has id 0 and comes first; "Colored" is the
// layer of coloured twins drawn above the plain parts. Main thread only.
class SortingLayers {
public:
    static constexpr int DefaultId = 0;

    // Appends a layer in front of all others and returns its id; an existing name returns its id.
    static int Add(std::string_view name);
    // The id of a layer name, or -1 when there is none.
    static int NameToID(std::string_view name);
    // The name of a layer id, or empty when there is none.
    static std::string IDToName(int id);
    // The layer's place in the table (higher is in front); an unknown id counts as "Default".
    static int GetLayerValueFromID(int id);
    static int Count();

private:
    struct Layer {
        std::string name;
        int id;
    };
    static std::vector<Layer>& Table();
};

} // namespace engine
