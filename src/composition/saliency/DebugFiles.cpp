#include "composition/saliency/DebugFiles.h"

namespace tessaro {
namespace {

constexpr int kMaxSampleValue = 255;

int savePacked(void (*writeHeader)(FILE*, int, int), size_t pixelSize, const uint8_t* pixels,
               int width, int height, const char* path) {
  if (!pixels || width < 0 || height < 0) return EOF;
  const FileOutcome outcome = writeFile(path, "wb", [&](FILE* file) {
    writeHeader(file, width, height);
    std::fwrite(pixels, pixelSize * width, height, file);
  });
  if (outcome == FileOutcome::NotOpened) fprintf_s(stderr, "fopen_s() failed\n");
  return outcome == FileOutcome::Written ? 0 : EOF;
}

}  // namespace

void writePgmHeader(FILE* file, int width, int height) {
  fprintf_s(file, "P5\n%d %d\n%d\n", width, height, kMaxSampleValue);
}

void writePpmHeader(FILE* file, int width, int height) {
  fprintf_s(file, "P6\n%d %d\n%d\n", width, height, kMaxSampleValue);
}

int save_pgm(const uint8_t* buf, int w, int h, const char* path) {
  return savePacked(writePgmHeader, 1, buf, w, h, path);
}

int save_ppm(const uint8_t* buf, int w, int h, const char* path) {
  return savePacked(writePpmHeader, 3, buf, w, h, path);
}

}  // namespace tessaro
