/*
 * Opens and closes the engine, and frees the arrays of a finished recipe. Opening brings up the
 * configuration, then the log, then the music accessor, and ends at the first failure; closing
 * takes them down in the opposite order. One flag for the whole process records whether the last
 * opening succeeded, and isEngineInitialized() reports it to the rest of the engine.
 */
#include "engine/EngineCycle.h"

#include "base/Allocation.h"
#include "engine/MusicAnalyzer/DaxMusicAccessor.h"
#include "engine/common/DaxConfig.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"
#include "tessaro/Tessaro.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "Tessaro";

bool s_bInitialized = false;

int startServices(const char* configPath) {
  if (const int status = DaxConfig::Initialize(); status != kStatusOk) {
    DAX_ERROR("DaxConfig::Initialize() failed. status=%d\n", status);
    return status;
  }
  // Set by LoadConfig() so that a file over the size limits can be told from other failures, which
  // share the same kind of status.
  bool oversized = false;
  if (const int status = DaxConfig::LoadConfig(configPath, &oversized); status != kStatusOk) {
    if (oversized) {
      // No tag speaks before DaxLog::Start, but a file that never ends needs saying.
      DAX_ERROR_UNLEVELLED(
          "DaxConfig::LoadConfig() failed. status=%d, a line of more than %zu bytes or more than "
          "%zu in all, pConfigPath=%s\n",
          status, DaxConfig::kMaxLineLength, DaxConfig::kMaxFileSize, configPath);
    } else {
      DAX_ERROR("DaxConfig::LoadConfig() failed. status=%d, pConfigPath=%s\n", status, configPath);
    }
    return status;
  }
  if (const int status = DaxLog::Start(kModuleName); status != kStatusOk) {
    DAX_ERROR("DaxLog::Start() failed. status=%d\n", status);
    return status;
  }
  if (const int status = DaxMusicAccessor::Initialize(); status != kStatusOk) {
    DAX_ERROR("DaxMusicAccessor::Initialize() failed. status=%d\n", status);
    return status;
  }
  return kStatusOk;
}

// Stops every service whatever the others report, and returns the last failure.
int stopServices() {
  int result = kStatusOk;
  // A later failure overwrites an earlier one in `result`, so the log is the place that shows them
  // all.
  const auto check = [&result](const char* step, int status) {
    if (status == kStatusOk) return;
    DAX_ERROR("%s failed. rv=%d\n", step, status);
    result = status;
  };
  DaxMusicAccessor::Finalize();
  check("DaxLog::Stop()", DaxLog::Stop());
  check("DaxConfig::UnloadConfig()", DaxConfig::UnloadConfig());
  check("DaxConfig::Finalize()", DaxConfig::Finalize());
  return result;
}

}  // namespace

bool isEngineInitialized() { return s_bInitialized; }

}  // namespace tessaro

using namespace tessaro;

int JovInitializeTessaro(const char* pConfigPath) {
  // A second opening without a finalise in between is refused, and the running services are left
  // as they are.
  if (s_bInitialized) {
    DAX_ERROR("error. already initialized.\n");
    return kStatusFailed;
  }
  if (!pConfigPath) return kStatusInvalidArgument;

  const int status = guarded(kStatusOutOfMemory, [&] { return startServices(pConfigPath); });
  s_bInitialized = status == kStatusOk;
  // A failed start may have left some services up, so all are stopped. The status of stopping is
  // dropped, because the caller needs the reason for the failed start.
  if (!s_bInitialized) stopServices();
  return status;
}

int JovFinalizeTessaro() {
  // Cleared whatever stopServices() reports, so a new opening is possible even after a failed
  // stop.
  s_bInitialized = false;
  return stopServices();
}

int JovDisposeRecipe(_jov_recipe_t* recipe) {
  if (!recipe) return kStatusInvalidArgument;
  // Both arrays must come from new[]. The struct itself stays with the caller, and resetting it
  // below makes a second call delete null pointers, which does nothing.
  delete[] recipe->pXml;
  delete[] recipe->pUsedPhotoIndices;
  *recipe = {};
  return kStatusOk;
}
