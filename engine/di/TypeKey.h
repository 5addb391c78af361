#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Small dense number naming a C++ type inside this process; cheaper to hash and index than std::type_index.
using TypeKey = std::size_t;

namespace detail {
TypeKey NextTypeKey();
std::string DemangleTypeName(const char* mangled);
}  // namespace detail

template <class T>
TypeKey TypeKeyOf() {
    static const TypeKey key = detail::NextTypeKey();
    return key;
}

// Only used to build error messages, so the RTTI cost stays off the hot paths.
template <class T>
std::string TypeNameOf() {
    return detail::DemangleTypeName(typeid(T).name());
}

using TypeNameFunction = std::string (*)();

}  // namespace engine
