#pragma once

#include <gtest/gtest.h>

#include "engine/ImageAnalyzer/DaxImageNode.h"
#include "support/RecipeRequest.h"

namespace tessaro::test {

// A parsed photo leaf outside any tree.
inline DaxImageMeta leafOf(const Photo& photo) {
  const Album album({photo});
  DaxImageMeta leaf(album.records(), 0);
  EXPECT_EQ(leaf.ParseMeta(), kJovStatusOk);
  return leaf;
}

}  // namespace tessaro::test
