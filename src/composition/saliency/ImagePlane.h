#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <utility>

#include "composition/saliency/DebugFiles.h"
#include "composition/saliency/SaliencyStatus.h"

namespace tessaro {

// One rectangular picture of samples. A plane owns its storage, is attached to a buffer of the
// caller's, or is a view of a rectangle of another plane; in the last two cases the storage must
// outlive it. An operation that writes fails on a read-only view.
template <typename Sample>
class BasicImagePlane {
 public:
  BasicImagePlane() = default;
  BasicImagePlane(BasicImagePlane&& other) noexcept { *this = std::move(other); }
  BasicImagePlane& operator=(BasicImagePlane&& other) noexcept {
    storage_ = std::move(other.storage_);
    layout_ = std::exchange(other.layout_, {});
    return *this;
  }

  // Allocates zeroed storage for a plane that is empty. iInit starts each row on a multiple of 16
  // samples; iInitDense leaves no gap between the rows.
  int iInit(int w, int h);
  int iInitDense(int w, int h) { return allocate(w, h, w); }

  // Attaches to the w x h samples at (offX, offY) of a buffer of `rows` rows.
  int iInit(int w, int h, Sample* buf, int pitch, int rows, int offX, int offY);

  // A read-only and a writable view of the w x h samples at (offX, offY) of `src`.
  int iInit(int w, int h, const BasicImagePlane* src, int offX, int offY);
  int iInit(int w, int h, BasicImagePlane* src, int offX, int offY);

  void iReset() { *this = {}; }

  // Changes the picture's size inside the storage that it has.
  int iResetPicSize(int w, int h);
  bool canResize(int w, int h) const;

  // Sets every sample to `value`, which must be 0..255.
  int iResetPxlVal(int value);

  // Copies the w x h samples at (sx, sy) of `src` to (dx, dy).
  int iCopyPixel(const BasicImagePlane* src, int sx, int sy, int dx, int dy, int w, int h);
  // Copies what overlaps when sample (x, y) of `src` lies on this plane's corner.
  int iCopyPixel(const BasicImagePlane* src, int x, int y);

  // Fills the border around the inner area at (padX, padY) with that area's outermost samples.
  int iPadding(int padX, int padY, int innerW, int innerH);

  // Writes the raw samples and neutral chroma after them, so that a YUV viewer shows the file.
  // With `keep` the file must exist and is overwritten from its start rather than truncated.
  int iDebugDump(const char* path, bool keep) const;
  int iSavePGM(const char* path) const;
  void writeRows(FILE* file) const;

  // The start of the storage, which need not be the picture's corner.
  Sample* pGetBufferPtr() { return layout_.writeBase; }
  const Sample* pGetConstBufferPtr() const { return layout_.readBase; }

  bool empty() const { return !layout_.readBase; }
  bool writable() const { return layout_.writeBase; }

  // Each is -1 while the plane is empty.
  int width() const { return layout_.width; }
  int height() const { return layout_.height; }
  int pitch() const { return layout_.pitch; }

  Sample* row(int y) { return layout_.writeBase + offsetOf(0, y); }
  const Sample* row(int y) const { return layout_.readBase + offsetOf(0, y); }

  // The width x height samples from the picture's corner on: the whole of a dense plane.
  std::span<Sample> samples() { return {row(0), sampleCount()}; }
  std::span<const Sample> samples() const { return {row(0), sampleCount()}; }

 private:
  struct Layout {
    Sample* writeBase = nullptr;
    const Sample* readBase = nullptr;
    ptrdiff_t origin = 0;  // from the start of the storage to the picture's corner
    int pitch = -1;
    int rowCapacity = -1;  // rows of storage from the picture's top row down
    int width = -1;
    int height = -1;
  };

  int allocate(int w, int h, int64_t pitch);
  int view(int w, int h, const BasicImagePlane* src, int offX, int offY, Sample* writeBase);
  bool contains(int x, int y, int w, int h) const;

  ptrdiff_t offsetOf(int x, int y) const { return layout_.origin + x + ptrdiff_t{pitch()} * y; }
  size_t sampleCount() const { return empty() ? 0 : static_cast<size_t>(width()) * height(); }

  std::unique_ptr<Sample[]> storage_;
  Layout layout_;
};

using ImagePlane = BasicImagePlane<uint8_t>;
using ImagePlaneFloat = BasicImagePlane<float>;

template <>
int ImagePlane::iSavePGM(const char* path) const;
template <>
int ImagePlaneFloat::iSavePGM(const char* path) const = delete;

template <typename A, typename B>
bool sameSize(const BasicImagePlane<A>& a, const BasicImagePlane<B>& b) {
  return a.width() == b.width() && a.height() == b.height();
}

// The status of a PGM or PPM save, with its message when the file did not open.
int reportSave(FileOutcome outcome, const char* path);

}  // namespace tessaro
