// The mood-channel classifier: sorts a song into listening channels by the summary frames of its
// music-structure container, of which the last of each kind counts. It has no state and allocates
// nothing. Its cluster centres are not calibrated on real music.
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

// What a function returns in place of its result.
typedef enum WobError TESSARO_INT32 {
  kWobFailed = -1,
  kWobInvalidArgument = -3,  // a null buffer or a size of 0
  kWobFormatError = -5,      // a frame that is needed is damaged
  kWobNoFrame = -6,          // a frame that is needed is missing
} WobError;

// Neither has anything to do. Both return 0.
TESSARO_API int wobInitialize(void);
TESSARO_API int wobFinalize(void);

TESSARO_API const char* wobGetVersion(void);

// The capacity that is enough for any song.
TESSARO_API int wobGetMaxChannelIDCount(void);

// The tempo, truncated, and the position of the best chorus in milliseconds.
TESSARO_API int wobGetBpm(const uint8_t* buffer, uint32_t size);
TESSARO_API int wobGetBestSabi(const uint8_t* buffer, uint32_t size);

// The number of the song's channels. `ids` receives the first `capacity` of them in ascending order
// and kWobChannelNone after them, `cluster` the song's cluster 1..48, or 0 when a feature is
// missing; either may be null. Needs the frames GBPM, STSA, STBF, STMO and STHF, and writes nothing
// without them.
TESSARO_API int wobGetChannelIDs(const uint8_t* buffer, uint32_t size, uint32_t reserved,
                                 tagWobChannelID* ids, uint32_t capacity, uint32_t* cluster);

TESSARO_END_C
