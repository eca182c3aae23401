#pragma once

#include <algorithm>
#include <clocale>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tessaro {

template <typename T>
constexpr T square(T value) {
  return value * value;
}

// Truncates toward zero like a cast, and is defined for every value: one beyond the range of To
// gives the nearest end of that range, and NaN gives 0.
template <std::integral To, std::floating_point From>
constexpr To truncateTo(From value) {
  using Limits = std::numeric_limits<To>;
  if (value >= static_cast<From>(Limits::max())) return Limits::max();
  if (value > static_cast<From>(Limits::min())) return static_cast<To>(value);
  return value < 0 ? Limits::min() : 0;
}

// Adds a half and truncates, in single precision: the nearest integer unless `value` is negative.
constexpr int32_t nearest(float value) { return truncateTo<int32_t>(value + 0.5f); }

constexpr float ratio(int32_t part, int32_t whole) {
  return static_cast<float>(part) / static_cast<float>(whole);
}

// The number that `text` begins with, read as atoi does; one beyond 32 bits saturates.
inline int32_t leadingInteger(const char* text) {
  return static_cast<int32_t>(
      std::clamp<long long>(std::strtoll(text, nullptr, 10), INT32_MIN, INT32_MAX));
}

// The number that `text` begins with, read as strtod does in the C locale.
inline double leadingNumber(const char* text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(text, nullptr, cLocale);
}

}  // namespace tessaro
