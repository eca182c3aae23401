// The radix-2 fast Fourier transform, over separate arrays of real and imaginary parts.
//
// Two-dimensional arrays are row-major without padding. A transform returns 1, or 0 with a line on
// standard error when a length is no power of two or memory runs out. Nothing keeps state.
#pragma once

#include <cstdint>

namespace kvintcore_VA::FOURIER {

// The floor of the binary logarithm; 0 below 1.
int computeExponentOfTwo(int n);

// In place over length = 2^exponent values; the inverse, scaled by 1 / length, when `inverse` is 1.
int fft1(float* re, float* im, int length, int exponent, int inverse);

int fft2(int width, int height, float* re, float* im);
int ifft2(int width, int height, float* re, float* im);

// Transforms the picture centred in a grid of zeros. Returns 0 when the grid cannot hold it.
int fft2(int width, int height, const uint8_t* picture, int gridWidth, int gridHeight, float* re,
         float* im);

// The squared magnitudes.
void fft2power(int width, int height, const float* re, const float* im, float* power);

// From an array that is `width` wide to one that is `height` wide, and back.
void Transpose1(int width, int height, const float* src, float* dst);
void Transpose2(int width, int height, const float* src, float* dst);

// Swaps the quadrants diagonally, which moves the zero frequency to the centre.
void fftshift(int width, int height, float* data);
void fftshift(int width, int height, float* re, float* im);

}  // namespace kvintcore_VA::FOURIER
