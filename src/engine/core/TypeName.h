#pragma once
// The readable name of a type, without its namespaces, for messages.
#include <string>
#include <typeinfo>

namespace engine {

std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return ReadableTypeName(typeid(T));
}

}  // namespace engine
