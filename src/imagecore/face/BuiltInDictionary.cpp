#include "imagecore/face/PixDifTreeData.h"

namespace kvintcore_VA {

// Empty until the trained file is in place: a detector that attaches it finds nothing.
const PixDifTreeData KD07_R2T_Z5{};

}  // namespace kvintcore_VA
