#pragma once

#include "faces/DataFiles.h"
#include "faces/TrainingData.h"

namespace tessaro::faces {

// Reads a folder laid out as docs/face-dictionary.md says, without the share-alike pictures.
TrainingData readDataFolder(const Path& folder);

}  // namespace tessaro::faces
