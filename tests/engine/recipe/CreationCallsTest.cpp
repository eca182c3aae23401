/*
 * Checks how the two creation calls, by path and by id, answer bad arguments, failing stages,
 * missing music, unreadable photo blobs and failing allocations. Most tests take a Call whose
 * arguments are valid, change one thing in it, and compare the status, the printed log and the
 * recipe record with what is expected. Outside a running engine both calls fail, so nearly every
 * test starts one first. The record begins with nonzero marks, which tell a record that was left
 * alone from one that was zeroed.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "support/AlbumBuilder.h"
#include "support/AllocationFailure.h"
#include "support/Capture.h"
#include "support/RunningEngine.h"

namespace tessaro {
namespace {

using test::Album;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string kLogged = test::seeded(1) + "[Log]\nLevel.Tessaro=\"ERROR\"\n";
// Has to differ from 0, or a zeroed record could not be told from an untouched one.
constexpr int32_t kUntouched = 12345;

const test::Music kSilence{.duration = 20'000};
// At namespace scope because static records below keep pointers into its bytes.
const Bytes kGarbage(100, 'x');

// The arguments of both calls, valid until a test changes them.
struct Call {
  Call() = default;
  // A copy's photos, music, context and recipe would still point into the original, so changing
  // the copy's photo would not change what the calls receive.
  Call(const Call&) = delete;

  // Can be const and still have the recipe filled, because the constness of a Call does not reach
  // through its recipe pointer.
  int byPath() const {
    return JovCreateSlideshowRecipeByPath(count, photos, 0, 0, music, theme, type, recipe);
  }
  int byId() const {
    return JovCreateSlideshowRecipe(count, photos, 0, 0, musicId, theme, context, recipe);
  }

  // Looks at the record itself, not through `recipe`. The sizes and the last index start nonzero,
  // so this turns true only after a call has cleared them.
  bool isRecipeZeroed() const {
    return !result.pXml && !result.pUsedPhotoIndices && result.nXmlSize == 0 &&
           result.usedPhotoCount == 0 && result.nLastImageIndex == 0;
  }

  // Must stay ahead of `photo`, which is copied from the album's first record; members are
  // initialized in the order of declaration.
  Album album{{test::Photo{}}};
  _jov_photo_info_t photo = *album.records();
  _jov_music_info_t song = kSilence.record();
  uint32_t words[2] = {1, 1};
  _jov_recipe_t result{.nXmlSize = 1,
                       .pXml = nullptr,
                       .usedPhotoCount = 1,
                       .pUsedPhotoIndices = nullptr,
                       .nLastImageIndex = kUntouched};

  // The cases may change either a pointer here or the value behind it: `photos = nullptr` takes
  // the record away, while `photo.dAspectRatio = -1` spoils the one still pointed to.
  int count = 1;
  const _jov_photo_info_t* photos = &photo;
  const _jov_music_info_t* music = &song;
  const char* musicId = "song";
  _jov_theme_id_t theme = kJovThemeBasic;
  _jov_slideshow_type_t type = kJovSlideshowInOrder;
  const uint32_t* context = words;
  _jov_recipe_t* recipe = &result;
};

using Change = void (*)(Call&);

TEST(CreationCalls, NeedAnOpenCycle) {
  const Call call;
  // No engine was started in this test, so valid arguments fail too, and the record is not even
  // zeroed.
  EXPECT_EQ(call.byPath(), kJovStatusFailed);
  EXPECT_EQ(call.byId(), kJovStatusFailed);
  EXPECT_EQ(call.result.nLastImageIndex, kUntouched);
}

TEST(CreationCalls, RefuseABadArgumentSilentlyAndLeaveTheRecipeAlone) {
  // The values are bits, so ByBoth is 1 | 2 and a case is tested against each call with `&`.
  enum Refused { ByPath = 1, ById = 2, ByBoth = 3 };
  const struct {
    Refused refused;
    Change change;
  } cases[] = {
      {ByBoth, [](Call& c) { c.count = 0; }},
      {ByBoth, [](Call& c) { c.photos = nullptr; }},
      {ByBoth, [](Call& c) { c.photo.dAspectRatio = -1; }},
      {ByBoth, [](Call& c) { c.theme = kJovThemeAuto; }},
      {ByBoth, [](Call& c) { c.theme = static_cast<_jov_theme_id_t>(11); }},
      {ByBoth, [](Call& c) { c.recipe = nullptr; }},
      {ByPath, [](Call& c) { c.type = static_cast<_jov_slideshow_type_t>(2); }},
      {ByPath, [](Call& c) { c.song.nDuration = 0; }},
      {ById, [](Call& c) { c.photo.dAspectRatio = 0; }},
      {ById, [](Call& c) { c.musicId = nullptr; }},
      {ById, [](Call& c) { c.context = nullptr; }},
      {ById, [](Call& c) { c.words[0] = 0; }},
      {ById, [](Call& c) { c.words[1] = 0; }},
  };
  const test::RunningEngine engine(kLogged);
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    Call call;
    c.change(call);
    // Starts after the change, so that only what the two calls print is compared with the empty
    // text.
    test::Capture printed(stdout);
    // A call that is not meant to refuse the change is not made, and the expected status takes its
    // place. With ById, 2 & 1 is 0, so byPath() is skipped and its check below passes trivially.
    const int byPath = c.refused & ByPath ? call.byPath() : kJovStatusInvalidArgument;
    const int byId = c.refused & ById ? call.byId() : kJovStatusInvalidArgument;
    EXPECT_EQ(printed.take(), "");
    EXPECT_EQ(byPath, kJovStatusInvalidArgument);
    EXPECT_EQ(byId, kJovStatusInvalidArgument);
    EXPECT_EQ(call.result.nLastImageIndex, kUntouched);
  }
}

TEST(CreationCalls, AFailingStageIsLoggedAndLeavesAZeroedRecipe) {
  // Static, because the lambdas below must capture nothing to convert to a Change, and without a
  // capture they can name only variables of static duration.
  static _jov_photo_meta_t badBlob{
      static_cast<int32_t>(kGarbage.size()),
      reinterpret_cast<int8_t*>(const_cast<uint8_t*>(kGarbage.data()))};
  // The buffer is a real one, so it is the size of -1 alone that has to make the analysis fail.
  static _jov_photo_meta_t negativeBlob{-1, badBlob.pBuffer};
  constexpr char kPhotosFailed[] = "DaxImageAnalyzer::Analyze() failed. status=7\n";
  constexpr char kCreatorFailed[] = "DaxRecipeCreator::CreateRecipe() failed. status=7\n";
  const struct {
    int (Call::*make)() const;
    Change change;
    int status;
    const char* log;
  } cases[] = {
      {&Call::byPath, [](Call& c) { c.photo.dAspectRatio = 0; }, kJovStatusInvalidArgument, ""},
      {&Call::byPath, [](Call& c) { c.photo.pPhotoMeta = &badBlob; }, kJovStatusFailed,
       kPhotosFailed},
      {&Call::byId, [](Call& c) { c.photo.pPhotoMeta = &negativeBlob; }, kJovStatusFailed,
       kPhotosFailed},
      {&Call::byPath,
       [](Call& c) {
         // With a buffer the expected line names Analyze(); the case that only sets a huge
         // duration, and gives no buffer, expects AnalyzeDummy().
         c.song.pZelkaBuffer = badBlob.pBuffer;
         c.song.nZelkaBufferSize = badBlob.nBufferSize;
       },
       kJovStatusFailed, "DaxMusicAnalyzer::Analyze() failed. status=7, path=song.mp3\n"},
      {&Call::byId, [](Call&) {}, kJovStatusFailed,
       "DaxMusicAnalyzer::Analyze() failed. status=7\n"},
      {&Call::byPath, [](Call& c) { c.song.nDuration = INT64_MAX; }, kJovStatusInvalidArgument,
       "DaxMusicAnalyzer::AnalyzeDummy() failed. status=1\n"},
      {&Call::byPath, [](Call& c) { c.song.nDuration = 100; }, kJovStatusFailed, kCreatorFailed},
      {&Call::byPath, [](Call& c) { c.theme = static_cast<_jov_theme_id_t>(-1); }, kJovStatusFailed,
       kCreatorFailed},
      {&Call::byPath, [](Call& c) { c.theme = kJovThemeSimple; }, kJovStatusFailed, kCreatorFailed},
      {&Call::byPath, [](Call& c) { c.theme = kJovThemeMonochrome; }, kJovStatusFailed,
       kCreatorFailed},
      {&Call::byPath, [](Call& c) { c.theme = kJovThemeLightBox; }, kJovStatusFailed,
       kCreatorFailed},
      {&Call::byPath, [](Call& c) { c.theme = kJovThemeNeon; }, kJovStatusFailed, kCreatorFailed},
  };
  const test::RunningEngine engine(kLogged);
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    Call call;
    c.change(call);
    test::Capture printed(stdout);
    const int status = (call.*c.make)();
    const std::string log = printed.take();
    EXPECT_THAT(log, testing::EndsWith(c.log));
    // Every text ends with the empty one, so EndsWith alone would let an unexpected line through
    // where no log is wanted.
    EXPECT_EQ(log.empty(), *c.log == '\0') << log;
    EXPECT_EQ(status, c.status);
    // Unlike the refusals in the test above, a failure at this depth clears the record, even where
    // the status is again kJovStatusInvalidArgument.
    EXPECT_TRUE(call.isRecipeZeroed());
  }
}

TEST(CreationCalls, WithoutMusicTheRecipeLastsFiveMinutes) {
  const test::RunningEngine engine;
  Call call;
  call.music = nullptr;
  ASSERT_EQ(call.byPath(), kJovStatusOk);
  // The size counts the terminating null as well.
  EXPECT_EQ(call.result.nXmlSize, std::strlen(call.result.pXml) + 1);
  EXPECT_THAT(test::Recipe::from(kJovStatusOk, call.result).xml,
              HasSubstr("<dummy_music duration='300000'/>"));
}

// The basic theme shows the photos in the order of the tree. Their names are those of the textures.
std::pair<std::vector<int32_t>, std::string> indicesAndNames(std::vector<test::Photo> photos) {
  // Letters follow the position in the input, before any photo is dropped, so names and indices
  // drift apart once one is missing.
  for (size_t i = 0; i < photos.size(); ++i) photos[i].urlS = static_cast<char>('a' + i);
  const test::RunningEngine engine;
  const test::Recipe recipe = createRecipe(Album(photos), kSilence, kJovThemeBasic);
  std::string names;
  for (size_t at = 0; (at = recipe.xml.find("url_s='", at)) != std::string::npos;) {
    // The needle is 7 characters long, so this steps onto the first character of the value, which
    // is the whole one-letter name, and the next search goes on from there.
    names += recipe.xml[at += 7];
  }
  return {recipe.usedIndices, names};
}

TEST(CreationCalls, IndicesCountTheKeptPhotosAcrossTimeRuns) {
  using testing::Pair;
  // The time falls from 20'000 to 5000, which starts a second run, yet its photos go on with 2 and
  // 3 instead of starting again at 0.
  EXPECT_THAT(indicesAndNames({{10'000}, {20'000}, {5000}, {30'000}}),
              Pair(ElementsAre(0, 1, 2, 3), "abcd"));
  // The second photo has an aspect ratio of 0 and is dropped, so "c" moves up to index 1.
  EXPECT_THAT(indicesAndNames({{0}, {1, 0}, {2}}), Pair(ElementsAre(0, 1), "ac"));
}

TEST(CreationCalls, AnUnreadableBlobCostsItsRunAndNoOtherPhotoItsIndex) {
  using testing::Pair;
  const auto broken = [](int64_t time) { return test::Photo{.time = time, .blob = kGarbage}; };
  // Equal times stay in one run, so the broken photo takes "a" down with it. The run of "c" and
  // "d" keeps the indices 2 and 3.
  EXPECT_THAT(indicesAndNames({{5}, broken(5), {1}, {2}}), Pair(ElementsAre(2, 3), "cd"));
  EXPECT_THAT(indicesAndNames({{9}, {5}, broken(6), {1}}), Pair(ElementsAre(0, 3), "ad"));
  // Here the failed run is the last one, and nothing is used, not even photo 0 from the run before
  // it.
  EXPECT_THAT(indicesAndNames({{9}, broken(1)}), Pair(ElementsAre(), ""));
}

TEST(CreationCalls, AfterAFailedRunTheLastImageIndexIsStillAPositionAmongTheKeptPhotos) {
  const auto photoAt = [](int64_t time, std::string url) {
    return test::Photo{.time = time, .urlS = std::move(url)};
  };
  test::Photo dropped = photoAt(10, "dropped");
  dropped.aspectRatio = 0;
  test::Photo broken = photoAt(6, "broken");
  broken.blob = kGarbage;
  // Kept: 0 "first", 1 "second", 2 "broken", 3 "last", in the runs (0) (1 2) (3).
  const Album album(
      {photoAt(9, "first"), dropped, photoAt(5, "second"), broken, photoAt(1, "last")});
  const test::RunningEngine engine;
  const test::Recipe recipe = createRecipe(album, kSilence, kJovThemeBasic);
  ASSERT_EQ(recipe.status, kJovStatusOk);
  EXPECT_THAT(recipe.usedIndices, ElementsAre(0, 3));
  // In the album "last" is at 4 and among the used photos at 1; only counting the kept ones gives
  // 3.
  EXPECT_EQ(recipe.lastIndex, 3);
  EXPECT_THAT(recipe.xml, testing::AllOf(HasSubstr("url_s='first'"), HasSubstr("url_s='last'")));
}

class OutOfMemory : public testing::TestWithParam<_jov_theme_id_t> {};

TEST_P(OutOfMemory, AnyAllocationMayFail) {
  const Album album(test::randomPhotos(3, 4));
  const test::Music music = test::randomSong(3, 35);
  const test::MusicFolder folder(music.container);
  const test::RunningEngine engine(test::seeded(1) + folder.configuration());

  for (const auto make : {&Call::byPath, &Call::byId}) {
    Call call;
    call.count = album.count();
    call.photos = album.records();
    call.song = music.record();
    call.theme = GetParam();
    // The undisturbed answer comes first, as the measure for any attempt that succeeds in spite of
    // a failed allocation.
    const test::Recipe expected = test::Recipe::from((call.*make)(), call.result);
    ASSERT_EQ(expected.status, kJovStatusOk);

    test::failEachAllocation([&] { return (call.*make)(); },
                             [&](int status, bool failed) {
                               if (status == kJovStatusOk) {
                                 // A failed allocation may be survived, but then the recipe must
                                 // be complete and equal, not a poorer one.
                                 EXPECT_TRUE(test::Recipe::from(status, call.result) == expected);
                                 return;
                               }
                               // An error status is accepted only if an allocation really failed
                               // during that attempt.
                               EXPECT_TRUE(failed);
                               EXPECT_THAT(status,
                                           testing::AnyOf(kJovStatusOutOfMemory, kJovStatusFailed));
                               EXPECT_TRUE(call.isRecipeZeroed());
                             });
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, OutOfMemory, testing::ValuesIn(test::kThemesWithRecipes));

}  // namespace
}  // namespace tessaro
