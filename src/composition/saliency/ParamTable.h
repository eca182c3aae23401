// The parameter file from top to bottom, with each setting's default. The defaults, the writer and
// the reader all walk this one table.
#pragma once

#include <span>
#include <type_traits>
#include <variant>

#include "composition/saliency/ParamIO.h"

namespace tessaro::params {

struct Section {
  const char* name;
  bool gapBefore = true;
};

struct Comment {
  const char* text;
};

template <typename T>
struct Setting {
  const char* key;
  T ParamIO::*field;
  std::conditional_t<std::is_same_v<T, std::string>, const char*, T> defaultValue;
};

// A pyramid level, which the file counts from 1.
struct Level : Setting<int32_t> {};

using Row = std::variant<Section, Comment, Setting<bool>, Setting<int32_t>, Setting<float>,
                         Setting<std::string>, Level>;

std::span<const Row> table();

}  // namespace tessaro::params
