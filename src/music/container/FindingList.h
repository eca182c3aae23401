#pragma once

#include <algorithm>
#include <span>

#include "base/Nullable.h"
#include "tessaro/Zelka.h"
#include "tessaro/ZelkaFindings.h"

namespace tessaro::music {

// Collects what a check finds: counts every finding of the wanted kinds and stores those that fit.
class FindingList {
 public:
  enum class Wanted { Nothing, Errors, ErrorsAndWarnings };

  // Clears the `capacity` entries of `list`, which may be null.
  explicit FindingList(Wanted wanted, ZELKAFormatError* list = nullptr, uint32_t capacity = 0)
      : wanted_(wanted), list_(spanOf(list, capacity)) {
    std::fill(list_.begin(), list_.end(), ZELKAFormatError{});
  }

  uint32_t count() const { return count_; }

  // The low 32 bits of the position and the values are kept.
  void add(int32_t code, int64_t position, int64_t value1 = 0, int64_t value2 = 0) {
    if (wanted_ == Wanted::Nothing) return;
    if (wanted_ == Wanted::Errors && code <= kFirstWarning) return;
    if (count_ < list_.size()) {
      list_[count_] = {code, static_cast<uint32_t>(position), static_cast<uint32_t>(value1),
                       static_cast<uint32_t>(value2)};
    }
    ++count_;
  }

 private:
  static constexpr int32_t kFirstWarning = -10000;

  Wanted wanted_;
  std::span<ZELKAFormatError> list_;
  uint32_t count_ = 0;
};

// The values from `low` to `high`, both included.
struct Range {
  int64_t low;
  int64_t high;

  constexpr bool holds(int64_t value) const { return low <= value && value <= high; }
};

template <typename Values, typename Value>
constexpr bool isAmong(const Values& values, Value value) {
  return std::any_of(std::begin(values), std::end(values),
                     [&](int64_t listed) { return listed == static_cast<int64_t>(value); });
}

}  // namespace tessaro::music
