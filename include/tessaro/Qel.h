// The base layer of the image-similarity primitives: colour conversions, a plain image buffer,
// integer square roots and integer matrices.
//
// Nothing here keeps state, so any thread may call it on records of its own. Pointers must be valid
// unless said otherwise. A function with a status returns 0, or -1 when a size or a position does
// not fit or memory runs out.
#pragma once

#include <stdio.h>

#include "tessaro/Api.h"

TESSARO_BEGIN_C

// The distance between two things of which one is empty.
enum { kQelNotComparable = 0x7fffffff };

// Row-major pixels of four bytes: R, G, B and one that nothing reads.
typedef struct image_s {
  int32_t width;
  int32_t height;
  uint8_t* pixels;
} image_s;

// One entry of a palette.
typedef struct colhist_s {
  uint32_t color;  // c1 * 65536 + c2 * 256 + c3: R, G, B or L, a, b
  uint32_t count;  // pixels
} colhist_s;

enum {
  kQelPaletteSize = 32,
  kQelTextureBins = 8,
  kQelEdgeLevels = 3,
  kQelEdgeRegions = 9,
  kQelEdgeOrientations = 3,
};

// A Lab palette with the size of its picture.
typedef struct cemd_s {
  int32_t width;
  int32_t height;
  colhist_s hist[kQelPaletteSize];
  int32_t n;  // entries in use
} cemd_s;

// How often each frequency dominates a column or a row of a block of the picture.
typedef struct texture_s {
  int32_t width;
  int32_t height;
  int32_t nbins;
  uint32_t hist1[kQelTextureBins];  // vertical
  uint32_t hist2[kQelTextureBins];  // horizontal
} texture_s;

// The strength of a picture's detail at each scale, in each cell of a 3 x 3 grid.
typedef struct edge_s {
  float energies[kQelEdgeLevels][kQelEdgeRegions][kQelEdgeOrientations];
} edge_s;

// Row-major values. An element is addressed as (x, y) = (column, row).
typedef struct matrix_s {
  int32_t height;
  int32_t width;
  int32_t* data;
} matrix_s;

// Where the primitives report their errors. It shows nothing: it is the place for a breakpoint.
TESSARO_API void qel_error(const char* file, int line, const char* format, ...);

// --- Colours. Components are 0..255; in 8-bit Lab, L is 0..99 and a and b are offset by 128.

TESSARO_API void rgb2yuv(int r, int g, int b, int* y, int* u, int* v);
TESSARO_API void yuv2rgb(int y, int u, int v, int* r, int* g, int* b);

// The hue is in degrees, or -1 for a gray.
TESSARO_API void rgb2hsv(int r, int g, int b, int* h, int* s, int* v);

// The hue is in degrees and the saturation in 0..1; r, g and b come out on the scale of v.
TESSARO_API void fhsv2rgb(double* r, double* g, double* b, double h, double s, double v);

// Between gamma-encoded RGB and Lab.
TESSARO_API void srgb2lab(int red, int green, int blue, int* l, int* a, int* b);
TESSARO_API void lab2srgb(int l, int a, int b, int* red, int* green, int* blue);

// Between linear RGB and Lab.
TESSARO_API void rgb2lab(int red, int green, int blue, int* l, int* a, int* b);
TESSARO_API void lab2rgb(int l, int a, int b, int* red, int* green, int* blue);

// --- Images. The life of one is image_init, image_create, image_free, image_kill.

// An image without pixels, or null when memory runs out.
TESSARO_API image_s* image_init(void);
// Gives an image without pixels black ones. After a failure it has the size 0 x 0.
TESSARO_API int image_create(image_s* image, int width, int height);
// Releases the pixels that image_create made, if any. The size stays.
TESSARO_API int image_free(image_s* image);
// Releases the record that image_init made, but not its pixels.
TESSARO_API int image_kill(image_s* image);
TESSARO_API int image_reset(image_s* image);
// Copies the pixels between two images of one size.
TESSARO_API int image_copy(image_s* destination, const image_s* source);
// A position outside the image fails and reads as black.
TESSARO_API int image_pget(const image_s* image, int x, int y, int* r, int* g, int* b);
// Clamps each component to 0..255.
TESSARO_API int image_pset(image_s* image, int x, int y, int r, int g, int b);

// --- Square roots: isqrt1 rounds to the nearest integer, all the others round down.

TESSARO_API uint32_t isqrt(uint32_t x);
TESSARO_API uint32_t isqrt1(uint32_t x);
TESSARO_API uint32_t isqrt2(uint32_t x);
TESSARO_API uint32_t isqrt3(uint32_t x);
TESSARO_API uint32_t isqrt4(uint32_t x);
TESSARO_API uint32_t isqrt5(uint32_t x);
TESSARO_API uint32_t isqrt7(uint32_t x);

// --- Matrices. They live as images do, and their elements wrap around at 32 bits.

TESSARO_API matrix_s* matrix_init(void);
TESSARO_API int matrix_create(matrix_s* matrix, int width, int height);
// Unlike image_free, leaves the size 0 x 0.
TESSARO_API int matrix_free(matrix_s* matrix);
TESSARO_API int matrix_kill(matrix_s* matrix);

// The element, or -1 for a position outside the matrix.
TESSARO_API int matrix_get(const matrix_s* matrix, int x, int y);
TESSARO_API int matrix_set(matrix_s* matrix, int x, int y, int value);
TESSARO_API int matrix_make_0(matrix_s* matrix);

// Without elements these give 0, INT32_MIN and INT32_MAX.
TESSARO_API int matrix_sum(const matrix_s* matrix);
TESSARO_API int matrix_max(const matrix_s* matrix);
TESSARO_API int matrix_min(const matrix_s* matrix);

TESSARO_API int matrix_add_const(matrix_s* matrix, int constant);
// Multiplies every element by scale / 256.
TESSARO_API int matrix_scale(matrix_s* matrix, int scale);
// The product must have its size already and be neither of the factors.
TESSARO_API int matrix_mul(matrix_s* product, const matrix_s* left, const matrix_s* right);
TESSARO_API int matrix_mul_el_by_el(matrix_s* product, const matrix_s* left, const matrix_s* right);

// Copies all of the source into the destination, starting at the given row and column there.
TESSARO_API int matrix_insert(matrix_s* destination, const matrix_s* source, int row, int column);
// Fills all of the destination from the source, starting at the given row and column there.
TESSARO_API int matrix_extract(matrix_s* destination, const matrix_s* source, int row, int column);
TESSARO_API int matrix_copy(matrix_s* destination, const matrix_s* source);
// In place. Only a matrix that is not square needs memory, and is left alone without it.
TESSARO_API int matrix_transpose(matrix_s* matrix);

// Fills the matrix with the luminance of the pixels from (x0, y0) on; 0 outside the image.
TESSARO_API int matrix_crop_image_y(matrix_s* matrix, const image_s* image, int x0, int y0);
// Applies fft16 to every row of a matrix that is 16 wide.
TESSARO_API int matrix_dft_hor(matrix_s* matrix);
TESSARO_API int matrix_print(FILE* file, const matrix_s* matrix);

// The earth mover's distance between two histograms, each a matrix of one row, after the lighter
// is scaled to the heavier. kQelNotComparable when one has no mass or a negative bin, else -1 or
// a distance below that value.
TESSARO_API int matrix_emd(const matrix_s* a, const matrix_s* b);

// Replaces x[0..8] by the magnitudes of the frequencies 0..8 of the sixteen samples x[0..15].
TESSARO_API void fft16(int* x);

TESSARO_END_C
