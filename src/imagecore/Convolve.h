// Correlation of a picture with a float kernel.
//
// A picture is `width` x `height` values without padding. The kernel is not flipped, and its tap
// ((cols - 1) / 2, (rows - 1) / 2) lies on the pixel. Sums are taken in single precision in the
// kernel's row order. Nothing keeps state. The whole-picture functions allocate, and leave running
// out of memory to the guard of the exported function that called them.
#pragma once

#include <cstdint>

namespace kvintcore_VA {

// What a tap outside the picture reads. Any other mode reads 0, and for a float picture complains
// on standard error.
enum BoundaryMode : int {
  kBoundaryZero = 0,
  kBoundaryMirror = 1,
  kBoundaryWrap = 2,
  kBoundaryClamp = 3,
};

// The value at (x, y), inside the picture or not.
int BoundaryHandler(int x, int y, int width, int height, const uint8_t* picture, int mode);
float BoundaryHandler(int x, int y, int width, int height, const float* picture, int mode);

// The sum at one point, for uint8_t and float pictures.
template <typename Pixel>
float convolve(int x, int y, int width, int height, const Pixel* picture, const float* kernel,
               int cols, int rows, int boundary);
// Leaves out the taps outside the picture.
template <typename Pixel>
float convolveZeroPad(int x, int y, int width, int height, const Pixel* picture,
                      const float* kernel, int cols, int rows);
// The kernel must lie inside the picture.
template <typename Pixel>
float convolveNoHamidashi(int x, int y, int width, int height, const Pixel* picture,
                          const float* kernel, int cols, int rows);
// With the product of two kernels of `taps` values, leaving out the taps outside the picture.
float convolveXYSeparable(int x, int y, int width, int height, const uint8_t* picture,
                          const float* kernelX, const float* kernelY, int taps);

// Along time, in `frameCount` pictures that follow each other. Before the first and after the last,
// kBoundaryZero and kBoundaryClamp apply; any other mode complains and reads 0.
int TemporalBoundaryHandler(int x, int y, int width, int height, int frame, int frameCount,
                            const uint8_t* frames, int mode);
// Tap taps / 2 lies on `frame`.
float conv_temporal(int x, int y, int width, int height, const uint8_t* frames, int frameCount,
                    int frame, const float* kernel, int taps, int mode);

// The sum at every pixel whose x and y are multiples of `skip`. Every other pixel repeats the one
// before it in memory.
void Conv2(int width, int height, const uint8_t* picture, float* out, const float* kernel, int cols,
           int rows, int boundary, int skip);
// The low 8 bits of the truncated magnitude of the sum.
void Conv2UCABS(int width, int height, const uint8_t* picture, uint8_t* out, const float* kernel,
                int cols, int rows, int boundary, int skip);
void ConvF2UCABS(int width, int height, const float* picture, uint8_t* out, const float* kernel,
                 int cols, int rows, int boundary, int skip);
// The low 8 bits of the truncated sum, and 0 for a negative one.
void Conv2C(int width, int height, const uint8_t* picture, char* out, const float* kernel, int cols,
            int rows, int boundary, int skip);

// The magnitude and the angle of a complex response.
float powerOf(float re, float im);
float phaseOf(float re, float im);

// The same grid with a complex kernel. The forms with two outputs leave out one that is null.
void ConvComplexPowerPhase(int width, int height, const uint8_t* picture, float* power,
                           float* phase, const float* kernelRe, const float* kernelIm, int cols,
                           int rows, int boundary, int skip);
void ConvComplexPowerPhaseFloat(int width, int height, const float* picture, float* power,
                                float* phase, const float* kernelRe, const float* kernelIm,
                                int cols, int rows, int boundary, int skip);
void ConvComplexPower(int width, int height, const uint8_t* picture, float* power,
                      const float* kernelRe, const float* kernelIm, int cols, int rows,
                      int boundary, int skip);
void ConvComplexPowerFloat(int width, int height, const float* picture, float* power,
                           const float* kernelRe, const float* kernelIm, int cols, int rows,
                           int boundary, int skip);
void ConvComplexPhase(int width, int height, const uint8_t* picture, float* phase,
                      const float* kernelRe, const float* kernelIm, int cols, int rows,
                      int boundary, int skip);
void ConvComplexPhaseFloat(int width, int height, const float* picture, float* phase,
                           const float* kernelRe, const float* kernelIm, int cols, int rows,
                           int boundary, int skip);

// Filters of `taps` values along one axis or both, leaving out the taps outside the picture.
void ApplyXDirectionalFilter(int taps, const float* kernel, int width, int height,
                             const uint8_t* in, float* out);
void ApplyYDirectionalFilter(int taps, const float* kernel, int width, int height, const float* in,
                             float* out);
// For uint8_t, int32_t and float pictures.
template <typename Pixel>
void ApplySeparableFilter(int taps, const float* kernelX, const float* kernelY, int width,
                          int height, const Pixel* in, float* out);

}  // namespace kvintcore_VA
