#pragma once

#include <cstdio>
#include <string>

#include "composition/saliency/MIPlane.h"
#include "composition/saliency/ParamVA.h"

namespace tessaro {

// The model's settings with those of the program around it, and their text file
// (docs/saliency-parameters.md).
struct ParamIO : ParamVA {
  void vOutputParam(FILE* file) const;

  // Takes over the settings that a seekable file gives; the others keep their values. A malformed
  // line is reported on standard error and skipped. Returns what iPrmCheck returns.
  int iInputParam(FILE* file);

  // Makes outputPath of OutputDir and OutputPrefix.
  void vPrmAssemble();

  std::string InputFile;
  std::string OutputDir;
  std::string OutputPrefix;
  int32_t TestInputImgFormat = kChromaRgb;

 private:
  // One line each way, for a field of type bool, int32_t, float or std::string. The reader tells
  // whether the file gave a value.
  template <typename T>
  static void vOutputOneParam(FILE* file, const char* key, const T& field);
  template <typename T>
  static bool vInputOneParam(FILE* file, const char* key, T& field);
};

// The default settings.
struct ParamMem : ParamIO {
  ParamMem();
};

}  // namespace tessaro
