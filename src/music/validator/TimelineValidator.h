#pragma once

#include "music/container/FindingList.h"
#include "tessaro/Ruto.h"

namespace tessaro::music {

// Runs every check on a decoded timeline, and returns kRutoOk whatever they find. A handle that
// lacks a block, as one without zones, categories or events does, is kRutoInvalidArgument.
//
// A timeline without errors has its zones back to back between zone markers, its events in order
// of position, and as many events of each category as its table says.
RUTOStatus rutoCheckFormat(const RUTOHandle& handle, FindingList& findings) noexcept;

}  // namespace tessaro::music
