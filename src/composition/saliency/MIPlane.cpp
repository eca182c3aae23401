#include "composition/saliency/MIPlane.h"

#include <algorithm>
#include <vector>

namespace tessaro {
namespace {

// How many of the picture's columns and rows one sample of a plane covers.
struct Divisors {
  int x;
  int y;
};

constexpr Divisors kChromaDivisors[] = {{2, 2}, {2, 1}, {1, 1}, {4, 1}, {1, 1}};

// Whether `format` is one and (x, y) falls on a corner of its chroma samples.
bool isAligned(int format, int x, int y) {
  if (format < kChroma420 || format > kChromaRgb) return false;
  return x % kChromaDivisors[format].x == 0 && y % kChromaDivisors[format].y == 0;
}

// Calls step(plane number, its divisors) for the three planes, up to the first failure.
template <typename Step>
int forEachPlane(int format, Step step) {
  for (int i = 0; i < MIPlane::kPlaneCount; ++i) {
    if (const int status = step(i, i == 0 ? Divisors{1, 1} : kChromaDivisors[format])) {
      return status;
    }
  }
  return kSaliencyOk;
}

bool canView(const MIPlane* src, int w, int h, int offX, int offY) {
  return src && isAligned(src->iGetCrmFormat(), w, h) &&
         isAligned(src->iGetCrmFormat(), offX, offY);
}

}  // namespace

template <typename InitPlane>
int MIPlane::build(int format, InitPlane initPlane) {
  Planes planes;
  const int status =
      forEachPlane(format, [&](int i, Divisors by) { return initPlane(planes[i], i, by); });
  if (status != kSaliencyOk) return status;
  planes_ = std::move(planes);
  format_ = format;
  return kSaliencyOk;
}

int MIPlane::iInit(int w, int h, int format) {
  if (w < 1 || h < 1 || !isAligned(format, w, h) || !empty()) return kPictureInitFailed;
  return build(
      format, [&](ImagePlane& plane, int, Divisors by) { return plane.iInit(w / by.x, h / by.y); });
}

int MIPlane::iInit(int w, int h, int format,                                    //
                   uint8_t* buf0, int pitch0, int rows0, int offX0, int offY0,  //
                   uint8_t* buf1, int pitch1, int rows1, int offX1, int offY1,  //
                   uint8_t* buf2, int pitch2, int rows2, int offX2, int offY2) {
  if (!isAligned(format, w, h)) return kPictureInitFailed;
  const struct {
    uint8_t* data;
    int pitch, rows, offX, offY;
  } buffers[] = {{buf0, pitch0, rows0, offX0, offY0},
                 {buf1, pitch1, rows1, offX1, offY1},
                 {buf2, pitch2, rows2, offX2, offY2}};
  const int status = build(format, [&](ImagePlane& plane, int i, Divisors by) {
    const auto& buffer = buffers[i];
    return plane.iInit(w / by.x, h / by.y, buffer.data, buffer.pitch, buffer.rows, buffer.offX,
                       buffer.offY);
  });
  return status == kSaliencyOk ? kSaliencyOk : kPictureInitFailed;
}

template <typename Source>
int MIPlane::view(int w, int h, Source* src, int offX, int offY) {
  if (!empty() || !canView(src, w, h, offX, offY)) return kPictureInitFailed;
  const int status = build(src->format_, [&](ImagePlane& plane, int i, Divisors by) {
    return plane.iInit(w / by.x, h / by.y, &src->planes_[i], offX / by.x, offY / by.y);
  });
  return status == kSaliencyOk ? kSaliencyOk : kPictureInitFailed;
}

int MIPlane::iInit(int w, int h, const MIPlane* src, int offX, int offY) {
  return view(w, h, src, offX, offY);
}

int MIPlane::iInit(int w, int h, MIPlane* src, int offX, int offY) {
  return view(w, h, src, offX, offY);
}

int MIPlane::iReset() {
  *this = {};
  return kSaliencyOk;
}

int MIPlane::iResetPicSize(int w, int h) {
  if (!isAligned(iGetCrmFormat(), w, h)) return kPictureResetFailed;
  const int status = forEachPlane(format_, [&](int i, Divisors by) {
    return planes_[i].canResize(w / by.x, h / by.y) ? kSaliencyOk : kPlaneResetFailed;
  });
  if (status != kSaliencyOk) return status;
  return forEachPlane(
      format_, [&](int i, Divisors by) { return planes_[i].iResetPicSize(w / by.x, h / by.y); });
}

int MIPlane::iResetPxlVal(int val0, int val1, int val2) {
  if (const int status = planes_[0].iResetPxlVal(val0)) return status;
  if (const int status = planes_[1].iResetPxlVal(val1)) return status;
  return planes_[2].iResetPxlVal(val2);
}

int MIPlane::iCopyPixel(const MIPlane* src, int sx, int sy, int dx, int dy, int w, int h) {
  const int format = iGetCrmFormat();
  if (!src || src->iGetCrmFormat() != format || std::min({sx, sy, dx, dy, w, h}) < 0 ||
      !isAligned(format, sx, sy) || !isAligned(format, dx, dy) || !isAligned(format, w, h)) {
    return kPictureCopyFailed;
  }
  return forEachPlane(format, [&](int i, Divisors by) {
    return planes_[i].iCopyPixel(&src->planes_[i], sx / by.x, sy / by.y, dx / by.x, dy / by.y,
                                 w / by.x, h / by.y);
  });
}

int MIPlane::iCopyPixel(const MIPlane* src, int x, int y) {
  if (!src || empty() || src->iGetCrmFormat() != format_) return kPictureCopyFailed;
  return forEachPlane(format_, [&](int i, Divisors by) {
    return planes_[i].iCopyPixel(&src->planes_[i], x / by.x, y / by.y);
  });
}

int MIPlane::iCopyPixel(const uint8_t* rgb, int w, int h) {
  if (!rgb || iGetCrmFormat() != kChromaRgb || w > iGetImgWidth() || h > iGetImgHeight() ||
      !planes_[0].writable()) {
    return kPictureCopyFailed;
  }
  for (int y = 0; y < h; ++y) {
    uint8_t* red = planes_[kRedPlane].row(y);
    uint8_t* green = planes_[kGreenPlane].row(y);
    uint8_t* blue = planes_[kBluePlane].row(y);
    for (int x = 0; x < w; ++x) {
      red[x] = *rgb++;
      green[x] = *rgb++;
      blue[x] = *rgb++;
    }
  }
  return kSaliencyOk;
}

int MIPlane::iPadding(int padX, int padY, int innerW, int innerH) {
  if (empty() || innerW + 2 * int64_t{padX} > iGetImgWidth() ||
      innerH + 2 * int64_t{padY} > iGetImgHeight()) {
    return kPicturePaddingFailed;
  }
  return forEachPlane(format_, [&](int i, Divisors by) {
    return planes_[i].iPadding(padX / by.x, padY / by.y, innerW / by.x, innerH / by.y);
  });
}

int MIPlane::iDebugDump(const char* path, bool keep) const {
  const FileOutcome outcome = writeFile(path, keep ? "r+b" : "wb", [this](FILE* file) {
    for (const ImagePlane& plane : planes_) plane.writeRows(file);
  });
  return outcome == FileOutcome::Written ? kSaliencyOk : kPlaneNotSaved;
}

void MIPlane::packRow(int y, uint8_t* packed) const {
  for (int x = 0; x < iGetImgWidth(); ++x) {
    for (const int i : {kRedPlane, kGreenPlane, kBluePlane}) *packed++ = planes_[i].row(y)[x];
  }
}

int MIPlane::iSavePPM(const char* path) const {
  if (iGetCrmFormat() != kChroma444 && iGetCrmFormat() != kChromaRgb) return kPlaneNotSaved;
  std::vector<uint8_t> row(size_t{kPlaneCount} * iGetImgWidth());
  const auto write = [&](FILE* file) {
    writePpmHeader(file, iGetImgWidth(), iGetImgHeight());
    for (int y = 0; y < iGetImgHeight(); ++y) {
      packRow(y, row.data());
      std::fwrite(row.data(), 1, row.size(), file);
    }
  };
  return reportSave(writeFile(path, "wb", write), path);
}

}  // namespace tessaro
