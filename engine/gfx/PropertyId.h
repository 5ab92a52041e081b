#pragma once

#include <string>
#include <string_view>

namespace engine {

// A material property's name as a number, the same for the whole run. Materials look properties up
// by number; code that touches a material at every drawn point names its properties once, as
// constants, and any other caller simply passes the name.
class PropertyId {
public:
    PropertyId(std::string_view name); // NOLINT(google-explicit-constructor): a name is an id
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}        // NOLINT
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {} // NOLINT

    int Value() const { return value_; }
    std::string_view Name() const;
    bool operator==(const PropertyId&) const = default;

private:
    int value_;
};

} // namespace engine
