#pragma once

#include <array>
#include <charconv>

namespace tessaro {

// A number as "%f" prints it, with a decimal point in every locale.
class DecimalText {
 public:
  explicit DecimalText(double value, int decimals = 6) {
    std::to_chars(&text_.front(), &text_.back(), value, std::chars_format::fixed, decimals);
  }

  const char* c_str() const { return text_.data(); }

 private:
  std::array<char, 328> text_{};  // the largest double has 309 digits before the point
};

}  // namespace tessaro
