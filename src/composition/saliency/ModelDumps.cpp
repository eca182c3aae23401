// How VisualAttention writes its intermediate pictures.

#include "composition/saliency/VisualAttention.h"

namespace tessaro {
namespace {

// Writes the bare values in the machine's own byte order, without a header, so a reader must know
// type and count. Appending opens with "r+b", which needs an existing file, and the seek moves
// behind its contents. A count of 0 still creates or empties the file when not appending.
template <typename Value>
int writeRaw(const char* path, const Value* values, int count, bool append) {
  const FileOutcome outcome = writeFile(path, append ? "r+b" : "wb", [&](FILE* file) {
    std::fseek(file, 0, SEEK_END);
    if (count > 0) std::fwrite(values, sizeof(Value), count, file);
  });
  return outcome == FileOutcome::Written ? kSaliencyOk : kDumpNotWritten;
}

}  // namespace

int VisualAttention::iDebugDump(const char* path, const float* buf, int n, bool append) {
  return writeRaw(path, buf, n, append);
}

int VisualAttention::iDebugDump(const char* path, const uint8_t* buf, int n, bool append) {
  return writeRaw(path, buf, n, append);
}

int VisualAttention::dumpPpm(const MIPlane& picture, const char* format) const {
  // An empty picture is no error: setup passes both colour forms, and one of them may not have
  // been made.
  if (!dumping() || picture.empty()) return kSaliencyOk;
  return picture.iSavePPM(dumpName(format, params_->outputPath).c_str());
}

int VisualAttention::dumpPlane(const ImagePlane& plane, const char* format) const {
  return dumping() ? plane.iSavePGM(dumpName(format, params_->outputPath).c_str()) : kSaliencyOk;
}

int VisualAttention::dumpFloats(std::span<const float> values, const char* format,
                                int number) const {
  if (!dumping()) return kSaliencyOk;
  return iDebugDump(dumpName(format, params_->outputPath, number).c_str(), values.data(),
                    static_cast<int>(values.size()), false);
}

}  // namespace tessaro
