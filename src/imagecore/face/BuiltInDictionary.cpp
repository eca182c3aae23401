// The dictionary that is compiled into the library.
#include "base/Allocation.h"
#include "imagecore/face/DictionaryFile.h"

namespace kvintcore_VA {
namespace {

// The bytes of KD07_R2T_Z5.PD3. Its sources are credited in docs/face-dictionary.md.
constexpr uint8_t kTrainedFile[] = {
#include "KD07_R2T_Z5.inc"
};

}  // namespace

// Should memory run out while the library loads, the dictionary is empty and finds nothing.
const PixDifTreeData KD07_R2T_Z5 = tessaro::guarded(std::nullopt, [] {
                                     return parseDictionary(kTrainedFile);
                                   }).value_or(PixDifTreeData{});

}  // namespace kvintcore_VA
