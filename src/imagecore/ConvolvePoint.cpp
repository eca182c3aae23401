// Correlation at a single point.
#include "imagecore/Boundary.h"
#include "imagecore/Convolve.h"

namespace kvintcore_VA {
namespace {

// `read` gives the picture's value at a column and row.
template <typename Read>
float sumTaps(int x, int y, const float* kernel, int cols, int rows, Read read) {
  float sum = 0;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      sum += kernel[row * cols + col] * read(x - anchorOf(cols) + col, y - anchorOf(rows) + row);
    }
  }
  return sum;
}

}  // namespace

int BoundaryHandler(int x, int y, int width, int height, const uint8_t* picture, int mode) {
  return valueAt(x, y, width, height, picture, mode);
}

float BoundaryHandler(int x, int y, int width, int height, const float* picture, int mode) {
  return valueAt(x, y, width, height, picture, mode);
}

template <typename Pixel>
float convolve(int x, int y, int width, int height, const Pixel* picture, const float* kernel,
               int cols, int rows, int boundary) {
  return sumTaps(x, y, kernel, cols, rows, [&](int column, int row) {
    return valueAt(column, row, width, height, picture, boundary);
  });
}

template <typename Pixel>
float convolveZeroPad(int x, int y, int width, int height, const Pixel* picture,
                      const float* kernel, int cols, int rows) {
  return convolve(x, y, width, height, picture, kernel, cols, rows, kBoundaryZero);
}

template <typename Pixel>
float convolveNoHamidashi(int x, int y, int width, int /*height*/, const Pixel* picture,
                          const float* kernel, int cols, int rows) {
  return sumTaps(x, y, kernel, cols, rows, [&](int column, int row) {
    return picture[static_cast<size_t>(row) * width + column];
  });
}

template float convolve(int, int, int, int, const uint8_t*, const float*, int, int, int);
template float convolve(int, int, int, int, const float*, const float*, int, int, int);
template float convolveZeroPad(int, int, int, int, const uint8_t*, const float*, int, int);
template float convolveZeroPad(int, int, int, int, const float*, const float*, int, int);
template float convolveNoHamidashi(int, int, int, int, const uint8_t*, const float*, int, int);
template float convolveNoHamidashi(int, int, int, int, const float*, const float*, int, int);

float convolveXYSeparable(int x, int y, int width, int height, const uint8_t* picture,
                          const float* kernelX, const float* kernelY, int taps) {
  return sumTaps(x, y, kernelY, 1, taps, [&](int column, int row) {
    return convolveZeroPad(column, row, width, height, picture, kernelX, taps, 1);
  });
}

int TemporalBoundaryHandler(int x, int y, int width, int height, int frame, int frameCount,
                            const uint8_t* frames, int mode) {
  if (frame < 0 || frame >= frameCount) {
    if (mode == kBoundaryZero) return 0;
    if (mode != kBoundaryClamp) {
      tessaro::fprintf_s(stderr, "ERROR!! Convolve:: Unknown Temporal Boundary Handler!!\n");
      return 0;
    }
    frame = std::clamp(frame, 0, frameCount - 1);
  }
  return frames[(static_cast<size_t>(frame) * height + y) * width + x];
}

float conv_temporal(int x, int y, int width, int height, const uint8_t* frames, int frameCount,
                    int frame, const float* kernel, int taps, int mode) {
  float sum = 0;
  for (int tap = 0; tap < taps; ++tap) {
    sum += kernel[tap] * TemporalBoundaryHandler(x, y, width, height, frame - taps / 2 + tap,
                                                 frameCount, frames, mode);
  }
  return sum;
}

}  // namespace kvintcore_VA
