// From a stored event to its fields.
#pragma once

#include "tessaro/Ruto.h"

namespace tessaro::music {

// Not yet truncated. The rate is above 0.
inline double toMilliseconds(double samples, uint32_t samplingRate) {
  return samples / (samplingRate / 1000.0);
}

// kRutoInvalidArgument for a rate of 0, with nothing filled. kRutoFailed for an unknown category or
// marker subtype, with all filled that is known.
RUTOStatus decodeEvent(const RUTORawEvent& raw, uint32_t samplingRate, RUTOEvent& event);

// The three bytes of a lyrics event of either category.
RUTOLyricsData lyricsOf(const RUTORawEvent& raw);

// Convert a decoded chord of either category in place.
void toNumberForm(RUTOEvent& chord);
void toMaskForm(RUTOEvent& chord);

}  // namespace tessaro::music
