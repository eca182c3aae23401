// A caller's text or array, for which null means empty.
#pragma once

#include <cstddef>
#include <span>

namespace tessaro {

constexpr const char* orEmpty(const char* text) { return text ? text : ""; }

template <typename T>
constexpr std::span<T> spanOf(T* first, size_t count) {
  return {first, first ? count : 0};
}

}  // namespace tessaro
