// A stopwatch of processor time for measuring a stretch of the engine by hand.
#pragma once

#include <ctime>

namespace tessaro {

struct _dax_time_study_t {
  std::clock_t start;
  std::clock_t stop;
};

void dax_time_study_start(_dax_time_study_t& t);
void dax_time_study_stop(_dax_time_study_t& t);

// Writes the label and the milliseconds from start to stop to standard output.
void dax_time_study_print(_dax_time_study_t& t, const char* label);

}  // namespace tessaro
