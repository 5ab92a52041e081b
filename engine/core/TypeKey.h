#pragma once

namespace engine {

// One address per type, compared as a pointer: cheaper than typeid, whose comparison may compare the
// types' names.
using TypeKey = const void*;

namespace detail {
template <class T>
struct TypeKeyAnchor {
    static constexpr char anchor = 0;
};
} // namespace detail

template <class T>
TypeKey TypeKeyOf() {
    return &detail::TypeKeyAnchor<T>::anchor;
}

} // namespace engine
