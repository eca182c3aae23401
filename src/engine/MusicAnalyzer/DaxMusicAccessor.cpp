#include "engine/MusicAnalyzer/DaxMusicAccessor.h"

#include "engine/common/DaxMutex.h"
#include "engine/common/Status.h"

namespace tessaro {
namespace {

DaxMutex s_fileMutex;

}  // namespace

int DaxMusicAccessor::Initialize() {
  return s_fileMutex.exists() ? kStatusOk : s_fileMutex.Create();
}

void DaxMusicAccessor::Finalize() { s_fileMutex.Delete(); }

}  // namespace tessaro
