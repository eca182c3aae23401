/*
 * Runs the Gruva clustering library over photos, by capture time or by similarity features, and
 * shows the resulting cluster tree to a callback. Both entry points prepare a parameter object and
 * a list of contents whose ids are positions in the input, then share one routine that creates a
 * handle, feeds it, calls the reader and cleans up. The tree is only lent: the reader must take
 * what it needs before it returns, because the handle is disposed of afterwards. Library results
 * are turned into engine statuses on the way.
 */
#include "engine/ImageAnalyzer/PhotoClustering.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Allocation.h"
#include "engine/PhotoRecords.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "DaxImageAnalyzer";

// Gaps in seconds, for events, sub-events and scenes.
constexpr _GruvaTecLayerParam kTimeLayers[] = {
    {58492, 345600, 2.6f, 0, 0},
    {1800, 21600, 2.6f, 0, 0},
    {300, 1200, 2.6f, 0, 0},
};

// The three weights add up to 1.
constexpr _GruvaIdcSimParam kSimilarityLayer{
    .wCEMD = 0.29401958f, .wTexture = 0.23262465f, .wEdge = 0.47335577f, .threshold = 88887};

// Holds what differs between the two uses of the library, so that cluster() can serve both.
// `canPrepareInsert` tells whether the expected number of contents is announced before the
// inserts.
struct Algorithm {
  const char* errorLabel;
  const char* createName;
  GruvaHandle* (*create)();
  void (*dispose)(GruvaHandle**);
  bool canPrepareInsert;
};

constexpr Algorithm kByTime{"GRUVA-TEC", "GruvaTecCreate", GruvaTecCreate, GruvaTecDispose, true};
constexpr Algorithm kBySimilarity{"GRUVA-IDC", "GruvaIdcCreate", GruvaIdcCreate, GruvaIdcDispose,
                                  false};

// The library wants the address of the pointer, and the by-value parameter provides one.
struct ParamDisposer {
  void operator()(GruvaTecParam* param) const { GruvaTecParamDispose(&param); }
  void operator()(GruvaIdcParam* param) const { GruvaIdcParamDispose(&param); }
};

// Follows a chain of library calls and keeps the status of the last one that failed.
class Calls {
 public:
  int status() const { return status_; }

  // Running out of memory keeps its own status, and every other failure becomes kStatusFailed. A
  // later success does not reset the status.
  bool ok(const char* call, _nib_Result result) {
    if (result == kNibOk) return true;
    DAX_ERROR_AT("%s(): failed\n", call);
    status_ = result == kNibOutOfMemory ? kStatusOutOfMemory : kStatusFailed;
    return false;
  }

  // The create functions return no result code, so null is taken as running out of memory.
  bool created(const char* call, const void* object) {
    return ok(call, object ? kNibOk : kNibOutOfMemory);
  }

 private:
  int status_ = kStatusOk;
};

// Null after a failure.
const _GruvaCluster* resultOf(const Algorithm& algorithm, GruvaHandle* handle, const void* param,
                              std::span<const _GruvaContent> contents, Calls& calls) {
  const _GruvaLibInfo* info = GruvaGetLibInfo(handle);
  DAX_PRINT("%s: algo ver. %s, base ver. %s\n", info->libName, info->algoVersion,
            info->baseVersion);

  const auto count = static_cast<uint32_t>(contents.size());
  const auto insert = [&](const _GruvaContent& content) {
    return calls.ok("GruvaInsertContent", GruvaInsertContent(handle, &content, nullptr, nullptr));
  };
  // The order matters, and the chain stops at the first call that fails, including the first
  // failed insert. Where there is no prepare step, the negated flag lets the chain pass over it.
  const bool clustered = calls.ok("GruvaInitialize", GruvaInitialize(handle)) &&
                         calls.ok("GruvaSetParam", GruvaSetParam(handle, param)) &&
                         (!algorithm.canPrepareInsert ||
                          calls.ok("GruvaPrepareInsert", GruvaPrepareInsert(handle, count))) &&
                         std::all_of(contents.begin(), contents.end(), insert) &&
                         calls.ok("GruvaDoClustering", GruvaDoClustering(handle, nullptr, nullptr));
  if (!clustered) return nullptr;

  const _GruvaCluster* root = GruvaGetClusterData(handle);
  // Records a missing root as a failure. Without this, cluster() would get null together with
  // kStatusOk and report success although the reader never ran.
  calls.ok("GruvaGetClusterData", root ? kNibOk : kNibFailed);
  return root;
}

int cluster(const Algorithm& algorithm, const void* param, std::span<const _GruvaContent> contents,
            const ClusterReader& read) {
  Calls calls;
  GruvaHandle* handle = algorithm.create();
  // Without a handle there is nothing to finalise or dispose of.
  if (!calls.created(algorithm.createName, handle)) return calls.status();

  const _GruvaCluster* root = resultOf(algorithm, handle, param, contents, calls);
  // The reader runs while the handle still owns the clusters, and its own failure counts like one
  // of the library.
  int status = root ? guarded(kStatusOutOfMemory, [&] { return read(*root); }) : calls.status();
  if (status != kStatusOk) {
    // The messages belong to the handle, so they are logged before it is finalised. The list runs
    // from the last error back to the first.
    for (const _GruvaError* error = GruvaGetLastError(handle); error; error = error->previous) {
      DAX_ERROR_AT("%s failed : %s(%u) %s\n", algorithm.errorLabel, error->file, error->line,
                   error->message);
    }
  }
  // A failure here replaces even a success of the reader, so a caller can get an error after its
  // reader has completed. The handle is disposed of either way.
  if (!calls.ok("GruvaFinalize", GruvaFinalize(handle))) status = calls.status();
  algorithm.dispose(&handle);
  return status;
}

}  // namespace

int clusterByTime(std::span<const _jov_photo_info_t> photos, const ClusterReader& read) {
  Calls calls;
  // Lives until this function returns, so it outlasts the clustering that reads it.
  const std::unique_ptr<GruvaTecParam, ParamDisposer> param(GruvaTecParamCreate());
  const bool configured =
      calls.created("GruvaTecParamCreate", param.get()) &&
      calls.ok("GruvaTecParamSetClusteringMode",
               GruvaTecParamSetClusteringMode(param.get(), kGruvaTecBatch)) &&
      calls.ok("GruvaTecParamSetLayerParams",
               GruvaTecParamSetLayerParams(param.get(), std::size(kTimeLayers), kTimeLayers));
  if (!configured) return calls.status();

  // Sized in full before the loop, because each content points at its entry here; a vector that
  // grew would move the entries and leave those pointers dangling.
  std::vector<uint32_t> times(photos.size());
  std::vector<_GruvaContent> contents(photos.size());
  for (uint32_t i = 0; i < photos.size(); ++i) {
    // Clamped before the sign is lost: -5 becomes 0, whereas a plain cast would give 4294967291
    // and make the earliest photo the latest.
    times[i] = static_cast<uint32_t>(std::clamp<int64_t>(captureSeconds(photos[i]), 0, UINT32_MAX));
    contents[i] = {i, &times[i]};
  }
  return cluster(kByTime, param.get(), contents, read);
}

int clusterBySimilarity(std::span<const _ZymMetaSimilarity* const> photos,
                        const ClusterReader& read) {
  Calls calls;
  const std::unique_ptr<GruvaIdcParam, ParamDisposer> param(GruvaIdcParamCreate());
  // Configures a single layer, so the result has groups directly below its root and photos below
  // those.
  const bool configured =
      calls.created("GruvaIdcParamCreate", param.get()) &&
      calls.ok("GruvaIdcParamSetClusteringMode",
               GruvaIdcParamSetClusteringMode(param.get(), kGruvaIdcBatch)) &&
      calls.ok("GruvaIdcParamSetConfig",
               GruvaIdcParamSetConfig(param.get(), 1, kGruvaIdcByThreshold, &kSimilarityLayer,
                                      kGruvaIdcSelectFirst, nullptr));
  if (!configured) return calls.status();

  std::vector<_GruvaContent> contents(photos.size());
  // Each content points straight at the caller's features, which must stay in place until the call
  // returns.
  for (uint32_t i = 0; i < photos.size(); ++i) contents[i] = {i, photos[i]};
  return cluster(kBySimilarity, param.get(), contents, read);
}

}  // namespace tessaro
