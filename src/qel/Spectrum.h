// The waves of the 16-point Fourier transform.
#pragma once

#include <array>
#include <cstddef>

namespace tessaro::qel::spectrum {

inline constexpr size_t kSamples = 16;
// For real samples, frequencies 9 to 15 only mirror 7 to 1.
inline constexpr size_t kFrequencies = kSamples / 2 + 1;
inline constexpr int kAmplitude = 256;
inline constexpr std::array<int, kSamples> kSine{0, 98,  181,  237,  256,  237,  181,  98,
                                                 0, -98, -181, -237, -256, -237, -181, -98};
// Starting the sine four samples later gives the cosine, whose first value is 256.
inline constexpr size_t kQuarterTurn = kSamples / 4;

}  // namespace tessaro::qel::spectrum
