// Resizing as a chain of steps that each halve or interpolate. The steps hand each other single
// rows, so that the pictures in between never exist whole and the work stays in the cache.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Allocation.h"
#include "imagecore/Bilinear.h"
#include "imagecore/Image.h"

using namespace tessaro;

namespace {

struct Size {
  int width;
  int height;

  bool operator==(const Size&) const = default;
};

// Every size that a picture takes on its way, from `from` to `to`, which differ.
std::vector<Size> planSizes(Size from, Size to) {
  // What must shrink does so before anything grows.
  const Size smallest{std::min(from.width, to.width), std::min(from.height, to.height)};
  std::vector<Size> sizes{from};
  if (smallest != from) {
    const auto half = [](int length) { return length - length / 2; };
    for (Size size = from;
         half(size.width) > smallest.width || half(size.height) > smallest.height;) {
      size = {half(size.width), half(size.height)};
      sizes.push_back(size);
    }
    sizes.push_back(smallest);
  }
  if (smallest != to) sizes.push_back(to);
  return sizes;
}

// Where a pixel of the result lies along one axis of the source: `fraction` of the way from pixel
// `first` to the next.
struct Sample {
  int32_t first;
  int32_t fraction;
};

std::vector<Sample> planSamples(int from, int to) {
  using bilinear::kOne;
  using bilinear::SamplePositions;
  const SamplePositions positions(from, to, SamplePositions::Inset::Least);
  std::vector<Sample> samples(to);
  for (int i = 0; i < to; ++i) {
    const int64_t position = positions[i];
    samples[i] = {static_cast<int32_t>(position / kOne), static_cast<int32_t>(position % kOne)};
  }
  return samples;
}

// A picture that is read one row at a time, from top to bottom.
class RowSource {
 public:
  virtual ~RowSource() = default;

  // The row stays valid while its neighbour is fetched.
  virtual const uint8_t* row(int y) = 0;
};

class StoredRows final : public RowSource {
 public:
  explicit StoredRows(const _nib_Image& image) : image_(image) {}

  const uint8_t* row(int y) override { return rowOf(image_, y); }

 private:
  const _nib_Image& image_;
};

// A step of the chain: it computes a row when that is asked for and keeps the last two.
class ComputedRows : public RowSource {
 public:
  const uint8_t* row(int y) final {
    Slot& slot = slots_[y % 2];
    if (slot.y != y) compute(y, slot.bytes.data());
    slot.y = y;
    return slot.bytes.data();
  }

 protected:
  // A row has this much room after its last pixel, so that every pixel can move as one word.
  static constexpr size_t kSlack = sizeof(uint32_t);

  ComputedRows(std::unique_ptr<RowSource> source, size_t rowLength) : source_(std::move(source)) {
    for (Slot& slot : slots_) slot.bytes.resize(rowLength + kSlack);
  }

  const uint8_t* sourceRow(int y) { return source_->row(y); }

 private:
  struct Slot {
    int y = -1;
    std::vector<uint8_t> bytes;
  };

  virtual void compute(int y, uint8_t* out) = 0;

  std::unique_ptr<RowSource> source_;
  std::array<Slot, 2> slots_;
};

// The truncated mean of each block of 2 x 2 pixels.
template <size_t kPixelSize>
class HalvedRows final : public ComputedRows {
 public:
  HalvedRows(std::unique_ptr<RowSource> source, Size to)
      : ComputedRows(std::move(source), to.width * kPixelSize),
        width_(to.width),
        means_(2 * width_ * kPixelSize) {}

 private:
  // Averaging the block that starts at every pixel and then dropping every other one is twice the
  // arithmetic, but it runs on whole vectors, which three-byte pixels otherwise prevent.
  void compute(int y, uint8_t* out) override {
    const uint8_t* top = sourceRow(2 * y);
    const uint8_t* bottom = sourceRow(2 * y + 1);
    uint8_t* means = means_.data();
    const size_t width = width_;
    for (size_t i = 0; i < (2 * width - 1) * kPixelSize; ++i) {
      means[i] = (top[i] + top[i + kPixelSize] + bottom[i] + bottom[i + kPixelSize]) >> 2;
    }
    constexpr size_t kMoved = kPixelSize == 1 ? 1 : sizeof(uint32_t);
#pragma GCC unroll 8
    for (size_t x = 0; x < width; ++x) {
      std::memcpy(out + x * kPixelSize, means + 2 * x * kPixelSize, kMoved);
    }
  }

  size_t width_;
  std::vector<uint8_t> means_;
};

template <size_t kPixelSize>
class InterpolatedRows final : public ComputedRows {
 public:
  InterpolatedRows(std::unique_ptr<RowSource> source, Size from, Size to)
      : ComputedRows(std::move(source), to.width * kPixelSize),
        from_(from),
        columns_(planSamples(from.width, to.width)),
        rows_(planSamples(from.height, to.height)),
        // The pixel after the last has no weight; it stands in when the source is one pixel wide.
        blended_((static_cast<size_t>(from.width) + 1) * kPixelSize) {}

 private:
  void compute(int y, uint8_t* out) override {
    const Sample row = rows_[y];
    const uint8_t* top = sourceRow(row.first);
    const uint8_t* bottom = sourceRow(std::min(row.first + 1, from_.height - 1));
    int32_t* blended = blended_.data();
    const size_t length = from_.width * kPixelSize;
    const auto down = static_cast<int16_t>(row.fraction);
    for (size_t i = 0; i < length; ++i) blended[i] = bilinear::blend(top[i], bottom[i], down);

    for (const Sample column : columns_) {
      const int32_t* left = blended + column.first * kPixelSize;
      for (size_t c = 0; c < kPixelSize; ++c) {
        *out++ = bilinear::finish(left[c], left[c + kPixelSize], column.fraction);
      }
    }
  }

  Size from_;
  std::vector<Sample> columns_;
  std::vector<Sample> rows_;
  std::vector<int32_t> blended_;
};

template <size_t kPixelSize>
void resize(const _nib_Image& src, _nib_Image& dst) {
  const std::vector<Size> sizes = planSizes({src.width, src.height}, {dst.width, dst.height});
  std::unique_ptr<RowSource> rows = std::make_unique<StoredRows>(src);
  for (size_t i = 1; i < sizes.size(); ++i) {
    const Size from = sizes[i - 1];
    const Size to = sizes[i];
    if (from.width - to.width == to.width && from.height - to.height == to.height) {
      rows = std::make_unique<HalvedRows<kPixelSize>>(std::move(rows), to);
    } else {
      rows = std::make_unique<InterpolatedRows<kPixelSize>>(std::move(rows), from, to);
    }
  }
  for (int y = 0; y < dst.height; ++y) std::memcpy(rowOf(dst, y), rows->row(y), rowBytes(dst));
}

}  // namespace

_nib_Result BrixResize(const _nib_Image* src, _nib_Image* dst) {
  if (!areDistinctOfOneOrder(src, dst) || !isValidImage(src) || !isValidImage(dst)) {
    return kNibInvalidArgument;
  }
  if (src->width == dst->width && src->height == dst->height) return BrixCopy(src, dst);
  return guarded(kNibOutOfMemory, [&] {
    withPixelSize(src->channels, [&](auto size) { resize<size>(*src, *dst); });
    return kNibOk;
  });
}
