/*
 * Checks what clusterers by time and by similarity share through their handle: initializing and
 * finalizing, the list of errors, progress reports, the wait for a busy mutex and recovery after a
 * failed allocation. Clusterer wraps a handle with its contents, result and error texts. The
 * memory tests pass an operation to failEachAllocation, whose second argument receives the status
 * and whether an allocation failed in that round. A recording replacement for usleep lets the
 * mutex test run without waiting.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <functional>

#include "support/AllocationFailure.h"
#include "support/Clusterer.h"

namespace {
// Shared by the whole program, so a test that reads it has to clear it first.
std::vector<useconds_t> sleeps;
}

// The linker option --wrap=usleep sends calls of usleep to this name, which needs C linkage to
// match. It notes the requested time and returns at once.
extern "C" int __wrap_usleep(useconds_t microseconds) {
  sleeps.push_back(microseconds);
  return 0;
}

namespace tessaro::test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::StrEq;

// The state must be checked before the arguments: GruvaSetParam gets a null parameter here, which
// an initialized handle answers with kNibInvalidArgument. Functions without a status show the same
// state by null or 0.
void expectNotInitialized(GruvaHandle* handle) {
  const uint32_t time = 0;
  const _GruvaContent content{0, &time};
  uint8_t buffer[1]{};
  for (const _nib_Result status :
       {GruvaSetParam(handle, nullptr), GruvaPrepareInsert(handle, 1),
        GruvaInsertContent(handle, &content, nullptr, nullptr), GruvaRemoveContent(handle, 0),
        GruvaRemoveAllContents(handle), GruvaDoClustering(handle, nullptr, nullptr),
        GruvaSerializeLocalData(handle, buffer, 1), GruvaParseLocalData(handle, buffer, 1),
        GruvaFinalize(handle)}) {
    EXPECT_EQ(status, kNibNotInitialized);
  }
  EXPECT_EQ(GruvaGetParam(handle), nullptr);
  EXPECT_EQ(GruvaGetClusterData(handle), nullptr);
  EXPECT_EQ(GruvaGetLastError(handle), nullptr);
  EXPECT_EQ(GruvaGetLocalDataSize(handle), 0u);
}

TEST(Handle, TellsOnlyItsVersionsUnlessInitialized) {
  GruvaHandle* byTime = GruvaTecCreate();
  GruvaHandle* bySimilarity = GruvaIdcCreate();
  EXPECT_THAT(*GruvaGetLibInfo(byTime),
              FieldsAre(StrEq("gruva-tec"), StrEq("2.3.11108.11000"), StrEq("2.2.11107.12101")));
  EXPECT_THAT(*GruvaGetLibInfo(bySimilarity),
              FieldsAre(StrEq("gruva-idc"), StrEq("2.3.11109.10200"), StrEq("2.2.11107.12101")));
  for (GruvaHandle* handle : {byTime, bySimilarity}) {
    expectNotInitialized(handle);
    EXPECT_EQ(GruvaInitialize(handle), kNibOk);
    EXPECT_EQ(GruvaFinalize(handle), kNibOk);
    // Finalizing leads back to the state before the first initialization, so the same checks have
    // to hold again.
    expectNotInitialized(handle);
  }
  GruvaTecDispose(&byTime);
  GruvaIdcDispose(&bySimilarity);
  EXPECT_EQ(byTime, nullptr);
  EXPECT_EQ(bySimilarity, nullptr);
}

TEST(Handle, StartsAfreshWhenInitializedAgain) {
  Clusterer clusterer = Clusterer::byTime(kEventLayers);
  GruvaHandle* handle = clusterer.handle();
  const auto layers = [&] {
    return GruvaTecParamGetNumOfLayers(static_cast<const GruvaTecParam*>(GruvaGetParam(handle)));
  };
  clusterer.add({1, 2});
  ASSERT_EQ(clusterer.run(), kNibOk);
  // The handle is given its own current parameter. Its three layers must survive, so the old
  // parameter cannot be released before the new one has been read.
  EXPECT_EQ(GruvaSetParam(handle, GruvaGetParam(handle)), kNibOk);
  EXPECT_EQ(layers(), 3u);
  EXPECT_EQ(GruvaSetParam(handle, nullptr), kNibInvalidArgument);

  // Initializing a handle that is in use drops its errors, parameter and result together, without
  // a GruvaFinalize in between.
  EXPECT_EQ(GruvaInitialize(handle), kNibOk);
  EXPECT_THAT(clusterer.errors(), IsEmpty());
  EXPECT_EQ(layers(), 0u);
  EXPECT_EQ(clusterer.result(), nullptr);
}

TEST(Handle, RecordsWhyAnOperationWasRefused) {
  const Clusterer clusterer = Clusterer::bySimilarity();
  GruvaHandle* handle = clusterer.handle();
  const _GruvaContent withoutData{};
  uint8_t buffer[1]{};
  // The order of these calls matters, because the error list below is compared from the oldest to
  // the newest. A null or empty buffer is an invalid argument, while a usable one is merely
  // unsupported by this kind of clusterer.
  EXPECT_EQ(GruvaSetParam(handle, nullptr), kNibInvalidArgument);
  EXPECT_EQ(GruvaInsertContent(handle, &withoutData, nullptr, nullptr), kNibInvalidArgument);
  EXPECT_EQ(GruvaSerializeLocalData(handle, nullptr, 1), kNibInvalidArgument);
  EXPECT_EQ(GruvaParseLocalData(handle, buffer, 0), kNibInvalidArgument);
  EXPECT_EQ(GruvaPrepareInsert(handle, 1), kNibNotImplemented);
  EXPECT_EQ(GruvaGetLocalDataSize(handle), 0u);
  EXPECT_EQ(GruvaSerializeLocalData(handle, buffer, 1), kNibUnsupported);
  EXPECT_EQ(GruvaParseLocalData(handle, buffer, 1), kNibUnsupported);
  EXPECT_EQ(GruvaGetClusterData(handle), nullptr);
  EXPECT_THAT(clusterer.errors(),
              ElementsAre("SetParam() failed. (pParam == NULL)\n", "insertContent() failed.\n",
                          "SerializeLocalData() failed. (pBuf == NULL or size == 0)\n",
                          "ParseLocalData() failed. (pBuf == NULL or size == 0)\n",
                          "prepareInsert() failed.\n", "getLocalDataSize() failed. \n",
                          "serializeLocalData() failed.\n", "parseLocalData() failed.\n",
                          "getClusterData() failed.\n"));
}

TEST(Handle, KeepsTheTwentyNewestErrorsWithTheirSource) {
  const Clusterer clusterer = Clusterer::byTime(kEventLayers);
  for (int i = 0; i < 5; ++i) GruvaSetParam(clusterer.handle(), nullptr);
  // Taking one record for a refused parameter and two for a run without contents, 5 + 10 * 2 makes
  // 25. The five oldest are dropped, so the list now starts with the first record of the first
  // run.
  for (int i = 0; i < 10; ++i) clusterer.run();
  EXPECT_EQ(clusterer.errors().size(), 20u);
  EXPECT_EQ(clusterer.errors().front(), "no contents\n");
  const _GruvaError* newest = GruvaGetLastError(clusterer.handle());
  // The inner function records its reason before its caller does, so the newest record comes from
  // the outer layer and the one before it from the algorithm.
  EXPECT_THAT(newest->file, EndsWith("/GruvaAlgo.cpp"));
  EXPECT_THAT(newest->previous->file, EndsWith("/GruvaTec.cpp"));
  EXPECT_GT(newest->line, 0u);
}

TEST(Handle, ReportsStartAndEndAndIgnoresTheAnswers) {
  const Clusterer clusterer = Clusterer::byTime(kEventLayers);
  // Returns 0 to every report, which must stop neither an insertion nor a run by time.
  const auto refuse = [](float progress, void* seen) {
    static_cast<std::vector<float>*>(seen)->push_back(progress);
    return 0;
  };
  std::vector<float> seen;
  const uint32_t time = 0;
  const _GruvaContent content{0, &time};
  // Even the insertion refused for its null content reports 0 and 1, which explains three pairs
  // for one successful insertion and one run.
  EXPECT_EQ(GruvaInsertContent(clusterer.handle(), nullptr, refuse, &seen), kNibInvalidArgument);
  EXPECT_EQ(GruvaInsertContent(clusterer.handle(), &content, refuse, &seen), kNibOk);
  EXPECT_EQ(GruvaDoClustering(clusterer.handle(), refuse, &seen), kNibOk);
  EXPECT_THAT(seen, ElementsAre(0, 1, 0, 1, 0, 1));
}

TEST(Handle, GivesUpOnABusyMutexAfterFiveSeconds) {
  Clusterer clusterer = Clusterer::byTime(kEventLayers);
  clusterer.add({1});
  // The first report arrives while the run holds the mutex, so finalizing from inside the callback
  // cannot get it and must give up without harm to the run.
  const auto intrude = [](float progress, void* handle) {
    if (progress == 0) {
      EXPECT_EQ(GruvaFinalize(static_cast<GruvaHandle*>(handle)), kNibLockFailed);
    }
    return 1;
  };
  sleeps.clear();
  EXPECT_EQ(GruvaDoClustering(clusterer.handle(), intrude, clusterer.handle()), kNibOk);
  // Ten waits of 500,000 microseconds make up the five seconds.
  EXPECT_EQ(sleeps, std::vector<useconds_t>(10, 500'000));
  EXPECT_THAT(clusterer.errors(), ElementsAre("m_mutex.Lock() failed\n"));
  EXPECT_EQ(shapeOf(clusterer.result()), "(((0)))");
}

TEST(OutOfMemory, LeavesAHandleThatCanBeInitializedAgain) {
  const Clusterer clusterer = Clusterer::bySimilarity();
  // A failed mutex has a status of its own, so two answers are possible. In either case nothing
  // may be left half initialized, and the next attempt, made with memory available, has to
  // succeed.
  failEachAllocation([&] { return GruvaInitialize(clusterer.handle()); },
                     [&](_nib_Result status, bool failed) {
                       if (failed) {
                         EXPECT_THAT(status, AnyOf(kNibMutexNotCreated, kNibOutOfMemory));
                         expectNotInitialized(clusterer.handle());
                       }
                       EXPECT_EQ(GruvaInitialize(clusterer.handle()), kNibOk);
                     });
  failEachAllocation(GruvaTecCreate, [](GruvaHandle* handle, bool failed) {
    // Creation has no status, so null is the only sign of failure. The dispose call below
    // therefore also meets a null handle and has to accept it.
    EXPECT_EQ(handle == nullptr, failed);
    GruvaTecDispose(&handle);
  });
}

// Fails each allocation of `operation` in turn, on a clusterer fresh from `prepare`. It must say
// so, or do without; either way a run must then give `shape`, with nothing lost or doubled.
template <typename Prepare, typename Operation>
void expectRecovery(Prepare prepare, Operation operation, const std::string& shape) {
  Clusterer clusterer = prepare();
  failEachAllocation([&] { return operation(clusterer); },
                     [&](_nib_Result status, bool failed) {
                       // A success needs no failed flag of false, since an operation may get by
                       // without the memory it was refused. An error, however, must have a failed
                       // allocation behind it, leave no result and go away when the operation is
                       // repeated.
                       if (status != kNibOk) {
                         EXPECT_TRUE(failed);
                         EXPECT_EQ(status, kNibOutOfMemory);
                         EXPECT_EQ(clusterer.result(), nullptr);
                         EXPECT_EQ(operation(clusterer), kNibOk);
                       }
                       EXPECT_EQ(shapeOf(clusterer.result()), shape);
                       // A finished run changes what the next one starts from, so the next round
                       // needs a clusterer of its own.
                       clusterer = prepare();
                     });
}

TEST(OutOfMemory, FailsATimeRunWithoutLosingContents) {
  // Ids follow the order of insertion: 500 and 510 are 0 and 1, then 2000 and 0 are 2 and 3. By
  // time they line up as 3, 0, 1, 2, which is the order in the batch shape.
  const struct {
    _GruvaTecClusteringMode mode;
    const char* shape;
  } cases[] = {{kGruvaTecBatch, "(3 0 1) (2)"}, {kGruvaTecIncremental, "(3) (0 1)"}};
  for (const auto& c : cases) {
    const auto prepare = [&] {
      // The first run leaves a result behind, so the run under test has old state to build on and
      // could damage it when it fails.
      Clusterer clusterer = Clusterer::byTime({{0, 100, 0, 0, 2}}, c.mode);
      clusterer.add({500, 510});
      clusterer.run();
      clusterer.add({2000, 0});
      return clusterer;
    };
    expectRecovery(prepare, std::mem_fn(&Clusterer::run), c.shape);
  }
}

TEST(OutOfMemory, NamesTheStepOfATimeRunThatFailed) {
  const auto prepare = [] {
    Clusterer clusterer = Clusterer::byTime({{0, 100, 0, 0, 0}}, kGruvaTecIncremental);
    clusterer.add({500});
    clusterer.run();
    clusterer.add({0});
    return clusterer;
  };
  // Collects the oldest error of each failed run, which names the innermost step. The clusterer is
  // replaced after every round, so that no error of an earlier run stands in front.
  std::vector<std::string> steps;
  Clusterer clusterer = prepare();
  failEachAllocation([&] { return clusterer.run(); },
                     [&](_nib_Result status, bool) {
                       if (status != kNibOk) steps.push_back(clusterer.errors().front());
                       clusterer = prepare();
                     });
  // Several allocations in a row can belong to the same step, so neighbouring repeats are merged.
  // What remains is the order in which a run passes through its steps.
  steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
  EXPECT_THAT(steps, ElementsAre("nibvector PushBack() failed\n", "nibvector Reserve() failed\n",
                                 "createCluster() failed\n", "insertLeaf() failed\n"));
}

TEST(OutOfMemory, FailsASimilarityRunOrItsSetUp) {
  Random random;
  const _ZymMetaSimilarity photos[] = {randomFeatures(random), randomFeatures(random)};
  // The last number is the count of groups wanted. Two photos in two groups give "(0) (1)"
  // whatever their random features are.
  const _GruvaIdcSimParam twoGroups{1, 1, 1, 2};
  // Starts from nothing each time it is called, since the set-up itself may fail at any
  // allocation. The parameter is disposed of on both paths and before the run, so the handle
  // cannot rely on it after GruvaSetParam.
  const auto setUpAndRun = [&](const Clusterer& clusterer) {
    GruvaIdcParam* param = GruvaIdcParamCreate();
    if (!param) return kNibOutOfMemory;
    _nib_Result status = GruvaIdcParamSetConfig(param, 1, kGruvaIdcByGroupNumber, &twoGroups,
                                                kGruvaIdcSelectFirst, nullptr);
    if (status == kNibOk) status = GruvaSetParam(clusterer.handle(), param);
    GruvaIdcParamDispose(&param);
    // A failed attempt may have inserted some of the photos already, so the repetition has to
    // clear them first.
    GruvaRemoveAllContents(clusterer.handle());
    for (uint32_t id = 0; id < std::size(photos) && status == kNibOk; ++id) {
      const _GruvaContent content{id, &photos[id]};
      status = GruvaInsertContent(clusterer.handle(), &content, nullptr, nullptr);
    }
    return status == kNibOk ? clusterer.run() : status;
  };
  expectRecovery(Clusterer::bySimilarity, setUpAndRun, "(0) (1)");
}

TEST(OutOfMemory, IsNeverTakenForRestoredState) {
  Clusterer saved = Clusterer::byTime(kEventLayers);
  saved.add({1, 2});
  const Bytes state = saved.save();
  Clusterer clusterer = Clusterer::byTime({});
  // The target starts without layers, so its saved state differs from the one restored. Comparing
  // the two afterwards shows that an error never comes with the full state, and a success never
  // without it.
  failEachAllocation([&] { return clusterer.restore(state); },
                     [&](_nib_Result status, bool failed) {
                       EXPECT_EQ(status != kNibOk, failed);
                       EXPECT_EQ(clusterer.save() != state, failed);
                       clusterer = Clusterer::byTime({});
                     });
}

}  // namespace
}  // namespace tessaro::test
