// What a player may rely on in any recipe.

#include <gmock/gmock.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <locale>
#include <set>

#include "XmlElement.h"
#include "engine/RecipeExporter/PatternTable.h"
#include "support/AlbumBuilder.h"
#include "support/BlobBuilder.h"
#include "support/RunningEngine.h"

namespace tessaro {
namespace {

using test::Album;
using test::seeded;
using test::XmlElement;

// Six digits are written.
constexpr double kRounding = 1e-5;

// A rectangle in fractions of the photo, so that the whole photo is 0, 0, 1, 1 whatever its shape.
struct Rect {
  static Rect of(const XmlElement& element) {
    return {element.number("x"), element.number("y"), element.number("w"), element.number("h")};
  }

  // The edges get a slack of kRounding, the size gets none: an inner right edge at 1.000004 still
  // lies within 1, but a width or height of 0 fails wherever the rectangle is.
  bool holds(const Rect& inner) const {
    return inner.w > 0 && inner.h > 0 && inner.x >= x - kRounding && inner.y >= y - kRounding &&
           inner.x + inner.w <= x + w + kRounding && inner.y + inner.h <= y + h + kRounding;
  }

  double x, y, w, h;
};

constexpr Rect kWholePhoto{0, 0, 1, 1};

void expectSoundCrop(const XmlElement& resource, const test::Photo& photo, float slotAspect) {
  const Rect crop = Rect::of(resource);
  EXPECT_TRUE(kWholePhoto.holds(crop));
  // A slot aspect of 0 or less asks for no shape, and the crop must then be the whole photo. Each
  // holding the other makes them equal up to rounding.
  if (slotAspect <= 0) {
    EXPECT_TRUE(crop.holds(kWholePhoto));
  } else {
    // The crop's sides are fractions, so their ratio also depends on the photo's shape. With an
    // aspect ratio of 1.5 and a slot aspect of 0.5, a crop of w 1 and h 0.75 is right: 0.75 / 1.5
    // / 0.5 is 1.
    EXPECT_NEAR(crop.h / crop.w / photo.aspectRatio / slotAspect, 1, 1e-4);
  }
  for (const XmlElement& inner : resource.children) {
    // A target_rect has to lie inside the crop, while other children need only stay inside the
    // photo.
    EXPECT_TRUE((inner.name == "target_rect" ? crop : kWholePhoto).holds(Rect::of(inner)));
  }
}

void expectSoundPattern(const XmlElement& pattern,
                        const std::vector<const test::Photo*>& textures) {
  SCOPED_TRACE(pattern.text("type"));
  const auto row =
      std::find_if(DAX_RECIPE_PATTERN_INFO.begin(), DAX_RECIPE_PATTERN_INFO.end(),
                   [&](const auto& info) { return info.name == pattern.text("type"); });
  // Leaves the function before `row` is dereferenced, since an unknown type finds no row.
  ASSERT_NE(row, DAX_RECIPE_PATTERN_INFO.end());
  // The timing has to be the first child of the pattern; at() throws if there is none.
  const XmlElement& timing = pattern.children.at(0);
  EXPECT_LE(timing.number("show"), timing.number("start"));
  EXPECT_LE(timing.number("end"), timing.number("hide"));
  EXPECT_EQ(pattern.all("keytime").size(), row->numKeyTimes);

  // Patterns with a second rectangle list two resources for each slot, one after the other.
  const size_t cropsPerSlot = row->hasSecondRect() ? 2 : 1;
  const auto resources = pattern.all("resource");
  ASSERT_EQ(resources.size(), row->numTextures * cropsPerSlot);
  for (size_t i = 0; i < resources.size(); ++i) {
    const size_t refId = std::stoul(resources[i]->text("refId"));
    // Asserted, not just expected, because refId is used as an index into textures below.
    ASSERT_LT(refId, textures.size());
    // With two crops per slot, resource 5 is the second crop (5 % 2 = 1) of slot 2 (5 / 2) and is
    // measured against aspects2. With one crop per slot the remainder stays 0 and aspects2 is not
    // read.
    const SlotAspects aspects = i % cropsPerSlot == 0 ? row->aspects : row->aspects2.value_or(0);
    expectSoundCrop(*resources[i], *textures[refId], aspects[i / cropsPerSlot]);
  }
}

void expectSound(const test::Recipe& recipe, const Album& album) {
  ASSERT_EQ(recipe.status, kJovStatusOk);
  const auto root = test::parseXml(recipe.xml);
  // FAIL returns from this helper only, so the test that called it carries on.
  if (!root) FAIL() << "not well-formed";

  std::vector<const test::Photo*> textures;
  for (const XmlElement* texture : root->all("photo")) {
    // Ids must be 0, 1, 2 and so on in document order, because the patterns refer to textures by
    // them.
    EXPECT_EQ(texture->number("id"), textures.size());
    // Texture n shows the album photo at usedIndices[n]. A texture too many makes at() throw,
    // which fails the test.
    textures.push_back(&album.photos().at(recipe.usedIndices.at(textures.size())));
    EXPECT_EQ(texture->text("url_s"), textures.back()->urlS);
  }
  // The set holds pointers to photos, so a photo used twice or an index without a texture makes it
  // smaller than usedIndices.
  EXPECT_EQ(std::set(textures.begin(), textures.end()).size(), recipe.usedIndices.size());
  EXPECT_THAT(recipe.lastIndex, testing::AllOf(testing::Ge(0), testing::Lt(album.count())));

  EXPECT_FALSE(root->all("pattern").empty());
  for (const XmlElement* pattern : root->all("pattern")) expectSoundPattern(*pattern, textures);
  for (const XmlElement* block : root->all("last_image_index_block")) {
    // The block names an index in the album, not a texture id, so it is looked up among the used
    // indices.
    EXPECT_THAT(recipe.usedIndices, testing::Contains(block->number("index")));
  }
}

class AnyRecipe : public testing::TestWithParam<_jov_theme_id_t> {};

TEST_P(AnyRecipe, IsSoundAndFollowsFromItsSeed) {
  constexpr int kAlbumSizes[] = {1, 2, 5, 17, 60};
  // Stops after the first seed that fails, which keeps the report to one album.
  for (uint32_t seed = 0; seed < 20 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    // Size and blobs vary independently: seed 7 gives 5 photos (7 % 5 = 2) and no blobs, as do
    // seeds 0 and 14 with their own sizes.
    auto photos =
        randomPhotos(seed, kAlbumSizes[seed % 5], seed % 7 ? test::Blobs::Most : test::Blobs::None);
    if (seed % 4 == 0) std::reverse(photos.begin(), photos.end());
    const Album album(photos);
    const test::Music song = test::randomSong(seed, 40 + 4 * seed);
    // Every third seed passes a duration without a container, such as 20'000 + 1777 * 3 = 25'331
    // for seed 3. The call by id still finds the song in the folder.
    const test::Music music = seed % 3 ? song : test::Music{.duration = 20'000 + 1777 * seed};
    const test::MusicFolder folder(song.container);
    const test::RunningEngine engine(seeded(seed) + folder.configuration());

    const auto createAll = [&] {
      return std::vector{createRecipe(album, music, GetParam(), kJovSlideshowInOrder),
                         createRecipe(album, music, GetParam(), kJovSlideshowDigest),
                         createRecipeById(album, test::MusicFolder::kId, GetParam())};
    };
    const auto recipes = createAll();
    for (const test::Recipe& recipe : recipes) expectSound(recipe, album);
    // The second round runs on the same engine, so no recipe may depend on what was created before
    // it.
    EXPECT_TRUE(createAll() == recipes);
  }
}

TEST_P(AnyRecipe, KeepsALoneFaceInEveryCrop) {
  // The search sees the photo as a grid of cells, so it may shave that much off the face.
  constexpr double kCell = 1.0 / 40;
  for (const Rect face :
       {Rect{0.05, 0.1, 0.1, 0.15}, {0.85, 0.7, 0.1, 0.15}, {0.7, 0.05, 0.15, 0.2}}) {
    // The same face is given twice, in pixels of a 1000 by 750 photo and in fractions: x = 0.05
    // becomes 50 and y = 0.1 becomes 75.
    const Bytes blob = test::BlobBuilder(1000, 750)
                           .face(lround(face.x * 1000), lround(face.y * 750), lround(face.w * 1000),
                                 lround(face.h * 750))
                           .faceArea(static_cast<float>(face.x), static_cast<float>(face.y),
                                     static_cast<float>(face.w), static_cast<float>(face.h))
                           .build();
    const Album album({{.blob = blob}, {.blob = blob}, {.blob = blob}});
    const test::RunningEngine engine(seeded(1));
    const auto root = test::parseXml(createRecipe(album, test::randomSong(1, 90), GetParam()).xml);
    if (!root) FAIL() << "not well-formed";
    // Loses one cell of 0.025 on each side: a face at x = 0.05 of width 0.1 leaves a core at 0.075
    // of width 0.05.
    const Rect core{face.x + kCell, face.y + kCell, face.w - 2 * kCell, face.h - 2 * kCell};
    for (const XmlElement* resource : root->all("resource")) {
      EXPECT_TRUE(Rect::of(*resource).holds(core)) << testing::PrintToString(resource->attributes);
    }
  }
}

TEST_P(AnyRecipe, HoldsNoEmptyCropAndRefusesAShapeThatWouldGiveOne) {
  // The accepted range runs from 1e-44 to 1e44, both included, and the cases press on each end
  // from both sides. FLT_TRUE_MIN is positive but lies below it.
  const struct {
    double aspectRatio;
    int status;
  } cases[] = {
      {1e300, kJovStatusInvalidArgument},
      {1e-300, kJovStatusInvalidArgument},
      {4.9e-324, kJovStatusInvalidArgument},
      {1e46, kJovStatusInvalidArgument},
      {1e-46, kJovStatusInvalidArgument},
      {1.001e44, kJovStatusInvalidArgument},
      {0.999e-44, kJovStatusInvalidArgument},
      {FLT_TRUE_MIN, kJovStatusInvalidArgument},
      {1e44, kJovStatusOk},
      {1e-44, kJovStatusOk},
      {FLT_MAX, kJovStatusOk},
      {1 / FLT_MAX, kJovStatusOk},
      {1e9, kJovStatusOk},
      {1e-9, kJovStatusOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aspectRatio);
    // A photo that was not analysed is framed by its shape alone.
    std::vector<test::Photo> photos = test::randomPhotos(3, 8, test::Blobs::None);
    std::vector<test::Photo> analyzed = test::randomPhotos(3, 4);
    photos.insert(photos.end(), analyzed.begin(), analyzed.end());
    // All twelve photos get the shape, so none of an ordinary shape is left to make a recipe from.
    for (test::Photo& photo : photos) photo.aspectRatio = c.aspectRatio;
    const test::RunningEngine engine(seeded(3));
    const test::Recipe recipe = createRecipe(Album(photos), test::randomSong(3, 60), GetParam());
    EXPECT_EQ(recipe.status, c.status);
    if (recipe.status != kJovStatusOk) continue;
    const auto root = test::parseXml(recipe.xml);
    if (!root) FAIL() << "not well-formed";
    for (const char* name : {"resource", "target_rect"}) {
      for (const XmlElement* crop : root->all(name)) {
        // holds() wants a width and height above 0, so a crop so thin that it is written as 0
        // fails here.
        EXPECT_TRUE(kWholePhoto.holds(Rect::of(*crop))) << testing::PrintToString(crop->attributes);
      }
    }
  }
}

TEST_P(AnyRecipe, IsTheSameUnderALocaleWithADecimalComma) {
  const Album album(test::randomPhotos(5, 20));
  // Starts a new engine each time, so that the seed begins afresh and the limit of 1.9 is also
  // read under the locale being tested.
  const auto create = [&] {
    const test::RunningEngine engine(seeded(5) +
                                     "[DaxRecipeExporter]\nFaceMagnificationLimit=\"1.9\"\n");
    return createRecipe(album, test::randomSong(5, 60), GetParam());
  };
  const test::Recipe expected = create();
  ASSERT_EQ(expected.status, kJovStatusOk);

  // Set apart for C++ and C, because a named std::locale makes glibc leak its copy of LOCPATH.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale owns the facet and deletes it. Being unnamed, this locale leaves the C one as it
  // was, hence the setlocale() below.
  std::locale::global(std::locale(std::locale::classic(), new Comma));
  setenv("LOCPATH", TESSARO_LOCALE_DIR, 1);
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  // setlocale() reports a missing locale only through its result; without this check the test
  // could pass under a decimal point.
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  const test::Recipe recipe = create();
  // The classic locale has a name, so this resets the C locale too. It comes before the
  // comparison, and later tests do not inherit the comma.
  std::locale::global(std::locale::classic());
  EXPECT_EQ(recipe.xml, expected.xml);
}

INSTANTIATE_TEST_SUITE_P(Themes, AnyRecipe, testing::ValuesIn(test::kThemesWithRecipes));

TEST(RecipeTexts, ReachThePlayerWhateverTheyHold) {
  const std::string markup = "<a b='c' d=\"é\uFFFD\">&amp;]]>";
  // Adds four characters that XML 1.0 does not allow even as references. Each is expected to come
  // back as one blank, hence the four blanks before the full stop below.
  const std::string text = markup + "\x01\x1b\uFFFE\uFFFF.";
  const test::RunningEngine engine;
  const test::Music music{20'000, {}, text, text, text, text, text, text};
  const auto root =
      test::parseXml(createRecipe(Album({{0, 1, {}, text, text, text}}), music, kJovThemeFade).xml);
  if (!root) FAIL() << "not well-formed";
  const auto isText = testing::Each(testing::Pair(testing::_, markup + "    ."));
  EXPECT_THAT(root->all("music").at(0)->attributes, isText);
  EXPECT_THAT(root->all("music_info").at(0)->attributes, isText);
  EXPECT_EQ(root->all("photo").at(0)->text("url_l"), markup + "    .");
}

// A parser reads a raw tab, line feed or carriage return in an attribute as a blank.
TEST(RecipeTexts, KeepTheirTabsAndLineBreaksThroughAParser) {
  const std::string photo = "a\tb.jpg";
  // Holds each kind of line break, and two at the end, where trimming would show.
  const std::string title = "two\nlines\r\nthen\ra\treturn\n\n";
  const auto isTitle = [&](size_t count) {
    return testing::AllOf(testing::SizeIs(count), testing::Each(testing::Pair(testing::_, title)));
  };
  // The last name also has backslashes, which are expected to arrive as slashes while the tab
  // between them stays.
  const Album album({{0, 1, {}, photo, title, "dir\\\t\\c.jpg"}});
  {
    const test::RunningEngine engine;
    const test::Music described{20'000, {}, title, title, title, title, title, title};
    const auto root = test::parseXml(createRecipe(album, described, kJovThemeFade).xml);
    if (!root) FAIL() << "not well-formed";
    EXPECT_THAT(root->all("music").at(0)->attributes, isTitle(2));
    EXPECT_THAT(root->all("music_info").at(0)->attributes, isTitle(3));
    EXPECT_THAT(
        root->all("photo").at(0)->attributes,
        testing::ElementsAre(testing::Pair("id", "0"), testing::Pair("url_l", "dir/\t/c.jpg"),
                             testing::Pair("url_m", title), testing::Pair("url_s", photo)));
  }
  // Commas part the title, artist and album; the tabs next to them belong to the fields and must
  // not be trimmed.
  const test::MusicFolder folder(test::randomSong(2, 30).container, "a\tb,\tc,d\t");
  const test::RunningEngine engine(folder.configuration());
  const auto root =
      test::parseXml(createRecipeById(album, test::MusicFolder::kId, kJovThemeFade).xml);
  if (!root) FAIL() << "not well-formed";
  EXPECT_THAT(root->all("music_info").at(0)->attributes,
              testing::ElementsAre(testing::Pair("album", "d\t"), testing::Pair("artist", "\tc"),
                                   testing::Pair("title", "a\tb")));
}

TEST(RecipeTexts, AreWellFormedUtf8WhateverBytesTheCallerGives) {
  // A character of four bytes, a surrogate, a stray continuation byte, U+10FFFF and a sequence cut
  // short.
  const std::string text = "\xF0\x9F\x8E\xB5 \xED\xA0\x80\x80 \xF4\x8F\xBF\xBF\xE2\x82";
  // The surrogate's three bytes and the stray one give a replacement character each, four in all,
  // but the cut sequence E2 82, a valid beginning, gives a single one.
  const std::string repaired = "\xF0\x9F\x8E\xB5 \uFFFD\uFFFD\uFFFD\uFFFD \xF4\x8F\xBF\xBF\uFFFD";
  const auto isRepaired = testing::Each(testing::Pair(testing::_, repaired));
  const Album album({{0, 1, {}, text, text, text}});
  {
    const test::RunningEngine engine;
    const test::Music described{20'000, {}, text, text, text, text, text, text};
    const test::Recipe recipe = createRecipe(album, described, kJovThemeFade);
    ASSERT_EQ(recipe.status, kJovStatusOk);
    const auto root = test::parseXml(recipe.xml);
    if (!root) FAIL() << "not well-formed";
    EXPECT_THAT(root->all("music").at(0)->attributes, isRepaired);
    EXPECT_THAT(root->all("music_info").at(0)->attributes, isRepaired);
    for (const char* url : {"url_s", "url_m", "url_l"}) {
      EXPECT_EQ(root->all("photo").at(0)->text(url), repaired);
    }
  }
  // The text holds no comma of its own, so it fills title, artist and album whole.
  const test::MusicFolder folder(test::randomSong(2, 30).container, text + ',' + text + ',' + text);
  const test::RunningEngine engine(folder.configuration());
  const test::Recipe recipe = createRecipeById(album, test::MusicFolder::kId, kJovThemeFade);
  ASSERT_EQ(recipe.status, kJovStatusOk);
  const auto root = test::parseXml(recipe.xml);
  if (!root) FAIL() << "not well-formed";
  EXPECT_THAT(root->all("music_info").at(0)->attributes, isRepaired);
}

}  // namespace
}  // namespace tessaro
