// Images as binary PPM files.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/Allocation.h"
#include "base/File.h"
#include "imagecore/Image.h"
#include "tessaro/jni/BrixFile.h"

using namespace tessaro;

namespace {

constexpr PixelLayout kFileLayout = kPixelLayouts[kNibRgb];
constexpr size_t kMaxLineLength = 255;
// No real header comes near this. It bounds the work on a file that never ends a line, such as a
// device, or whose comments or blanks never end.
constexpr size_t kMaxHeaderBytes = size_t{1} << 20;

// The lines of a header, of which it reads at most kMaxHeaderBytes.
class HeaderLines {
 public:
  explicit HeaderLines(FILE* file) : file_(file) {}

  // The beginning of the next line, empty at the end of the file; nothing once the header is
  // longer than any real one.
  std::optional<std::string> next() {
    std::string line;
    while (unread_ > 0) {
      const int c = std::getc(file_);
      if (c == EOF) return line;
      --unread_;
      if (c == '\n') return line;
      if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(c));
    }
    return std::nullopt;
  }

  // The next line other than a comment.
  std::optional<std::string> nextContent() {
    std::optional<std::string> line = next();
    while (line && line->starts_with('#')) line = next();
    return line;
  }

 private:
  FILE* file_;
  size_t unread_ = kMaxHeaderBytes;
};

// The numbers that the next line other than a comment begins with.
template <size_t kCount>
std::optional<std::array<int32_t, kCount>> readNumbers(HeaderLines& lines) {
  std::optional<std::string> line = lines.nextContent();
  if (!line) return std::nullopt;

  std::array<int32_t, kCount> numbers{};
  char* text = line->data();
  for (int32_t& number : numbers) {
    const char* start = text;
    const long long value = std::strtoll(start, &text, 10);
    if (text == start || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    number = static_cast<int32_t>(value);
  }
  return numbers;
}

// Takes memory only as the bytes arrive, since the count is the file's own claim.
std::optional<std::vector<uint8_t>> readBytes(FILE* file, size_t count) {
  constexpr size_t kFirstPiece = 1 << 16;
  std::vector<uint8_t> bytes;
  while (bytes.size() < count) {
    const size_t done = bytes.size();
    const size_t piece = std::min(count - done, std::max(done, kFirstPiece));
    bytes.resize(done + piece);
    if (std::fread(&bytes[done], 1, piece, file) != piece) return std::nullopt;
  }
  return bytes;
}

_nib_Image* readPpm(FILE* file) {
  HeaderLines lines(file);
  const std::optional<std::string> magic = lines.next();
  if (!magic || !magic->starts_with("P6")) return nullptr;
  const auto size = readNumbers<2>(lines);
  if (!size) return nullptr;
  // Above 255 every sample takes two bytes. Read one byte a sample, such a file would give a
  // garbled picture from the first half of its pixels, so it gives none.
  const auto maxSample = readNumbers<1>(lines);
  if (!maxSample || maxSample->front() > UINT8_MAX) return nullptr;

  const auto [width, height] = *size;
  const auto image =
      describeImage(nullptr, width, height, int64_t{width} * kFileLayout.bytes, kNibRgb);
  if (!image) return nullptr;
  const auto pixels = readBytes(file, rowBytes(*image) * height);
  return pixels ? BrixCreateFromData(pixels->data(), width, height, image->pitch, kNibRgb)
                : nullptr;
}

_nib_Result writePpm(const char* path, const _nib_Image& image) {
  const bool asIfRgb = image.order == kNibYCbCr || image.order == kNibLab;
  const PixelLayout layout = asIfRgb ? kFileLayout : kPixelLayouts[image.order];
  std::vector<std::array<uint8_t, kFileLayout.bytes>> row(image.width);

  const FileOutcome outcome = writeFile(path, "wb", [&](FILE* file) {
    fprintf_s(file, "P6\n%d %d\n255\n", image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* pixel = pixelOf(image, x, y);
        row[x] = {pixel[layout.red], pixel[layout.green], pixel[layout.blue]};
      }
      std::fwrite(row.data(), kFileLayout.bytes, row.size(), file);
    }
  });
  return outcome == FileOutcome::Written ? kNibOk : kNibFailed;
}

}  // namespace

_nib_Image* BrixCreateFromPpm(const char* path) {
  const File file = openFile(path, "rb");
  return file ? guarded(nullptr, [&] { return readPpm(file.get()); }) : nullptr;
}

_nib_Image* BrixCreateFromFile(const char* path) { return BrixCreateFromPpm(path); }

_nib_Result BrixSaveToPpm(const char* path, const _nib_Image* image) {
  if (!isValidImage(image)) return kNibInvalidArgument;
  return guarded(kNibOutOfMemory, [&] { return writePpm(path, *image); });
}

_nib_Result BrixSaveToFile(const char* /*path*/, const _nib_Image* /*image*/) {
  return kNibNotImplemented;
}
