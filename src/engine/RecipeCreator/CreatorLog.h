// How the steps of the recipe creator report their failures.
#pragma once

#include <utility>

#include "base/Allocation.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"

namespace tessaro::creator {

inline constexpr char kLogTag[] = "RecipeCreator";

// The status of `step`, for which running out of memory is one. A failure is logged under `name`.
template <typename Step>
int runStep(const char* name, Step&& step) {
  const int status = guarded(kStatusOutOfMemory, std::forward<Step>(step));
  if (status != kStatusOk) DAX_ERROR("%s() failed. status=%d\n", name, status);
  return status;
}

}  // namespace tessaro::creator
