// Findings as values that a test can compare and print.
#pragma once

#include <ostream>

#include "tessaro/Zelka.h"

inline bool operator==(const ZELKAFormatError& a, const ZELKAFormatError& b) {
  return a.code == b.code && a.position == b.position && a.value1 == b.value1 &&
         a.value2 == b.value2;
}

inline void PrintTo(const ZELKAFormatError& finding, std::ostream* out) {
  *out << finding.code << " at " << finding.position << " (" << finding.value1 << ", "
       << finding.value2 << ')';
}
