#include "engine/common/TimeStudy.h"

#include <cstdint>
#include <cstdio>

#include "base/DecimalText.h"

namespace tessaro {

void dax_time_study_start(_dax_time_study_t& t) { t.start = std::clock(); }

void dax_time_study_stop(_dax_time_study_t& t) { t.stop = std::clock(); }

void dax_time_study_print(_dax_time_study_t& t, const char* label) {
  // Subtracting unsigned gives the right span also when a 32-bit clock has wrapped in between.
  const auto ticks =
      static_cast<int32_t>(static_cast<uint32_t>(t.stop) - static_cast<uint32_t>(t.start));

  constexpr int kDecimals = 3;
  const DecimalText milliseconds(ticks * 1000.0 / CLOCKS_PER_SEC, kDecimals);
  std::printf("[DAX_TIME_STUDY] %s : %sms\n", label, milliseconds.c_str());
}

}  // namespace tessaro
