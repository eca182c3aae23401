// Convolution, the FFT and the Gabor bank, each held against its definition.
#include <gmock/gmock.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "imagecore/Convolve.h"
#include "imagecore/Fft.h"
#include "imagecore/GaborFilter.h"
#include "support/AllocationFailure.h"
#include "support/Capture.h"
#include "support/Random.h"

namespace kvintcore_VA {
namespace {

using tessaro::test::noise;
using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;
using Floats = std::vector<float>;
using Pixels = std::vector<uint8_t>;
using Complex = std::complex<double>;

constexpr double kPi = std::numbers::pi;

// Within -1..1, and with rounding errors in their products.
Floats floatNoise(size_t count, uint32_t seed) {
  Floats values;
  // Dividing by 129 keeps the ends inside the range: byte 0 gives -128/129 and byte 255 gives
  // 127/129.
  for (const uint8_t byte : noise(count, seed)) values.push_back((byte - 128) / 129.0f);
  return values;
}

// Entry i + 4 of a list is what position i reads, so entries 4 to 6 are the row itself. Mirroring
// repeats the edge pixel: position -1 gives 1 again and -4 gives 3. The unknown mode 7 reads as
// zero outside but still returns the pixels inside.
TEST(Boundary, EachModeContinuesARowItsOwnWay) {
  const uint8_t row[] = {1, 2, 3};
  const std::pair<int, std::vector<int>> cases[] = {
      {kBoundaryZero, {0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}},
      {kBoundaryMirror, {3, 3, 2, 1, 1, 2, 3, 3, 2, 1, 1}},
      {kBoundaryWrap, {3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1}},
      {kBoundaryClamp, {1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3}},
      {7, {0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}},
  };
  tessaro::test::Capture errors(stderr);
  for (const auto& [mode, expected] : cases) {
    for (int i = -4; i <= 6; ++i) {
      EXPECT_EQ(BoundaryHandler(i, 0, 3, 1, row, mode), expected[i + 4]);
      EXPECT_EQ(BoundaryHandler(0, i, 1, 3, row, mode), expected[i + 4]);
    }
  }
  const float pixel = 1;
  EXPECT_EQ(BoundaryHandler(1, 0, 1, 1, &pixel, 7), 0);
  // Mode 7 was read outside the row sixteen times in the loop and once through the float pixel,
  // yet exactly one message is expected for them all.
  EXPECT_EQ(errors.take(), "ERROR!! Convolve:: Unknown Boundary Handler!!\n");
}

// The sum at each pixel, tap by tap.
Floats directSums(const Pixels& picture, int width, const Floats& kernel, int cols, int mode) {
  const int height = std::ssize(picture) / width;
  const int rows = std::ssize(kernel) / cols;
  Floats sums(picture.size());
  for (int i = 0; i < width * height; ++i) {
    for (int tap = 0; tap < cols * rows; ++tap) {
      // Tap 0 lies (cols - 1) / 2 to the left and (rows - 1) / 2 above, so five columns cover
      // offsets -2 to 2 and four cover -1 to 2. The kernel is not flipped. Tests compare these
      // sums for equality, so the order of the taps and the float type are part of the result.
      sums[i] += kernel[tap] * BoundaryHandler(i % width - (cols - 1) / 2 + tap % cols,
                                               i / width - (rows - 1) / 2 + tap / cols, width,
                                               height, picture.data(), mode);
    }
  }
  return sums;
}

// Some kernels are larger than the picture, such as 8 x 1 over a single pixel, so taps fall
// outside on both sides.
TEST(Convolve, EqualsTheDirectSumToTheBit) {
  const std::pair<int, int> pictures[] = {{1, 1}, {9, 1}, {1, 9}, {32, 3}, {37, 11}};
  const std::pair<int, int> kernels[] = {{1, 1}, {2, 2}, {3, 3}, {8, 1}, {1, 9}, {5, 4}};
  for (const auto& [width, height] : pictures) {
    const Pixels picture = noise(width * height);
    const Floats asFloats(picture.begin(), picture.end());
    for (const auto& [cols, rows] : kernels) {
      const Floats kernel = floatNoise(cols * rows, 2);
      for (int mode = kBoundaryZero; mode <= kBoundaryClamp; ++mode) {
        const Floats expected = directSums(picture, width, kernel, cols, mode);
        Floats sums(picture.size());
        Pixels bytes(picture.size());
        Conv2(width, height, picture.data(), sums.data(), kernel.data(), cols, rows, mode, 1);
        ConvF2UCABS(width, height, asFloats.data(), bytes.data(), kernel.data(), cols, rows, mode,
                    1);
        ASSERT_EQ(sums, expected);
        for (int i = 0; i < width * height; ++i) {
          // The byte form drops the sign and the fraction, then keeps the low eight bits. With at
          // most 20 taps smaller than 1 and pixels up to 255, a sum stays under 5100 and fits an
          // int.
          ASSERT_EQ(bytes[i], static_cast<int>(std::abs(expected[i])) % 256);
          ASSERT_EQ(convolve(i % width, i / width, width, height, asFloats.data(), kernel.data(),
                             cols, rows, mode),
                    expected[i]);
        }
      }
    }
  }
}

// A step of 2 computes columns 0 and 2 of rows 0 and 2. The two-row kernel starts at the pixel
// itself, so the sums are 1 + 100 * 5 = 501 and 3 + 100 * 7 = 703. Row 1 is all 703 because the
// repeated value is the last one computed in reading order, not the one above. Zeros below row 2
// leave 9 and 11.
TEST(Convolve, PixelsOffTheGridRepeatTheOneBefore) {
  const uint8_t picture[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const float withRowBelow[] = {1, 100};
  Floats out(12);
  Conv2(4, 3, picture, out.data(), withRowBelow, 1, 2, kBoundaryZero, 2);
  EXPECT_THAT(out, ElementsAre(501, 501, 703, 703, 703, 703, 703, 703, 9, 9, 11, 11));
}

// The absolute form turns -3 into 3, the positive form cuts it to 0. Past a byte both wrap instead
// of saturating: 300 - 256 = 44. A sum too large for an int and NAN are expected as 0.
TEST(Convolve, ByteResultsKeepTheLowBits) {
  const struct {
    float sum;
    uint8_t absolute;
    uint8_t positive;
  } cases[] = {{-300.7f, 44, 0}, {255.9f, 255, 255}, {-3, 3, 0},
               {300, 44, 44},    {1e20f, 0, 0},      {NAN, 0, 0}};
  // One pixel of 1 under a 1 x 1 kernel makes the kernel value itself the sum.
  const uint8_t one = 1;
  for (const auto& c : cases) {
    // Both start at 1, so an expected 0 has to be written.
    uint8_t absolute = 1;
    char positive = 1;
    Conv2UCABS(1, 1, &one, &absolute, &c.sum, 1, 1, kBoundaryZero, 1);
    Conv2C(1, 1, &one, &positive, &c.sum, 1, 1, kBoundaryZero, 1);
    EXPECT_EQ(absolute, c.absolute);
    EXPECT_EQ(static_cast<uint8_t>(positive), c.positive);
  }
}

TEST(Convolve, SeparableFormsEqualTheProductKernel) {
  constexpr int kWidth = 7;
  constexpr int kHeight = 6;
  const Pixels picture = noise(kWidth * kHeight);
  const std::vector<int32_t> asIntegers(picture.begin(), picture.end());
  const Floats across = floatNoise(4, 2);
  const Floats down = floatNoise(4, 3);
  Floats product;
  // Entry 6, for example, is column 2 of row 1: across[2] * down[1].
  for (int i = 0; i < 16; ++i) product.push_back(across[i % 4] * down[i / 4]);
  // The separable forms take no boundary mode; they are held to zeros outside.
  const Floats expected = directSums(picture, kWidth, product, 4, kBoundaryZero);

  Floats both(picture.size());
  Floats rowsOnly(picture.size());
  Floats inTurn(picture.size());
  ApplySeparableFilter(4, across.data(), down.data(), kWidth, kHeight, asIntegers.data(),
                       both.data());
  ApplyXDirectionalFilter(4, across.data(), kWidth, kHeight, picture.data(), rowsOnly.data());
  // Reads the row sums that the call before has just filled.
  ApplyYDirectionalFilter(4, down.data(), kWidth, kHeight, rowsOnly.data(), inTurn.data());
  // Summing the rows first rounds differently from summing 16 products, hence the tolerance. The
  // separable forms are compared with each other exactly.
  EXPECT_THAT(both, Pointwise(FloatNear(1e-3f), expected));
  EXPECT_EQ(inTurn, both);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    EXPECT_EQ(convolveXYSeparable(i % kWidth, i / kWidth, kWidth, kHeight, picture.data(),
                                  across.data(), down.data(), 4),
              both[i]);
  }
}

// The pixel at x = 1 is 1, 2 and 3 over the frames, and the decimal kernel shows which tap met
// which frame. At frame 1 the four taps cover frames -1 to 2, two back and one ahead: 0 + 100 + 20
// + 3 = 123. Clamping adds 1000 * 1.
TEST(Convolve, AlongTimeAnEvenKernelLeansBack) {
  const uint8_t frames[] = {0, 1, 0, 2, 0, 3};
  const float kernel[] = {1000, 100, 10, 1};
  EXPECT_EQ(conv_temporal(1, 0, 2, 1, frames, 3, 1, kernel, 4, kBoundaryZero), 123);
  EXPECT_EQ(conv_temporal(1, 0, 2, 1, frames, 3, 1, kernel, 4, kBoundaryClamp), 1123);
  tessaro::test::Capture errors(stderr);
  // At frame 2 the taps cover frames 0 to 3. Wrapping is not known along time, so the frame past
  // the end counts as 0: 1000 + 200 + 30 = 1230.
  EXPECT_EQ(conv_temporal(1, 0, 2, 1, frames, 3, 2, kernel, 4, kBoundaryWrap), 1230);
  EXPECT_EQ(errors.take(), "ERROR!! Convolve:: Unknown Temporal Boundary Handler!!\n");
}

// The forward transform is unscaled, so the inverse has to bring in the factor 1 / (width *
// height). A side of 1 counts as a power of two.
TEST(Fft, EqualsTheDirectSumAndInverts) {
  for (const auto& [width, height] : {std::pair{1, 1}, {64, 1}, {1, 4}, {8, 4}, {2, 16}}) {
    const Floats inputRe = floatNoise(width * height, 1);
    const Floats inputIm = floatNoise(width * height, 2);
    Floats re = inputRe;
    Floats im = inputIm;
    ASSERT_EQ(FOURIER::fft2(width, height, re.data(), im.data()), 1);
    for (int k = 0; k < width * height; ++k) {
      Complex sum;
      for (int n = 0; n < width * height; ++n) {
        const int across = (k % width) * (n % width);
        const int down = (k / width) * (n / width);
        sum += Complex(inputRe[n], inputIm[n]) *
               std::polar(1.0, -2 * kPi * (1.0 * across / width + 1.0 * down / height));
      }
      ASSERT_LT(std::abs(Complex(re[k], im[k]) - sum), 1e-4);
    }
    // Works in place on the spectrum, so it has to follow the loop that checks it.
    ASSERT_EQ(FOURIER::ifft2(width, height, re.data(), im.data()), 1);
    EXPECT_THAT(re, Pointwise(FloatNear(1e-5f), inputRe));
    EXPECT_THAT(im, Pointwise(FloatNear(1e-5f), inputIm));
  }
}

TEST(Fft, RefusesOtherLengthsThanPowersOfTwo) {
  Floats re(24, 1);
  Floats im(24, 1);
  const Pixels picture(9);
  tessaro::test::Capture errors(stderr);
  EXPECT_EQ(FOURIER::fft1(re.data(), im.data(), 12, FOURIER::computeExponentOfTwo(12), 0), 0);
  EXPECT_EQ(FOURIER::fft2(6, 4, re.data(), im.data()), 0);
  EXPECT_EQ(FOURIER::ifft2(4, 0, re.data(), im.data()), 0);
  // Both transform sides, 4 and 2, are powers of two, but three rows of picture do not fit into
  // two. This refusal prints nothing, which is why four calls leave three messages.
  EXPECT_EQ(FOURIER::fft2(3, 3, picture.data(), 4, 2, re.data(), im.data()), 0);
  EXPECT_EQ(errors.take(),
            "ERROR! in fft1! length should be power of 2!\n"
            "fft:: Error! fftw(FFT kernel size) should be power of 2!\n"
            "fft:: Error! ifft2::height(FFT kernel size) should be power of 2!\n");
  EXPECT_THAT(re, Each(1));
}

TEST(Fft, SaysWhichWorkArrayItCouldNotGet) {
  float re = 1;
  float im = 0;
  tessaro::test::Capture errors(stderr);
  // The result has to be 1 when no allocation failed and 0 when one did.
  tessaro::test::failEachAllocation([&] { return FOURIER::ifft2(1, 1, &re, &im); },
                                    [](int result, bool failed) { EXPECT_EQ(result, !failed); });
  // Failures of earlier allocations leave their messages first, so only the end is compared.
  EXPECT_THAT(errors.take(),
              testing::EndsWith("Allocation Error!! FFT ifft2()::new imag_buffer\n"));
}

// The entry at (x, y) moves to ((x + 2) % 4, (y + 1) % 2), so 1 2 3 4 / 5 6 7 8 becomes 7 8 5 6 /
// 3 4 1 2 before squaring. The imaginary 2 has to travel with its real 1 and gives 1 + 4 = 5.
TEST(Fft, ShiftSwapsTheQuadrants) {
  Floats re{1, 2, 3, 4, 5, 6, 7, 8};
  Floats im(8);
  im[0] = 2;
  Floats power(8);
  FOURIER::fftshift(4, 2, re.data(), im.data());
  FOURIER::fft2power(4, 2, re.data(), im.data(), power.data());
  EXPECT_THAT(power, ElementsAre(49, 64, 25, 36, 9, 16, 5, 4));
}

void configure(GaborFilter& bank, const Floats& frequencies, const Floats& angles, int cols,
               int rows) {
  const int count = std::ssize(frequencies);
  bank.SetNumOfFrequencies(count);
  bank.SetFrequencies(frequencies.data(), count);
  bank.SetNumOfOrientations(std::ssize(angles));
  bank.SetOrientations(angles.data(), std::ssize(angles));
  // The temporary vector lives until the end of this statement, so the pointer is good only during
  // the call.
  bank.SetCols(std::vector(count, cols).data(), count);
  bank.SetRows(std::vector(count, rows).data(), count);
  // ASSERT_TRUE returns from this function alone, which has to be void for it; the calling test
  // goes on.
  ASSERT_TRUE(bank.Init());
}

// The textbook wavelet with a carrier of `k` radians a pixel and an envelope of width sigma / k.
Complex wavelet(double k, double sigma, double angle, int x, int y, double mean = 0) {
  // With k = pi / 2 and sigma = 2 pi the ratio is 1 / 16, an envelope four pixels wide. `mean` is
  // taken off the real and the imaginary part alike.
  const double ratio = k * k / (sigma * sigma);
  return ratio * std::exp(-ratio * (x * x + y * y) / 2) *
         (std::polar(1.0, -k * (x * std::cos(angle) + y * std::sin(angle))) - Complex(mean, mean));
}

// Compares the second frequency, 0.25, at the second angle, 0.6. Type 1 has a carrier of 2 pi *
// 0.25 = pi / 2. Types 2 and 3 are scaled by the squared cosine of the angle, about 0.68, and type
// 4 holds zeros.
TEST(Gabor, KernelsFollowTheirFormulas) {
  constexpr double kAngle = 0.6;
  const double gain = std::cos(kAngle) * std::cos(kAngle);
  const double sigma = 0.25 * kPi;
  // Over an unbounded plane, a cosine of k radians a pixel under this envelope averages to
  // exp(-sigma^2 / 2), so taking that off cancels the real response to a flat picture.
  const double mean = std::exp(-sigma * sigma / 2);
  for (int type = 1; type <= 4; ++type) {
    GaborFilter bank;
    bank.SetKernelType(type);
    configure(bank, {0.1f, 0.25f}, {0, static_cast<float>(kAngle)}, 9, 6);
    for (int i = 0; i < 9 * 6; ++i) {
      // The origin is column 3 of 9 and row 2 of 6, and coordinates fall as the index rises: x
      // runs from 3 to -5 and y from 2 to -3.
      const int x = 3 - i % 9;
      const int y = 2 - i / 9;
      const Complex expected[] = {
          wavelet(kPi / 2, 2 * kPi, kAngle, x, y),
          gain * wavelet(kPi / std::sqrt(8), sigma, kAngle, x, y, mean),
          gain * wavelet(kPi / 8, sigma, kAngle, x, y, kPi / 8 * mean / (std::sqrt(kPi) * sigma)),
          0};
      const Complex stored(bank.GetGaborKernel(1, 1, 0)[i], bank.GetGaborKernel(1, 1, 1)[i]);
      ASSERT_LT(std::abs(stored - expected[type - 1]), 1e-6) << type;
    }
  }
}

// The 16 x 8 transform is larger than the 11 x 5 picture, but the wavelet fills it, so responses
// wrap around its edges and the direct sum has to wrap too.
TEST(Gabor, ThroughTheFftEqualsTheCircularConvolution) {
  constexpr int kWidth = 11;
  constexpr int kHeight = 5;
  constexpr int kArea = kWidth * kHeight;
  const Floats angles{0.4f, 2.0f};
  GaborFilter bank;
  bank.SetFDomain(true);
  configure(bank, {0.3f}, angles, 16, 8);
  const Pixels picture = noise(kArea);
  Floats power(2 * kArea);
  Floats phase(2 * kArea);
  bank.GaborPowerPhase(kWidth, kHeight, picture.data(), power.data(), phase.data(), kBoundaryZero);

  const auto wrapped = [](int offset, int period) {
    // Brings an offset into -period / 2 to period / 2 - 1: with period 16, 10 becomes 34 % 16 - 8
    // = -6. The added one and a half periods keep the left side of % positive for the offsets used
    // here.
    return (offset + period * 3 / 2) % period - period / 2;
  };
  for (int i = 0; i < 2 * kArea; ++i) {
    Complex sum;
    for (int n = 0; n < kArea; ++n) {
      sum += 1.0 * picture[n] *
             wavelet(0.6 * kPi, 2 * kPi, angles[i / kArea], wrapped(i % kWidth - n % kWidth, 16),
                     wrapped(i % kArea / kWidth - n / kWidth, 8));
    }
    // Joining magnitude and phase into one number avoids a false difference where the phase jumps
    // between -pi and pi.
    ASSERT_LT(std::abs(std::polar<double>(power[i], phase[i]) - sum), 2e-3);
  }
}

// A bank of two frequencies and 33 orientations with 5 x 4 kernels over a 12 x 12 picture. Entry d
// of a jet belongs to frequency d / 33 and orientation d % 33.
class GaborInSpace : public testing::Test {
 protected:
  static constexpr int kSide = 12;
  static constexpr int kArea = kSide * kSide;
  // Two more than the 64 bits of the two masks, so there are kernels that no mask can select.
  static constexpr int kKernels = 66;

  // A fatal failure in here keeps the test body from running on a bank without kernels.
  void SetUp() override { configure(bank, {0.2f, 0.3f}, floatNoise(kKernels / 2, 3), 5, 4); }

  Floats powerJet(int x, int y, int boundary) const {
    Floats jet(kKernels);
    bank.ComputeGaborPowerJet(kSide, kSide, picture.data(), x, y, jet.data(), boundary);
    return jet;
  }

  GaborFilter bank;
  const Pixels picture = noise(kArea);
  // Built from picture, which has to stay declared before it.
  const Floats asFloats{picture.begin(), picture.end()};
};

TEST_F(GaborInSpace, MapsAndJetsAreTheResponsesOfEachKernel) {
  Floats power(bank.GetGaborPowerBufferSize(kSide, kSide));
  Floats phase(power.size());
  bank.GaborPower(kSide, kSide, picture.data(), power.data(), kBoundaryMirror);
  bank.GaborPhaseFloat(kSide, kSide, asFloats.data(), phase.data(), kBoundaryMirror);
  // Pixel (0, 1) is on the left edge, so two columns of each kernel need the boundary mode. Its
  // index in a map is kSide.
  const Floats jet = powerJet(0, 1, kBoundaryMirror);
  Floats phaseJet(kKernels);
  bank.ComputeGaborPhaseJet(kSide, kSide, picture.data(), 0, 1, phaseJet.data(), kBoundaryMirror);

  for (int d = 0; d < kKernels; ++d) {
    const auto part = [&](int which) {
      const float* kernel = bank.GetGaborKernel(d / 33, d % 33, which);
      return directSums(picture, kSide, {kernel, kernel + 20}, 5, kBoundaryMirror)[kSide];
    };
    const Complex response(part(0), part(1));
    EXPECT_FLOAT_EQ(jet[d], static_cast<float>(std::abs(response)));
    EXPECT_FLOAT_EQ(phaseJet[d], static_cast<float>(std::arg(response)));
    EXPECT_EQ(bank.GetGaborPowerResponsePointer(kSide, kSide, d / 33, d % 33, power.data())[kSide],
              jet[d]);
    // The maps follow each other in the order of the jet, kArea values apiece.
    EXPECT_EQ(phase[d * kArea + kSide], phaseJet[d]);
  }
}

// Bits 0 and 2 of the low mask stand for kernels 0 and 2, bits 0 and 31 of the high one for 32 and
// 63. The packed forms write the chosen values side by side; the others keep each at its own
// index, with 0 elsewhere.
TEST_F(GaborInSpace, MasksSelectAmongTheFirst64Kernels) {
  constexpr uint32_t kLow = 0b101;
  constexpr uint32_t kHigh = 0x80000001;
  const auto kept = [](const Floats& jet) {
    return ElementsAre(jet[0], jet[2], jet[32], jet[63], -1);
  };
  const auto inPlace = [](const Floats& jet) {
    Floats expected(kKernels);
    for (const int d : {0, 2, 32, 63}) expected[d] = jet[d];
    return expected;
  };
  // Four kernels are chosen, so the fifth value has to stay -1.
  Floats packed(5, -1);
  bank.ComputeGaborPowerJetDimMask(kSide, kSide, picture.data(), 0, 0, packed.data(), kLow, kHigh,
                                   kBoundaryWrap);
  EXPECT_THAT(packed, kept(powerJet(0, 0, kBoundaryWrap)));
  // (2, 1) is the first position where the kernel fits, over columns 0 to 4 and rows 0 to 3, so
  // the boundary mode of the expected jet has no effect.
  bank.ComputeGaborPowerJetDimMaskNoHamidashi(kSide, kSide, asFloats.data(), 2, 1, packed.data(),
                                              kLow, kHigh);
  EXPECT_THAT(packed, kept(powerJet(2, 1, kBoundaryWrap)));

  Floats all(kKernels, -1);
  bank.ComputeGaborPowerJetDimMaskAll(kSide, kSide, picture.data(), 0, 0, all.data(), kLow, kHigh,
                                      kBoundaryWrap);
  EXPECT_EQ(all, inPlace(powerJet(0, 0, kBoundaryZero)));
  // The last position that fits: columns 7 to 11 and rows 8 to 11.
  bank.ComputeGaborPowerJetDimMaskAllNoHamidashi(kSide, kSide, picture.data(), 9, 9, all.data(),
                                                 kLow, kHigh);
  EXPECT_EQ(all, inPlace(powerJet(9, 9, kBoundaryZero)));
}

TEST_F(GaborInSpace, WritesNothingWithKernelsThatDoNotSuit) {
  float untouched = -1;
  tessaro::test::Capture errors(stderr);
  bank.SetFDomain(true);
  bank.GaborPhase(1, 1, picture.data(), &untouched, kBoundaryZero);
  bank.ComputeGaborPowerJetNoHamidashi(1, 1, picture.data(), 0, 0, &untouched);
  bank.SetFDomain(false);
  // The bank was given two frequencies, so a count of three makes Init fail, without a message.
  // GaborPower then finds no kernels.
  bank.SetNumOfFrequencies(3);
  EXPECT_FALSE(bank.Init());
  bank.GaborPower(1, 1, picture.data(), &untouched, kBoundaryZero);
  EXPECT_EQ(errors.take(),
            "fdomain computation is not supported for phase information !\n"
            "FDomain not supported for Gabor Jets.\n"
            "ERROR!! gabor_ == 0\nMaybe gabor.cfg??\n");
  EXPECT_EQ(untouched, -1);
}

TEST(Gabor, LaysOutAndPrintsKernelsOfDifferentSizes) {
  GaborFilter bank;
  bank.DefaultConfig();
  ASSERT_TRUE(bank.Init());
  EXPECT_EQ(bank.GetDimOfJet(), 40);
  const int cols[] = {24, 32};
  const int rows[] = {24, 8};
  bank.SetNumOfFrequencies(2);
  bank.SetCols(cols, 2);
  bank.SetRows(rows, 2);
  // Eight orientations of 24 x 24 and two of 32 x 8 come first, each with a real and an imaginary
  // part: (8 * 576 + 2 * 256) * 2 = 10240.
  EXPECT_EQ(bank.GetMemoryOffset(1, 2), 10240);
  // The two maxima are taken separately; no kernel here is 32 wide and 24 high.
  EXPECT_EQ(bank.GetMaxKernelCol(), 32);
  EXPECT_EQ(bank.GetMaxKernelRow(), 24);

  bank.SetNumOfOrientations(2);
  tessaro::test::Capture printed(stdout);
  bank.PrintConfig();
  // Sizes print as rows x columns, so the kernel with 32 columns appears as 8x32.
  EXPECT_EQ(printed.take(),
            "######### Gabor Filter Config ##################\n"
            "Spatial Domain Gabor Kernel.\n"
            "num of orientations = 2\n"
            "       orientation  : \n"
            "   0.000000\n"
            "   0.392699\n"
            "num of frequencies       = 2   0.353600 (24x24)\n"
            "   0.297300 (8x32)\n"
            "#####################################################\n");
}

}  // namespace
}  // namespace kvintcore_VA
