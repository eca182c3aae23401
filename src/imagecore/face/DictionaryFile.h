#pragma once

#include <optional>
#include <string_view>

#include "base/ByteReader.h"
#include "imagecore/face/PixDifTreeData.h"

namespace kvintcore_VA {

inline constexpr std::string_view kDictionarySignature = "PD30";

// The dictionary that the bytes of a file hold. Nothing when they end early or hold one that the
// detector could not run safely.
std::optional<PixDifTreeData> parseDictionary(tessaro::ByteSpan file);

}  // namespace kvintcore_VA
