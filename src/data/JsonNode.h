#pragma once

#include "engine/core/Math.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

// One value of an asset file's JSON, with the file's name and the value's field path
// ("root.children[2].spriteRenderer.sprite.rect.x") for errors. Every accessor throws
// AssetLoadError naming both when the value is missing or of the wrong kind. It refers into the
// document it came from, which must outlive it.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string file, std::string field);

    const std::string& File() const { return file; }
    const std::string& Field() const { return field; }

    // A member that must be there.
    JsonNode operator[](std::string_view name) const;
    bool Has(std::string_view name) const;
    // Refuses members other than these.
    void ExpectOnly(std::initializer_list<std::string_view> names) const;

    bool IsNull() const { return value->is_null(); }
    bool Bool() const;
    float Float() const;
    // A number in [min, max].
    float FloatIn(float min, float max) const;
    int Int() const;
    std::string String() const;
    engine::Vector2 Vector2() const;
    engine::Vector3 Vector3() const;
    // [r, g, b, a], each in 0..1.
    engine::Color Color() const;
    // The elements of an array, in order.
    std::vector<JsonNode> Elements() const;
    // The members of an object, by name.
    std::vector<std::pair<std::string, JsonNode>> Members() const;

    [[noreturn]] void Fail(std::string_view reason) const;

private:
    const nlohmann::json& Expect(nlohmann::json::value_t kind, std::string_view what) const;
    std::vector<float> Numbers(std::size_t count, std::string_view what) const;

    const nlohmann::json* value;
    std::string file;
    std::string field;
};

} // namespace tintwell
