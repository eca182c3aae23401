// From effect blocks to the recipe.
#include <gmock/gmock.h>

#include <cstdlib>

#include "ThemeFixtures.h"
#include "engine/RecipeCreator/DaxRecipeCreator.h"
#include "engine/RecipeExporter/DaxRecipeExporter.h"
#include "support/AllocationFailure.h"
#include "support/Capture.h"
#include "support/RunningEngine.h"

namespace tessaro::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Lets the error messages of the recipe creator reach the captured output.
constexpr char kLogErrors[] = "[Log]\nLevel.RecipeCreator=\"ERROR\"\n";

struct Result {
  int status;
  std::string xml;
  std::string log;
};

// Makes a recipe from a fixed album of four photos. Theme and type are plain integers so that
// tests can also pass values outside the enumerations.
Result create(int theme, const Score& score, int type = kJovSlideshowInOrder) {
  const Tree tree("1. .|2");
  _jov_recipe_t recipe{};
  // Has to start before the call, because the log is read from standard output.
  Capture printed(stdout);
  const int status = DaxRecipeCreator::CreateRecipe(
      &tree.structure, &score.music, static_cast<_jov_theme_id_t>(theme),
      static_cast<_jov_slideshow_type_t>(type), &recipe);
  // The text is copied here, before the recipe is disposed of. A failed call may leave no XML,
  // which becomes an empty string.
  Result result{status, recipe.pXml ? recipe.pXml : "", printed.take()};
  // The size includes the terminating null character and stays 0 on failure.
  EXPECT_EQ(recipe.nXmlSize, status == kStatusOk ? result.xml.size() + 1 : 0);
  JovDisposeRecipe(&recipe);
  return result;
}

// Each row stops at a different check or step, and the message has to name it. Basic with three
// lone beats gets no effect block at all and so fails while allocating effects.
TEST(RecipeCreator, NamesTheStepAtWhichItFails) {
  const RunningEngine engine(kLogErrors);
  const Score song = Score().section(2, 12);
  const struct {
    int theme;
    Score score;
    const char* message;
  } cases[] = {
      {0, song, "error. themeId is invalid. themeId=0\n"},
      {11, song, "error. themeId is invalid. themeId=11\n"},
      {-1, song, "error. themeId is invalid. themeId=-1\n"},
      {kJovThemeSimple, song, "allocateImages() failed. status=7\n"},
      {kJovThemeLightBox, song, "allocateImages() failed. status=7\n"},
      {kJovThemeNeon, song, "allocateImages() failed. status=7\n"},
      {kJovThemeMonochrome, song, "prepareEffectPattern() failed. status=7\n"},
      {kJovThemeBasic, Score().section(2).beats(3), "allocateEffect() failed. status=7\n"},
  };
  for (const auto& c : cases) {
    const Result result = create(c.theme, c.score);
    EXPECT_EQ(result.status, kStatusFailed);
    EXPECT_THAT(result.log, HasSubstr(c.message)) << c.theme;
  }
  // A score without beats and an unknown slideshow type have to fail for the whole range of
  // themes.
  for (int theme = kJovThemeBasic; theme <= kJovThemeKenBurns; ++theme) {
    EXPECT_THAT(create(theme, Score()).log, HasSubstr("prepareEffectPattern() failed. status=7\n"));
    EXPECT_EQ(create(theme, song, -1).status, kStatusFailed);
  }
}

// The fields are added without clearing the earlier ones, so the id is still set when the url
// takes precedence. Two bars of four beats at 500 ms give the 4000 of the dummy music.
TEST(RecipeCreator, DescribesTheMusicByUrlThenByIdThenByItsLength) {
  Score score = Score().section(2, 2);
  EXPECT_THAT(create(kJovThemeBasic, score).xml, HasSubstr("<dummy_music duration='4000'/>"));
  score.music.musicInfo.id = "42";
  EXPECT_THAT(create(kJovThemeBasic, score).xml, HasSubstr("<music id='42'>"));
  score.music.musicInfo.url = "a.mp3";
  score.music.musicInfo.jacket = "a.jpg";
  EXPECT_THAT(create(kJovThemeBasic, score).xml, HasSubstr("<music url='a.mp3' jacket='a.jpg'>"));
}

TEST(RecipeCreator, RunsOutOfMemoryOrMakesTheWholeRecipe) {
  const RunningEngine engine;
  const Tree tree("1. .|2");
  const Score score = Score().section(2, 6).section(8, 2).area(AreaKind::Nonscale, 1, 1, 1);
  for (const auto theme : {kJovThemeBasic, kJovThemeActive3D, kJovThemePeople, kJovThemeGrid}) {
    _jov_recipe_t recipe{};
    const auto run = [&] {
      // Seeding inside the run gives each repetition the same draws; otherwise its XML could not
      // be compared with the intact one.
      srand48(1);
      return DaxRecipeCreator::CreateRecipe(&tree.structure, &score.music, theme,
                                            kJovSlideshowDigest, &recipe);
    };
    ASSERT_EQ(run(), kStatusOk);
    // A copy, because the next line disposes of the recipe that owns the text.
    const std::string intact = recipe.pXml;
    JovDisposeRecipe(&recipe);

    failEachAllocation(run, [&](int status, bool) {
      // The logger goes without what it cannot allocate, which leaves the recipe as it is.
      if (status != kStatusOutOfMemory) {
        EXPECT_STREQ(recipe.pXml, intact.c_str()) << status;
      }
      // The runs share one recipe, so each result is released before the next run fills it.
      JovDisposeRecipe(&recipe);
    });
  }
}

// The list is read up to the first item that is not a number: in "1,74,x,75" only 1 and 74 count,
// and a draw of 2 wraps round to 1. 4294967297 does not fit into 32 bits and ends the list at
// once, instead of wrapping to 1. With no number left nothing is drawn and the pattern is 0, which
// is also what a drawn 99 or -1 gives.
TEST(PatternOverride, DrawsOncePerBlockAmongTheNumbersThatTheListBeginsWith) {
  const struct {
    std::string list;
    uint16_t draw;
    int pattern, draws;
  } cases[] = {
      {"74", 5, 74, 2},   {"1,74 75", 2, 75, 2},  {" 1, 99", 0, 1, 2}, {" 1, 99", 1, 0, 2},
      {"-1,76", 0, 0, 2}, {"1,74,x,75", 2, 1, 2}, {"fade", 0, 0, 0},   {"4294967297,1", 0, 0, 0},
  };
  const Tree tree(".");
  // Two bars give Basic two blocks, hence two draws per row.
  const Score score = Score().section(2, 2);
  for (const auto& c : cases) {
    const RunningEngine engine("[DaxRecipeCreator]\nEffectPattern=\"" + c.list + "\"\n");
    Basic theme;
    DaxRecipeExporter exporter;
    Indices used;
    int last = 0;
    const FixedDraws draws(c.draw);
    EXPECT_EQ(theme.CreateEffectPattern(kJovSlideshowInOrder, &tree.structure, &score.music,
                                        exporter, used, last),
              kStatusOk);
    // Parentheses matter here: they make two equal elements, while braces would list the count and
    // the pattern as values.
    EXPECT_EQ(theme.patterns(), Indices(2, c.pattern)) << c.list;
    EXPECT_EQ(draws.count(), c.draws) << c.list;
  }
}

TEST(PatternOverride, FailsTheRecipeWhenTheThemeCannotFillThePattern) {
  // One operand has to be a std::string, since two character arrays cannot be added.
  const RunningEngine engine(std::string(kLogErrors) +
                             "[DaxRecipeCreator]\nEffectPattern=\"51\"\n");
  const Score score = Score().section(2, 2);
  EXPECT_THAT(create(kJovThemeBasic, score).log,
              HasSubstr("allocated images are invalid. patten=51\n"));
  EXPECT_THAT(create(kJovThemeFade, score).log, HasSubstr("failed. usedPhotoCount=0\n"));
}

// Adds the theme's patterns to what `exporter` holds and writes the recipe.
std::string exported(const Basic& theme, DaxRecipeExporter& exporter, Indices& used) {
  // The exporter takes ownership of the theme and the music.
  exporter.SetTheme(std::make_unique<DaxRecipeTheme>(theme.getThemeId()));
  exporter.AddMusic(std::make_unique<DaxRecipeMusic>(8000.0f));
  std::string xml;
  EXPECT_EQ(theme.setPattern(exporter, used), kStatusOk);
  EXPECT_EQ(exporter.Serialize(xml), kStatusOk);
  return xml;
}

// Photo 5 is used by both blocks but exported once: it gets texture 0, photo 2 gets texture 1, and
// the second block refers back to 0. Only the second block has a last image, so there is a single
// milestone, at its hide time of 8100.
TEST(PatternExport, GivesEachPhotoOneTextureAndEachMilestoneItsHideTime) {
  const Tree tree("......");
  Basic theme;
  theme.layPatterns({27, 0});
  theme.effectBlocks[0].chosenImages = tree.pick({5, 2});
  theme.effectBlocks[1].chosenImages = tree.pick({5});
  theme.effectBlocks[1].lastImage = tree.photos[5];
  theme.effectBlocks[1].hideTime = 8100;

  DaxRecipeExporter exporter;
  // Comes before exported, which already writes the XML.
  ASSERT_EQ(theme.setMilestone(exporter), kStatusOk);
  Indices used;
  const std::string xml = exported(theme, exporter, used);
  EXPECT_EQ(used, (Indices{5, 2}));
  EXPECT_THAT(xml, testing::ContainsRegex("refId='0'.*refId='1'.*refId='0'"));
  EXPECT_THAT(xml, Not(HasSubstr("<photo id='2'")));
  EXPECT_THAT(xml,
              HasSubstr("_blocks>\n\t\t<last_image_index_block time='8100' index='5'/>\n\t</"));

  // A block left without a pattern makes the export fail.
  theme.effectBlocks[1].patternId = Pattern::None;
  EXPECT_EQ(theme.setPattern(exporter, used), kStatusFailed);
}

TEST(PatternExport, GivesEachBlockWithPhotosTheirColourFromItsStartOn) {
  const Tree tree(".");
  auto meta = std::make_shared<_VemoMeta>();
  meta->similarity.ncol32 = 8;
  for (uint8_t i = 0; i < 8; ++i) {
    meta->similarity.colHist32[i].color.l = static_cast<uint8_t>(10 * i);
    meta->similarity.colHist32[i].count = 100;
  }
  // Goes through the parent to reach photo 0 as a node that can be changed.
  tree.photos[0]->parent->children[0]->asPhoto()->vemoMeta = meta;
  Basic theme;
  theme.layPatterns({51, 0});
  // The first block stays without photos and must add no colour, so the list holds one entry, at
  // 4000, where the second block starts.
  theme.effectBlocks[1].chosenImages = tree.photos;

  DaxRecipeExporter exporter;
  ASSERT_EQ(theme.setAmbientColors(exporter), kStatusOk);
  Indices used;
  EXPECT_THAT(exported(theme, exporter, used),
              testing::ContainsRegex("colors>\n\t\t<ambient_color time='4000'[^<]*</"));
}

// Photo 0 has two faces and three uses, so its subjects run 0, 1 and back to 0. Photo 1 has one
// face and photo 2 is used once; there is nothing to alternate, and both get -1.
TEST(PatternExport, AimsRepeatedUsesOfAPhotoAtItsFacesInTurn) {
  const Tree tree("213");
  Basic theme;
  theme.layPatterns({39});
  theme.effectBlocks[0].chosenImages = tree.pick({0, 1, 0, 1, 2, 0});
  const auto subjects = [&](uint32_t block) {
    Indices found;
    // Asks for one slot more than there are photos; that slot has to give -1.
    for (uint32_t slot = 0; slot < 7; ++slot) found.push_back(theme.getSubjectIndex(block, slot));
    return found;
  };
  EXPECT_EQ(subjects(0), Indices(7, -1));
  theme.effectBlocks[0].subjectPerUse = true;
  EXPECT_EQ(subjects(0), (Indices{0, -1, 1, -1, -1, 0, -1}));
  // There is no block 1, which also gives -1 instead of reading past the end.
  EXPECT_EQ(subjects(1), Indices(7, -1));
}

// Blocks overlap by 300 ms: the first leaves from 1700 to 2000 while the second, shown from 1700,
// comes in.
TEST(PatternExport, ListsTheBlocksInTheLog) {
  const RunningEngine engine("[Log]\nLevel.RecipeCreator=\"PRINT\"\n");
  EXPECT_EQ(create(kJovThemeBasic, Score().section(2, 2)).log,
            "# ----- effect block -----\n"
            "[00] [-300,0,1700,2000] pattern=0, beat=4, images=0,\n"
            "[01] [1700,2000,3700,4000] pattern=0, beat=4, images=1,\n# " +
                std::string(69, '-') + '\n');
}

}  // namespace
}  // namespace tessaro::test
