// Each lock of the library, worked from several threads. The `threads` preset runs these under
// ThreadSanitizer, which also sees the races that leave the results right.

#include <gmock/gmock.h>

#include <algorithm>
#include <latch>
#include <thread>
#include <vector>

#include "engine/MusicAnalyzer/DaxMusicAccessor.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"
#include "support/Clusterer.h"
#include "support/RecipeRequest.h"
#include "support/RunningEngine.h"
#include "support/SongBuilder.h"
#include "tessaro/Jyx.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "Tag";
constexpr int kThreads = 4;
constexpr int kRounds = 50;

// Calls step(n) for every n below kThreads * kRounds, from threads that start together.
template <typename Step>
void race(Step step) {
  // Declared before the threads, so it is destroyed after them: the jthreads join first, and race
  // returns only when all steps are done.
  std::latch start(kThreads);
  std::vector<std::jthread> threads;
  threads.reserve(kThreads);
  for (int thread = 0; thread < kThreads; ++thread) {
    // The loop variable is captured by value because it changes while the threads run; the rest is
    // shared by reference.
    threads.emplace_back([&, thread] {
      start.arrive_and_wait();
      // Thread 3 in round 2 gets 2 * 4 + 3 = 11, so each number from 0 to 199 is used exactly
      // once.
      for (int round = 0; round < kRounds; ++round) step(round * kThreads + thread);
    });
  }
}

// All threads reload the same settings while they look up and log. A lookup that met an emptied
// table would return the default 0 instead of 7, and a line logged without its level or file
// settings could go missing.
TEST(Locks, NoLookupOrLogLineSeesAHalfLoadedConfiguration) {
  const test::TempDir dir;
  const std::string log = dir.pathOf("log");
  const std::string lines =
      "[Log]\nLevel.Tag=\"WARN\"\nUsePrintf=\"false\"\nUseFile=\"true\"\nLogFile=\"" + log +
      "\"\n[S]\nk=7\n";
  const std::string config = dir.write("again.conf", "{Tessaro}\n" + lines);
  const test::RunningEngine engine(lines);
  race([&](int n) {
    EXPECT_EQ(DaxConfig::LoadConfig(config), kStatusOk);
    EXPECT_EQ(DaxConfig::GetValueInt("Tessaro", "S", "k", 0), 7);
    DAX_WARN("line %d\n", n);
  });
  const std::string written = test::readFile(log);
  // One newline for each step, 200 in all, so a lost line shows.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), kThreads * kRounds);
}

TEST(Locks, TheMusicFolderServesManyReaders) {
  const test::MusicFolder folder(test::bytesOf("bytes"));
  const test::RunningEngine engine(folder.configuration());
  race([](int) {
    Bytes container;
    EXPECT_EQ(DaxMusicAccessor::GetZelka(test::MusicFolder::kId, &container), kStatusOk);
    EXPECT_EQ(container, test::bytesOf("bytes"));
  });
}

TEST(Locks, EachThreadKeepsItsOwnSynchronisationSlot) {
  const Bytes song = test::SongBuilder().zone(4).build();
  jyxInitialize();
  // Each step opens its own slot and stores a position no other step uses, so a mix-up between
  // slots would show as a foreign number.
  race([&](int n) {
    JYXSyncID id{};
    ASSERT_EQ(jyxSetSync(song.data(), song.size(), 0, JYX_ALL_LISTS, nullptr, nullptr, &id),
              kJyxOk);
    int32_t position = -1;
    EXPECT_EQ(jyxUpdateCurrentPosition(id, n), kJyxOk);
    EXPECT_EQ(jyxGetCurrentPosition(id, &position), kJyxOk);
    EXPECT_EQ(position, n);
    EXPECT_EQ(jyxUnsetSync(id), kJyxOk);
  });
  jyxFinalize();
}

TEST(Locks, NoThreadSeesTheSongOfAnother) {
  jyxInitialize();
  race([](int n) {
    // n % kThreads is the thread's own index, so the four threads work at once on songs of 1, 2, 3
    // and 4 bars, and a count taken from another thread's song is wrong.
    const int bars = 1 + n % kThreads;
    const Bytes song = test::SongBuilder().zone(bars).build();
    JYXSyncID id{};
    uint16_t seen = 0;
    ASSERT_EQ(jyxSetSync(song.data(), song.size(), 0, 0, nullptr, nullptr, &id), kJyxOk);
    EXPECT_EQ(jyxGetTotalBarCount(id, &seen), kJyxOk);
    EXPECT_EQ(seen, bars);
    EXPECT_EQ(jyxUnsetSync(id), kJyxOk);
  });
  jyxFinalize();
}

TEST(Locks, AClusteringHandleLosesNoContent) {
  test::Clusterer shared = test::Clusterer::byTime(test::kEventLayers);
  race([&](int n) {
    // The gaps between neighbouring times widen steadily, 1, 3, 5 and on to 397, so no two
    // contents share a time.
    const uint32_t time = 1000 + n * n;
    const _GruvaContent content{static_cast<uint32_t>(n), &time};
    EXPECT_EQ(GruvaInsertContent(shared.handle(), &content, nullptr, nullptr), kNibOk);
  });

  // The same times added in order from one thread give the expected shape. The threads insert in
  // an order that varies from run to run, so the comparison also requires that order not to
  // matter.
  test::Clusterer alone = test::Clusterer::byTime(test::kEventLayers);
  for (uint32_t n = 0; n < kThreads * kRounds; ++n) alone.add({1000 + n * n});
  ASSERT_EQ(shared.run(), kNibOk);
  ASSERT_EQ(alone.run(), kNibOk);
  EXPECT_EQ(test::shapeOf(shared.result()), test::shapeOf(alone.result()));
}

}  // namespace
}  // namespace tessaro
