#include "composition/saliency/ImagePlane.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "base/ColorMath.h"
#include "base/Nullable.h"

namespace tessaro {
namespace {

constexpr int64_t kRowAlignment = 16;

template <typename Sample>
constexpr Sample kBlankChroma = std::is_same_v<Sample, uint8_t> ? kNeutralChroma : 0;

}  // namespace

template <typename Sample>
int BasicImagePlane<Sample>::iInit(int w, int h) {
  return allocate(w, h, (w + kRowAlignment - 1) / kRowAlignment * kRowAlignment);
}

template <typename Sample>
int BasicImagePlane<Sample>::allocate(int w, int h, int64_t pitch) {
  constexpr int64_t kMaxSamples = PTRDIFF_MAX / sizeof(Sample);
  if (w < 1 || h < 1 || !empty() || pitch > INT32_MAX || pitch * h > kMaxSamples) {
    return kPlaneInitFailed;
  }
  storage_.reset(new (std::nothrow) Sample[static_cast<size_t>(pitch * h)]());
  if (!storage_) return kPlaneInitFailed;
  layout_ = {storage_.get(), storage_.get(), 0, static_cast<int>(pitch), h, w, h};
  return kSaliencyOk;
}

template <typename Sample>
int BasicImagePlane<Sample>::iInit(int w, int h, Sample* buf, int pitch, int rows, int offX,
                                   int offY) {
  if (!buf || std::min({w, h, pitch, rows}) < 1 || offX < 0 || offY < 0 || w > pitch - offX ||
      h > rows - offY) {
    return kPlaneInitFailed;
  }
  layout_ = {buf, buf, offX + ptrdiff_t{pitch} * offY, pitch, rows - offY, w, h};
  return kSaliencyOk;
}

template <typename Sample>
int BasicImagePlane<Sample>::iInit(int w, int h, const BasicImagePlane* src, int offX, int offY) {
  return view(w, h, src, offX, offY, nullptr);
}

template <typename Sample>
int BasicImagePlane<Sample>::iInit(int w, int h, BasicImagePlane* src, int offX, int offY) {
  return view(w, h, src, offX, offY, src ? src->pGetBufferPtr() : nullptr);
}

template <typename Sample>
int BasicImagePlane<Sample>::view(int w, int h, const BasicImagePlane* src, int offX, int offY,
                                  Sample* writeBase) {
  if (!src || w < 1 || h < 1 || !src->contains(offX, offY, w, h)) return kPlaneInitFailed;
  layout_ = {.writeBase = writeBase,
             .readBase = src->layout_.readBase,
             .origin = src->offsetOf(offX, offY),
             .pitch = src->pitch(),
             .rowCapacity = src->height() - offY,
             .width = w,
             .height = h};
  return kSaliencyOk;
}

template <typename Sample>
bool BasicImagePlane<Sample>::contains(int x, int y, int w, int h) const {
  return !empty() && std::min({x, y, w, h}) >= 0 && w <= width() - x && h <= height() - y;
}

template <typename Sample>
bool BasicImagePlane<Sample>::canResize(int w, int h) const {
  return w >= 1 && h >= 1 && h <= layout_.rowCapacity && w <= pitch() - layout_.origin % pitch();
}

template <typename Sample>
int BasicImagePlane<Sample>::iResetPicSize(int w, int h) {
  if (!canResize(w, h)) return kPlaneResetFailed;
  layout_.width = w;
  layout_.height = h;
  return kSaliencyOk;
}

template <typename Sample>
int BasicImagePlane<Sample>::iResetPxlVal(int value) {
  if (value < 0 || value > UINT8_MAX || !writable()) return kPlaneResetFailed;
  for (int y = 0; y < height(); ++y) std::fill_n(row(y), width(), static_cast<Sample>(value));
  return kSaliencyOk;
}

template <typename Sample>
int BasicImagePlane<Sample>::iCopyPixel(const BasicImagePlane* src, int sx, int sy, int dx, int dy,
                                        int w, int h) {
  if (!src || !writable() || !src->contains(sx, sy, w, h) || !contains(dx, dy, w, h)) {
    return kPlaneCopyFailed;
  }
  for (int y = 0; y < h; ++y) {
    std::memmove(row(dy + y) + dx, src->row(sy + y) + sx, w * sizeof(Sample));
  }
  return kSaliencyOk;
}

template <typename Sample>
int BasicImagePlane<Sample>::iCopyPixel(const BasicImagePlane* src, int x, int y) {
  if (!src || x < -width() || y < -height()) return kPlaneCopyFailed;
  const int sx = std::max(x, 0);
  const int sy = std::max(y, 0);
  const int dx = sx - x;
  const int dy = sy - y;
  return iCopyPixel(src, sx, sy, dx, dy, std::min(src->width() - sx, width() - dx),
                    std::min(src->height() - sy, height() - dy));
}

template <typename Sample>
int BasicImagePlane<Sample>::iPadding(int padX, int padY, int innerW, int innerH) {
  if (!writable() || innerW < 1 || innerH < 1 || !contains(padX, padY, innerW, innerH) ||
      !contains(padX + innerW, padY + innerH, padX, padY)) {
    return kPlanePaddingFailed;
  }
  const int lastRow = padY + innerH - 1;
  for (int y = padY; y <= lastRow; ++y) {
    Sample* inner = row(y) + padX;
    std::fill_n(row(y), padX, inner[0]);
    std::fill_n(inner + innerW, padX, inner[innerW - 1]);
  }
  const int paddedWidth = innerW + 2 * padX;
  for (int y = 0; y < padY; ++y) {
    std::copy_n(row(padY), paddedWidth, row(y));
    std::copy_n(row(lastRow), paddedWidth, row(lastRow + 1 + y));
  }
  return kSaliencyOk;
}

template <typename Sample>
void BasicImagePlane<Sample>::writeRows(FILE* file) const {
  for (int y = 0; y < height(); ++y) std::fwrite(row(y), sizeof(Sample), width(), file);
}

template <typename Sample>
int BasicImagePlane<Sample>::iDebugDump(const char* path, bool keep) const {
  const FileOutcome outcome = writeFile(path, keep ? "r+b" : "wb", [this](FILE* file) {
    writeRows(file);
    const int64_t chromaRows = int64_t{height()} / 2 * 2 + height();
    for (int64_t left = chromaRows * (width() / 2); left > 0; --left) {
      std::fwrite(&kBlankChroma<Sample>, sizeof(Sample), 1, file);
    }
  });
  return outcome == FileOutcome::Written ? kSaliencyOk : kPlaneNotSaved;
}

template <>
int ImagePlane::iSavePGM(const char* path) const {
  if (empty()) return kPlaneNotSaved;
  const auto write = [this](FILE* file) {
    writePgmHeader(file, width(), height());
    writeRows(file);
  };
  return reportSave(writeFile(path, "wb", write), path);
}

int reportSave(FileOutcome outcome, const char* path) {
  if (outcome == FileOutcome::NotOpened) fprintf_s(stderr, "%s can not open\n", orEmpty(path));
  return outcome == FileOutcome::Written ? kSaliencyOk : kPlaneNotSaved;
}

template class BasicImagePlane<uint8_t>;
template class BasicImagePlane<float>;

}  // namespace tessaro
