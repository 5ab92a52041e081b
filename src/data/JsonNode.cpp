/*
 * Wraps one JSON value together with its file name and field path, so that checking and converting
 * happen in one step. The typed readers test the kind first and report trouble through Fail, which
 * throws with this node's own path. Stepping into a member or an element makes a new node that
 * points into the same document and carries a longer path, so an error deep down names the exact
 * spot. Vectors and colours are built on Numbers, which goes through Elements and Float.
 */
#include "data/JsonNode.h"

#include "data/AssetLoadError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tintwell {

namespace {
// std::to_string writes six decimals; the trailing zeros go, then a bare point. 0.25 gives
// "0.250000" and then "0.25"; 1 gives "1.000000", "1." and then "1". The point stops the erasing,
// so 100 keeps its zeros.
std::string FormatNumber(float number) {
    std::string text = std::to_string(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}
} // namespace

JsonNode::JsonNode(const nlohmann::json& value, std::string file, std::string field)
    : value(&value), file(std::move(file)), field(std::move(field)) {}

void JsonNode::Fail(std::string_view reason) const {
    throw AssetLoadError(file, field, reason);
}

JsonNode JsonNode::operator[](std::string_view name) const {
    // At the root the field is empty, so the path is just the name; below it, "rect" and "x" give
    // "rect.x". A missing member is reported under this longer path, a non-object under the node's
    // own.
    std::string path = field.empty() ? std::string(name) : field + "." + std::string(name);
    if (!value->is_object())
        Fail("must be an object");
    auto it = value->find(name);
    if (it == value->end())
        throw AssetLoadError(file, path, "is missing");
    return JsonNode(*it, file, std::move(path));
}

bool JsonNode::Has(std::string_view name) const {
    return value->is_object() && value->contains(name);
}

void JsonNode::ExpectOnly(std::initializer_list<std::string_view> names) const {
    if (!value->is_object())
        Fail("must be an object");
    // Catches misspelt members. It does not demand that the listed names are present; operator[]
    // does that when they are read.
    for (const auto& [name, member] : value->items())
        if (std::find(names.begin(), names.end(), name) == names.end())
            throw AssetLoadError(file, field.empty() ? name : field + "." + name, "is not a known field");
}

// Compares the exact type. JSON numbers have several types in the library, so Float and Int use
// its is_number tests instead.
const nlohmann::json& JsonNode::Expect(nlohmann::json::value_t kind, std::string_view what) const {
    if (value->type() != kind)
        Fail("must be " + std::string(what) + ", not " + value->type_name());
    return *value;
}

bool JsonNode::Bool() const {
    return Expect(nlohmann::json::value_t::boolean, "true or false").get<bool>();
}

float JsonNode::Float() const {
    if (!value->is_number())
        Fail(std::string("must be a number, not ") + value->type_name());
    const double number = value->get<double>();
    // Checked as a double before narrowing, since converting a value outside float's range is
    // undefined: 1e39 fails here.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max())
        Fail("must be a finite number");
    return static_cast<float>(number);
}

float JsonNode::FloatIn(float min, float max) const {
    const float number = Float();
    if (number < min || number > max)
        Fail("must be in " + FormatNumber(min) + ".." + FormatNumber(max) + ", not " + FormatNumber(number));
    return number;
}

int JsonNode::Int() const {
    // A number written as 2.0 is stored as floating point and is refused as a fraction.
    if (!value->is_number_integer())
        Fail(std::string("must be an integer, not ") +
             (value->is_number() ? "a fraction" : value->type_name()));
    // Read wide first, so that 3000000000 fails the range check instead of being cut down to an
    // int.
    const auto number = value->get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Fail("is out of range");
    return static_cast<int>(number);
}

std::string JsonNode::String() const {
    return Expect(nlohmann::json::value_t::string, "a string").get<std::string>();
}

std::vector<float> JsonNode::Numbers(std::size_t count, std::string_view what) const {
    // The exact count is settled here, which lets the vector and colour readers index the result
    // without checks.
    if (!value->is_array() || value->size() != count)
        Fail("must be " + std::string(what));
    std::vector<float> numbers;
    for (const JsonNode& element : Elements())
        numbers.push_back(element.Float());
    return numbers;
}

engine::Vector2 JsonNode::Vector2() const {
    const auto n = Numbers(2, "[x, y]");
    return {n[0], n[1]};
}

engine::Vector3 JsonNode::Vector3() const {
    const auto n = Numbers(3, "[x, y, z]");
    return {n[0], n[1], n[2]};
}

engine::Color JsonNode::Color() const {
    const auto n = Numbers(4, "[r, g, b, a]");
    if (std::any_of(n.begin(), n.end(), [](float c) { return c < 0 || c > 1; }))
        Fail("must have every component in 0..1");
    return {n[0], n[1], n[2], n[3]};
}

std::vector<JsonNode> JsonNode::Elements() const {
    Expect(nlohmann::json::value_t::array, "an array");
    std::vector<JsonNode> elements;
    // The index joins the path without a dot: "children" gives "children[0]".
    for (std::size_t i = 0; i < value->size(); ++i)
        elements.emplace_back((*value)[i], file, field + "[" + std::to_string(i) + "]");
    return elements;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
    Expect(nlohmann::json::value_t::object, "an object");
    std::vector<std::pair<std::string, JsonNode>> members;
    for (const auto& [name, member] : value->items())
        members.emplace_back(name, JsonNode(member, file, field.empty() ? name : field + "." + name));
    return members;
}

} // namespace tintwell
