#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "composition/saliency/MIPlane.h"
#include "composition/saliency/ParamVA.h"

namespace tessaro {

// The model's settings with those of the program around it, and their text file
// (docs/saliency-parameters.md).
struct ParamIO : ParamVA {
  // The largest file that is read (docs/saliency-parameters.md). A written one takes 7.3 KiB, and
  // this leaves room for more than a hundred times as many lines.
  static constexpr size_t kMaxFileSize = size_t{1} << 20;

  void vOutputParam(FILE* file) const;

  // Takes over the settings that the file gives from its start; the others keep their values. A
  // malformed line is reported on standard error and skipped. Returns what iPrmCheck returns. No
  // file, or one of more than kMaxFileSize bytes, returns 0 and changes nothing.
  int iInputParam(FILE* file);

  // Makes outputPath of OutputDir and OutputPrefix.
  void vPrmAssemble();

  std::string InputFile;
  std::string OutputDir;
  std::string OutputPrefix;
  int32_t TestInputImgFormat = kChromaRgb;

 private:
  // The first line of each key in a file.
  class KeyLines;

  // One line each way, for a field of type bool, int32_t, float or std::string. The reader tells
  // whether the file gave a value.
  template <typename T>
  static void vOutputOneParam(FILE* file, const char* key, const T& field);
  template <typename T>
  static bool vInputOneParam(const KeyLines& lines, const char* key, T& field);
};

// The default settings.
struct ParamMem : ParamIO {
  ParamMem();
};

}  // namespace tessaro
