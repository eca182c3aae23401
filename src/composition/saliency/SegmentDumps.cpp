// What CMapSegmentIndex prints and writes on request.

#include <span>

#include "composition/saliency/CMapSegmentIndex.h"
#include "composition/saliency/ImagePlane.h"

namespace tessaro {
namespace {

// Samples are cut to 8 bits, so a value of 260 is written as 4. A failed allocation passes on the
// plane's own status, while a failed save becomes kDumpNotWritten.
template <typename SampleAt>
int savePicture(const MapSize& size, const std::string& path, SampleAt sampleAt) {
  ImagePlane picture;
  if (const int status = picture.iInit(size.width, size.height)) return status;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) picture.row(y)[x] = static_cast<uint8_t>(sampleAt(x, y));
  }
  return picture.iSavePGM(path.c_str()) == kSaliencyOk ? kSaliencyOk : kDumpNotWritten;
}

int saveForeground(const CMapLabeling& labeling, const MapSize& size, const std::string& path) {
  return savePicture(size, path,
                     [&](int x, int y) { return labeling.isForeground(x, y) ? UINT8_MAX : 0; });
}

int saveLabels(const CMapLabeling& labeling, const MapSize& size, const std::string& path) {
  return savePicture(size, path, [&](int x, int y) { return labeling.labelAt(x, y); });
}

}  // namespace

// The console output and the files have separate switches, and both walk the same tables. The
// tables only view the vectors of histogram_, so nothing is copied. The first file that cannot be
// written ends the dump, and later tables get none.
int CMapSegmentIndex::reportHistogram() const {
  const struct {
    const char* title;
    const char* fileName;
    std::span<const int32_t> values;
  } tables[] = {
      {"Histogram", "%s_segidx_hist.csv", histogram_.counts},
      {"HistInvCumSum", "%s_segidx_histinvcumsum.csv", histogram_.samplesFromTop},
      {"HistBinInvCumSum", "%s_segidx_histbininvcumsum.csv", histogram_.usedBinsFromTop},
  };
  if (params_->OutputDebugInfo) {
    for (const auto& table : tables) {
      printf_s("%s:\n", table.title);
      for (const int32_t value : table.values) printf_s("%d ", value);
      printf_s("\n");
    }
  }
  if (!params_->OutputDebugDump) return kSaliencyOk;
  for (const auto& table : tables) {
    const std::string path = dumpName(table.fileName, params_->outputPath);
    const FileOutcome outcome = writeFile(path.c_str(), "wb", [&](FILE* file) {
      fprintf_s(file, "%s,\n", table.title);
      // Each value is followed by a comma, the last one too, so a reader of the file sees an extra
      // blank field at the end.
      for (const int32_t value : table.values) fprintf_s(file, "%d, ", value);
      fprintf_s(file, "\n");
    });
    if (outcome != FileOutcome::Written) return kDumpNotWritten;
  }
  return kSaliencyOk;
}

// The name carries the thresholds, so that results for different ones can lie side by side. A
// given threshold is a single number, as in "_segidx_mode0_th90.pgm"; other modes show both, as in
// "_th90_60".
std::string CMapSegmentIndex::thresholdDumpName(const char* ending) const {
  const int mode = params_->SalRectThreshMode;
  if (mode == kThresholdGiven) {
    return dumpName("%s_segidx_mode0_th%d%s", params_->outputPath, threshold1_, ending);
  }
  return dumpName("%s_segidx_mode%d_th%d_%d%s", params_->outputPath, mode, threshold1_, threshold2_,
                  ending);
}

// Writes the foreground, a table of settings and segments, and the labels, and stops at the first
// failure. OutputDebugDump is not looked at here, so the decision to dump lies with the caller.
int CMapSegmentIndex::DebugDump() const {
  if (const int status = saveForeground(global_, size_, thresholdDumpName(".pgm"))) return status;
  const FileOutcome outcome = writeFile(thresholdDumpName(".csv").c_str(), "wb", [&](FILE* file) {
    const ParamVA& p = *params_;
    fprintf_s(file,
              "Threshold1,Threshold2,SortMode,AdjacentMode,MinArea,AvgFilterStep,PosSpecifyFlag,"
              "XPos,YPos\n");
    // The values must stay in the order of the heading above, since nothing else ties a number to
    // its column.
    fprintf_s(file, "%d,%d,%d,%d,%d,%d,%d,%d,%d\n", threshold1_, threshold2_, p.SalRectSortMode,
              p.SalRectAdjacentMode, p.SalRectMinArea, p.SalRectAvgFilterStep,
              p.SalRectPosSpecifyFlag, p.SalRectXPos, p.SalRectYPos);
    fprintf_s(file, "MaxValue,MinValue,MaxXPos,MinXPos,MaxYPos,MinYPos,Size,SumOfValue\n");
    for (const tagSIProperty& segment : segments_) {
      fprintf_s(file, "%d,%d,%d,%d,%d,%d,%u,%u\n", segment.maxValue, segment.minValue, segment.maxX,
                segment.minX, segment.maxY, segment.minY, segment.size, segment.sum);
    }
  });
  if (outcome != FileOutcome::Written) return kDumpNotWritten;
  // Unlike the two names before it, this one has no thresholds in it, so it is the same for every
  // threshold.
  return saveLabels(global_, size_, dumpName("%s_LabeledBuffer.pgm", params_->outputPath));
}

// The counterpart for local_, with the same thresholds in the first name. It writes no table, as
// the segments are listed by DebugDump.
int CMapSegmentIndex::DebugDumpLocal() const {
  if (const int status = saveForeground(local_, size_, thresholdDumpName("_local.pgm"))) {
    return status;
  }
  return saveLabels(local_, size_, dumpName("%s_LabeledBuffer_local.pgm", params_->outputPath));
}

}  // namespace tessaro
