// The waves of the 16-point Fourier transform.
#pragma once

#include <array>
#include <cstddef>

namespace tessaro::qel::spectrum {

constexpr size_t kSamples = 16;
constexpr size_t kFrequencies = kSamples / 2 + 1;
constexpr int kAmplitude = 256;
constexpr std::array<int, kSamples> kSine{0, 98,  181,  237,  256,  237,  181,  98,
                                          0, -98, -181, -237, -256, -237, -181, -98};
constexpr size_t kQuarterTurn = kSamples / 4;

}  // namespace tessaro::qel::spectrum
