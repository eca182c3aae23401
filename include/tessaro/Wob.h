// The mood-channel classifier.
#pragma once

#include "tessaro/Api.h"

TESSARO_BEGIN_C

// A listening channel: five for the times of day, then eight for moods.
typedef enum tagWobChannelID TESSARO_INT32 {
  kWobChannelNone = -1,  // marks the unused entries of a result array
  kWobChannelMorning = 0,
  kWobChannelDaytime = 1,
  kWobChannelEvening = 2,
  kWobChannelNight = 3,
  kWobChannelMidnight = 4,
  kWobChannelEnergetic = 5,
  kWobChannelRelaxed = 6,
  kWobChannelMellow = 7,
  kWobChannelUpbeat = 8,
  kWobChannelEmotional = 9,
  kWobChannelLounge = 10,
  kWobChannelDance = 11,
  kWobChannelExtreme = 12,
} tagWobChannelID;

TESSARO_END_C
