/*
 * Fills one arena with strings from 16 bytes to 8 MiB and checks afterwards that none was written
 * over by a later one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Arena.h"

namespace tessaro {
namespace {

TEST(Arena, KeepsObjectsApartInSmallAndLargeBlocks) {
  Arena arena;
  std::vector<std::pmr::string> texts;
  // The fill character is the exponent itself, so a string carries its own expected size: 1 << 4
  // is 16 bytes, 1 << 23 is 8 MiB.
  for (char bits = 4; bits <= 23; ++bits) texts.emplace_back(size_t{1} << bits, bits, &arena);
  for (const std::pmr::string& text : texts) {
    EXPECT_EQ(text.size(), size_t{1} << text.front());
    EXPECT_EQ(text.find_first_not_of(text.front()), std::string::npos);
  }
}

}  // namespace
}  // namespace tessaro
