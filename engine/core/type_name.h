#pragma once

#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

// Names of a class at run time, made from its C++ name: the qualified name joins the namespaces
// with dots ("app.MGame"), the short name drops them ("MGame"). Template arguments are written
// with their short names: "Manager<MGame>".
struct TypeNames {
    std::string_view shortName;
    std::string_view qualifiedName;
};

const TypeNames& NamesOf(const std::type_info& type);

template <class T>
std::string_view ShortTypeName() {
    return NamesOf(typeid(T)).shortName;
}

template <class T>
std::string_view QualifiedTypeName() {
    return NamesOf(typeid(T)).qualifiedName;
}

}  // namespace engine
