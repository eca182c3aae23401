#pragma once

#include <vector>

#include "faces/GrayPicture.h"

namespace tessaro::faces {

// An upright face fills the central box of a tile. Only a little more than that box is photograph.
constexpr int32_t kTileSide = 64;
constexpr float kFaceBoxSide = 32;
constexpr float kPhotographedSide = 41;

struct FaceTile {
  GrayPicture picture;
  int32_t yaw = 0;  // degrees, positive towards the picture's right
};

struct Examples {
  std::vector<FaceTile> faces;
  std::vector<GrayPicture> backgrounds;  // pictures without a face
};

struct TrainingData {
  Examples learning;
  Examples heldOut;  // sets the working point and takes no part in boosting
};

}  // namespace tessaro::faces
