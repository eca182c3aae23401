// Image utilities: create, wrap, address, turn, resize and colour-convert a _nib_Image.
//
// The functions keep no state, so calls that write to different images may run side by side. They
// never touch the bytes between the end of a row and the start of the next.
//
// An image has a width and a height of at least 1, one of the nine pixel orders, a pitch no shorter
// than a row (negative when the rows are stored bottom up), and less than 2 GiB of pixels. Anything
// else gives null or kNibInvalidArgument.
#pragma once

#include "tessaro/Nib.h"

// Each of these returns a new image, to be released with BrixDispose, or null when an argument is
// unusable or memory runs out. Without a fill, every byte is 0.
TESSARO_API _nib_Image* BrixCreate(int width, int height, _nib_PixelOrder order,
                                   const nib_PackedUchar& fill);
TESSARO_API _nib_Image* BrixCreate(int width, int height, _nib_PixelOrder order);
// Wraps the pixels, which stay the caller's and must outlive the image.
TESSARO_API _nib_Image* BrixCreateAttatchData(uint8_t* pixels, int width, int height, int pitch,
                                              _nib_PixelOrder order);
// Copies the pixels.
TESSARO_API _nib_Image* BrixCreateFromData(const uint8_t* pixels, int width, int height, int pitch,
                                           _nib_PixelOrder order);
TESSARO_API _nib_Image* BrixCreateClone(const _nib_Image* image);
// Copies a rectangle, which must lie inside the image.
TESSARO_API _nib_Image* BrixCreateCrop(const _nib_Image* image, nib_Rect rect);

// Points a wrapping image at other pixels. kNibInvalidArgument for an image that owns its pixels.
TESSARO_API _nib_Result BrixReplaceAttatchedData(_nib_Image* image, uint8_t* pixels, int width,
                                                 int height, int pitch, _nib_PixelOrder order);

// Frees the record and the pixels that it owns and sets *image to null. Either pointer may be null.
TESSARO_API void BrixDispose(_nib_Image** image);

// Sets every pixel to the fill, or every byte to 0.
TESSARO_API _nib_Result BrixClear(_nib_Image* image, nib_PackedUchar fill);
TESSARO_API _nib_Result BrixClear(_nib_Image* image);

// These test nothing: the pixel must be one of the image's.
TESSARO_API uint8_t* BrixGetPointer(_nib_Image* image, int x, int y);
TESSARO_API const uint8_t* BrixGetConstPointer(const _nib_Image* image, int x, int y);
TESSARO_API nib_PackedUchar BrixGetPixel(const _nib_Image* image, int x, int y);
TESSARO_API nib_PackedUchar BrixGetPixel(const _nib_Image* image, const uint8_t* pixel);

// These do nothing for a pixel outside the image.
TESSARO_API void BrixSetPixel(_nib_Image* image, int x, int y, nib_PackedUchar value);
TESSARO_API void BrixSetPixel(_nib_Image* image, uint8_t* pixel, nib_PackedUchar value);

// Where each channel lies inside a pixel. Alpha is -1 for RGB and BGR; an order that has no red,
// green and blue gives 0 for all four.
TESSARO_API void BrixGetRgbOffset(_nib_PixelOrder order, int& red, int& green, int& blue,
                                  int& alpha);

// These take two images of one order that share no pixels, of equal size or, for the quarter turns,
// of swapped size. They return kNibOk or kNibInvalidArgument.
TESSARO_API _nib_Result BrixCopy(const _nib_Image* src, _nib_Image* dst);
TESSARO_API _nib_Result BrixFlip(const _nib_Image* src, _nib_Image* dst);  // top to bottom
TESSARO_API _nib_Result BrixFlop(const _nib_Image* src, _nib_Image* dst);  // left to right
TESSARO_API _nib_Result BrixRotate180(const _nib_Image* src, _nib_Image* dst);
TESSARO_API _nib_Result BrixRotateLeft(const _nib_Image* src, _nib_Image* dst);
TESSARO_API _nib_Result BrixRotateRight(const _nib_Image* src, _nib_Image* dst);

// Turns `src` clockwise by `angle` radians about its centre, onto the centre of `dst`, which has
// the same order and any size. Pixels of `dst` that the turned picture does not cover stay as they
// are. Returns kNibOk or kNibInvalidArgument.
TESSARO_API _nib_Result BrixRotate(const _nib_Image* src, _nib_Image* dst, float angle);

// Replaces *image by its upright copy and disposes of the old one; orientation 1 changes nothing.
// On failure *image stays: kNibUnsupported for an orientation outside 1..8, kNibInvalidArgument or
// kNibOutOfMemory.
TESSARO_API _nib_Result BrixAdjustToExifOrientation(_nib_Image** image, int orientation);

// Resamples `src` to the size of `dst`, which has the same order: by halving while it is more than
// twice as large, then bilinearly. Returns kNibOk, kNibInvalidArgument or kNibOutOfMemory.
TESSARO_API _nib_Result BrixResize(const _nib_Image* src, _nib_Image* dst);

// Converts `src` to the order of `dst`, which has the same size. Alpha is 255 where `src` has none.
// Lab converts only to and from the RGB orders (else kNibNotImplemented). An unknown order gives
// kNibUnsupported in `src` and kNibInvalidArgument in `dst`.
TESSARO_API _nib_Result BrixConvertColorSpace(const _nib_Image* src, _nib_Image* dst);
