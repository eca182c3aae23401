// Images as text.
#include "base/CheckedShims.h"
#include "imagecore/Image.h"
#include "tessaro/jni/BrixFile.h"

using namespace tessaro;

int BrixDumpHeader(FILE* stream, const _nib_Image* image, const char* name) {
  if (!image || !name) return -1;
  fprintf_s(stream, "nib_Image: %s\n", name);
  fprintf_s(stream, "\t width    %d\n", image->width);
  fprintf_s(stream, "\t height   %d\n", image->height);
  fprintf_s(stream, "\t pitch    %d\n", image->pitch);
  fprintf_s(stream, "\t order    %d\n", image->order);
  fprintf_s(stream, "\t channels %d\n", image->channels);
  return fprintf_s(stream, "\t isOwnBuffer %s\n", image->isOwnBuffer != 0 ? "true" : "false");
}

void BrixDumpBuffer(FILE* stream, const _nib_Image* image, const nib_Rect& rect, const char* name) {
  if (!isValidImage(image) || !liesInside(rect, *image) || !name) return;
  const int right = rect.x + rect.width;
  const int bottom = rect.y + rect.height;
  fprintf_s(stream, "nib_Image: %s\n", name);
  fprintf_s(stream, "\t (%d, %d) - (%d, %d)\n", rect.x, rect.y, right, bottom);
  for (int y = rect.y; y < bottom; ++y) {
    fprintf_s(stream, "\t ");
    for (int x = rect.x; x < right; ++x) {
      for (int c = 0; c < image->channels; ++c) fprintf_s(stream, "%3d ", pixelOf(*image, x, y)[c]);
      fprintf_s(stream, " ");
    }
    fprintf_s(stream, "\n");
  }
}
