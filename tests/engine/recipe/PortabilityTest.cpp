// A seeded recipe is the same, byte for byte, on every processor and with every compiler.
//
// The digests pin what the engine wrote on x86-64; that it is right is for the other tests to show.
// They change with the album and song builders, and otherwise only when recipes are meant to.

#include <gtest/gtest.h>

#include "support/AlbumBuilder.h"
#include "support/RunningEngine.h"

namespace tessaro {
namespace {

uint64_t fnv1a(const std::string& text) {
  uint64_t digest = 0xcbf29ce484222325;
  for (const char byte : text) digest = (digest ^ static_cast<uint8_t>(byte)) * 0x100000001b3;
  return digest;
}

TEST(RecipePortability, EveryThemeWritesTheSameBytesEverywhere) {
  const struct {
    _jov_theme_id_t theme;
    uint64_t inOrderToASong;
    uint64_t digestOnTheGrid;
  } cases[] = {
      {kJovThemeBasic, 0x099cfa4c26512776, 0xac023a5bb6a2a7ac},
      {kJovThemeFade, 0xbc86a3c621ecf2ab, 0xb804e4981cbaf93a},
      {kJovThemeActive3D, 0x401a2eb16d4b569e, 0xa0c9da2349aec9fa},
      {kJovThemePeople, 0xc07c9ce5c1558c87, 0xa68b867fe08632f1},
      {kJovThemeGrid, 0x3ad857c5e9cd58ff, 0x9cccee7e34f742b7},
      {kJovThemeKenBurns, 0x577646e092ba1f43, 0x29fa612e43986acd},
  };
  const test::RunningEngine engine(test::seeded(2024));
  const test::Album album(test::randomPhotos(11, 80));
  const test::Music song = test::randomSong(11, 150);
  const test::Music grid{.duration = 123'456};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme);
    const test::Recipe inOrder = createRecipe(album, song, c.theme, kJovSlideshowInOrder);
    const test::Recipe digest = createRecipe(album, grid, c.theme, kJovSlideshowDigest);
    EXPECT_EQ(inOrder.status, kJovStatusOk);
    EXPECT_EQ(digest.status, kJovStatusOk);
    EXPECT_EQ(fnv1a(inOrder.xml), c.inOrderToASong);
    EXPECT_EQ(fnv1a(digest.xml), c.digestOnTheGrid);
  }
}

}  // namespace
}  // namespace tessaro
