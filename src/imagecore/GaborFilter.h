#pragma once

#include <cstdint>
#include <vector>

namespace kvintcore_VA {

// A bank of complex Gabor kernels, one for each frequency and orientation.
//
// Set the counts and the arrays, or take DefaultConfig; call Init; then filter. Results come
// frequency by frequency and, within one, orientation by orientation. Pictures and boundary modes
// are those of Convolve.h. A bank without kernels, or with more or fewer than its counts and
// sizes now call for, complains on standard error and writes nothing.
//
// The const functions may run side by side. Init and the whole-picture functions allocate, and
// leave running out of memory to the guard of the exported function that called them.
class GaborFilter {
 public:
  // How a frequency shapes its kernels. Kernels of any other type are all zero.
  enum KernelType : int {
    kPlain = 1,      // the value is the carrier's, in cycles per pixel
    kMalsburg = 2,   // the value is the envelope's width; carriers fall by half octaves
    kMalsburg2 = 3,  // the value is the envelope's width; carriers rise by octaves
  };

  void SetKernelType(int type) { kernelType_ = type; }
  // A frequency-domain bank stores its kernels transformed and filters 8-bit pictures through the
  // FFT. All its kernels have one size, a power of two each way and no smaller than the picture.
  void SetFDomain(bool frequencyDomain) { frequencyDomain_ = frequencyDomain; }
  bool GetFDomain() const { return frequencyDomain_; }
  // Only kept for the caller: filtering takes its mode as an argument.
  void SetBoundaryHandler(int mode) { boundaryHandler_ = mode; }
  int GetBoundaryHandler() const { return boundaryHandler_; }
  // The grid step of whole-picture filtering in space.
  void SetSkip(int skip) { skip_ = skip; }

  void SetNumOfOrientations(int count) { orientationCount_ = count; }
  int GetNumOfOrientations() const { return orientationCount_; }
  void SetNumOfFrequencies(int count) { frequencyCount_ = count; }
  int GetNumOfFrequencies() const { return frequencyCount_; }
  int GetDimOfJet() const { return jetDimension_; }

  // These copy `count` values and leave the counts above alone.
  void SetOrientations(const float* radians, int count);
  void SetOrientationsAuto(int count);  // evenly over half a turn
  void SetFrequencies(const float* values, int count);
  void SetRows(const int* values, int count);
  void SetCols(const int* values, int count);

  // Five frequencies, eight orientations, plain kernels of 24 x 24 in space.
  void DefaultConfig();
  void PrintConfig() const;

  // Both build the kernels, and fail when an array is shorter than its count or a size is below 1.
  bool Init();
  bool MakeGaborKernels();

  // Each writes the real values of one kernel at `dst` and the imaginary values behind them.
  void MakeSpatialGaborKernel(float* dst, int frequency, int orientation) const;
  void MakeSpatialGaborKernelMalsburg(float* dst, int frequency, int orientation) const;
  void MakeSpatialGaborKernelMalsburg2(float* dst, int frequency, int orientation) const;
  // Transforms one kernel in place.
  void MakeFrequentialGaborKernel(float* dst, int frequency) const;

  // 0 for a frequency whose size is not set.
  int GetKernelRows(int frequency) const;
  int GetKernelCols(int frequency) const;
  int GetMaxKernelRow() const;
  int GetMaxKernelCol() const;

  // Offsets and sizes count floats.
  int GetMemoryOffset(int frequency, int orientation) const;
  int GetGaborKernelBufferSize() const { return GetMemoryOffset(frequencyCount_, 0); }
  int GetGaborPowerBufferSize(int width, int height) const {
    return jetDimension_ * width * height;
  }
  float* GetGaborPowerResponsePointer(int width, int height, int frequency, int orientation,
                                      float* base) const;
  // The real (part 0) or imaginary (part 1) values; null before Init.
  const float* GetGaborKernel(int frequency = 0, int orientation = 0, int part = 0) const;

  // One map of width x height values for each kernel. GaborPhase refuses a frequency-domain bank;
  // the float forms filter in space with whatever the bank holds.
  void GaborPower(int width, int height, const uint8_t* picture, float* power, int boundary) const;
  void GaborPhase(int width, int height, const uint8_t* picture, float* phase, int boundary) const;
  void GaborPowerPhase(int width, int height, const uint8_t* picture, float* power, float* phase,
                       int boundary) const;
  void GaborPowerFloat(int width, int height, const float* picture, float* power,
                       int boundary) const;
  void GaborPhaseFloat(int width, int height, const float* picture, float* phase,
                       int boundary) const;
  void GaborPowerPhaseFloat(int width, int height, const float* picture, float* power, float* phase,
                            int boundary) const;

  // One map from a transformed picture and a transformed kernel on the same grid.
  static void ConvPowerFDomain(int width, int height, const float* pictureRe,
                               const float* pictureIm, float* power, int gridCols, int gridRows,
                               const float* kernelRe, const float* kernelIm);
  static void ConvPowerPhaseFDomain(int width, int height, const float* pictureRe,
                                    const float* pictureIm, float* power, float* phase,
                                    int gridCols, int gridRows, const float* kernelRe,
                                    const float* kernelIm);

  // A jet is one value for each kernel at the point (x, y); a frequency-domain bank refuses. For
  // the NoHamidashi forms, every kernel must lie inside the picture.
  void ComputeGaborPowerJet(int width, int height, const uint8_t* picture, int x, int y, float* out,
                            int boundary) const;
  void ComputeGaborPowerJetFloat(int width, int height, const float* picture, int x, int y,
                                 float* out, int boundary) const;
  void ComputeGaborPhaseJet(int width, int height, const uint8_t* picture, int x, int y, float* out,
                            int boundary) const;
  void ComputeGaborPowerJetNoHamidashi(int width, int height, const uint8_t* picture, int x, int y,
                                       float* out) const;

  // The masks select among the first 64 kernels, whose values are written one after another. For
  // uint8_t and float pictures.
  template <typename Pixel>
  void ComputeGaborPowerJetDimMask(int width, int height, const Pixel* picture, int x, int y,
                                   float* out, uint32_t lowMask, uint32_t highMask,
                                   int boundary) const;
  template <typename Pixel>
  void ComputeGaborPowerJetDimMaskNoHamidashi(int width, int height, const Pixel* picture, int x,
                                              int y, float* out, uint32_t lowMask,
                                              uint32_t highMask) const;
  // Every kernel keeps its place, with 0 where it is not selected. Outside the picture lies 0,
  // whatever the mode.
  void ComputeGaborPowerJetDimMaskAll(int width, int height, const uint8_t* picture, int x, int y,
                                      float* out, uint32_t lowMask, uint32_t highMask,
                                      int boundary) const;
  void ComputeGaborPowerJetDimMaskAllNoHamidashi(int width, int height, const uint8_t* picture,
                                                 int x, int y, float* out, uint32_t lowMask,
                                                 uint32_t highMask) const;

 private:
  struct Kernel {
    const float* re;
    const float* im;
    int cols;
    int rows;
  };
  struct Wave;
  struct JetSelection;

  int kernelArea(int frequency) const {
    return GetKernelRows(frequency) * GetKernelCols(frequency);
  }
  bool isConfigured() const;
  void sampleWave(float* dst, int frequency, int orientation, const Wave& wave) const;
  void filterThroughFft(int width, int height, const uint8_t* picture, float* power,
                        float* phase) const;
  template <typename Correlate>
  void computeJet(Correlate correlate, float (*valueOf)(float, float),
                  const JetSelection& selection, float* out) const;

  // Calls `visit` with each kernel and its place in a jet.
  template <typename Visit>
  void forEachKernel(Visit visit) const {
    if (!GetGaborKernel()) return;
    int dimension = 0;
    for (int f = 0; f < frequencyCount_; ++f) {
      for (int o = 0; o < orientationCount_; ++o) {
        visit(Kernel{GetGaborKernel(f, o, 0), GetGaborKernel(f, o, 1), GetKernelCols(f),
                     GetKernelRows(f)},
              dimension++);
      }
    }
  }

  bool frequencyDomain_ = false;
  int kernelType_ = kPlain;
  int orientationCount_ = 0;
  std::vector<float> orientations_;
  int frequencyCount_ = 0;
  std::vector<float> frequencies_;
  std::vector<int> rows_;
  std::vector<int> cols_;
  std::vector<float> kernels_;
  int jetDimension_ = 0;
  int skip_ = 1;
  int boundaryHandler_ = 0;
};

}  // namespace kvintcore_VA
