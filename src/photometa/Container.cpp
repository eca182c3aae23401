#include "tessaro/Vemo.h"

const _VemoVersion* VemoGetVersion() {
  static constexpr _VemoVersion kVersion{1, 4, 7, 3, 0x12102500};
  return &kVersion;
}
