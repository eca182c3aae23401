// The codes of a ZELKAFormatError. Those of five digits are warnings, the others errors. A comment
// gives the two values of the finding, where it has any; "position" is an event's sample position
// and "word" its event word.
#pragma once

#include "tessaro/Api.h"

TESSARO_BEGIN_C

// What ZELKAReadCheckFormat finds.
typedef enum ZELKAFinding TESSARO_INT32 {
  kZelkaNoFrame = -2,
  kZelkaTrailingBytes = -10001,

  kZelkaTagUnknown = -11001,
  kZelkaTagZero = -11002,
  kZelkaOwnerZero = -11003,
  kZelkaOwnerWrong = -11004,
  kZelkaWordZero = -11005,
  kZelkaVersionZero = -11006,
  kZelkaSecondIdZero = -11007,

  kZelkaGbpmSize = -2001,            // payload size
  kZelkaGbpmNegative = -12001,       // tempo
  kZelkaGvnmSize = -2101,            // payload size
  kZelkaGvnmFirstNegative = -12101,  // value
  kZelkaGvnmSecondRange = -12102,    // value
  kZelkaStbfSize = -2201,            // payload size
  kZelkaStmmEmpty = -2301,
  kZelkaStsaSize = -2401,            // payload size
  kZelkaStsaTooLong = -2402,         // payload size
  kZelkaStmoSize = -2501,            // payload size
  kZelkaStmoTooLong = -2502,         // entries
  kZelkaStmoRepeatedLater = -12501,  // id, first value
  kZelkaStmoIdRange = -12502,        // id
  kZelkaSthfSize = -2601,            // payload size
  kZelkaSthfTooLong = -2602,         // entries
  kZelkaSthfRepeatedLater = -12601,  // id
  kZelkaSthfIdRange = -12602,        // id
  kZelkaSthfLastByteSet = -12603,    // byte
  kZelkaStnmSize = -2701,            // payload size
  kZelkaStnmRange = -12701,          // value
  kZelkaElyrSize = -2801,            // payload size
  kZelkaElyrFirstTooLong = -2802,    // length
  kZelkaElyrSecondTooLong = -2803,   // length
  kZelkaVndmEmpty = -2902,
} ZELKAFinding;

// What RUTOGetFormatError finds in a timeline.
typedef enum RUTOFinding TESSARO_INT32 {
  // The frame.
  kRutoTagWrong = -1001,
  kRutoOwnerUnprintable = -1002,
  kRutoWordUnprintable = -1003,
  kRutoVersionZero = -11003,
  kRutoVersionRange = -11004,  // version
  kRutoSecondIdZero = -11005,
  kRutoSecondIdRange = -11006,  // second id
  kRutoPayloadSize = -11007,    // payload size, size of the frame's content
  kRutoZoneTableSize = -2027,   // stored, expected
  kRutoNoZones = -2001,

  // A zone. A marker that is missing gives its offset and that offset in the event part.
  kRutoZoneIndex = -2002,           // stored, expected
  kRutoZoneStartUnaligned = -2003,  // offset
  kRutoZoneStartMissing = -2004,
  kRutoZoneEndUnaligned = -2005,  // offset
  kRutoZoneEndMissing = -2006,
  kRutoZoneMarkerNumber = -3604,   // position, word
  kRutoLastZoneEndNumber = -2008,  // number
  kRutoZoneReversed = -2009,       // start offset, end offset
  kRutoZoneGap = -2029,            // start offset, end offset of the zone before
  kRutoMarker32Unaligned = -2010,  // offset
  kRutoMarker33Unaligned = -2011,  // offset
  kRutoMarker40Unaligned = -2012,  // offset
  kRutoMarker41Unaligned = -2013,  // offset
  kRutoMarker32Missing = -2014,
  kRutoMarker33Missing = -2015,
  kRutoMarker40Missing = -2016,
  kRutoMarker41Missing = -2017,
  kRutoMarkers32Reversed = -2018,     // both offsets
  kRutoMarkers40Reversed = -2019,     // both offsets
  kRutoTempoUnusual = -12001,         // tempo
  kRutoNoteValueRange = -2021,        // value
  kRutoNoteValueUnusual = -12002,     // value
  kRutoBeatsPerBarRange = -2022,      // value
  kRutoBeatsPerBarUnusual = -12003,   // value
  kRutoBarCountWithoutMeter = -2030,  // bar count
  kRutoBarCountZero = -2023,
  kRutoBarCountUnusual = -12004,   // bar count
  kRutoKeyInvalid = -2024,         // key word
  kRutoFurtherKeyInMajor = -2025,  // key word
  kRutoReservedSet = -2026,        // value

  // The audio information and the category table.
  kRutoEventPartSize = -3001,  // stored, expected
  kRutoAudioInfoSize = -3002,  // stored, expected
  kRutoSamplingRateZero = -3003,
  kRutoSamplingRateUnusual = -13001,       // rate
  kRutoEffectiveStartBeforeZones = -3036,  // effective start, position
  kRutoEffectiveStartPastEnd = -13038,     // effective start, total samples
  kRutoEffectiveEndAfterZones = -3037,     // effective end, position
  kRutoEffectiveEndPastEnd = -13039,       // effective end, total samples
  kRutoEffectiveRangeReversed = -3007,     // start, end
  kRutoChannelsZero = -3008,
  kRutoChannelsUnusual = -13002,  // channels
  kRutoBitsZero = -3009,
  kRutoBitsUnusual = -13003,  // bits
  kRutoNoCategories = -3010,
  kRutoMasterTuneRange = -3012,     // tune
  kRutoMasterTuneUnusual = -13004,  // tune
  kRutoNoEvents = -3013,
  kRutoCategoryZero = -3014,      // entry
  kRutoCategoryRepeated = -3015,  // category
  kRutoCategoryUnknown = -13007,  // category
  kRutoCategoryEmpty = -3017,     // entry
  kRutoCategoryCount = -3035,     // distinct categories, stored count
  kRutoCategorySum = -3018,       // sum of the counts, total event count
  kRutoEventsAreaSize = -3034,    // stored, expected

  // An event of any category.
  kRutoOutsideZones = -3020,
  kRutoBarZero = -3033,               // position
  kRutoBarWithoutMeter = -13006,      // position, bar-and-beat word
  kRutoBarBeyondSong = -3019,         // bar, the zone's bar count
  kRutoBarBackwards = -3021,          // bar, previous bar
  kRutoBeatBackwards = -3022,         // beat, previous beat
  kRutoCategoryUnlisted = -3025,      // category
  kRutoPositionBackwards = -3023,     // position, previous position
  kRutoEventPastEnd = -3024,          // position, total samples
  kRutoBeatOrMarkerPastEnd = -13005,  // position, total samples
  kRutoSpareBitsSet = -3032,          // position, word; for a melody section the word alone

  // Beats, chords and melody sections.
  kRutoBarIncomplete = -3101,       // position
  kRutoLastBarIncomplete = -13102,  // position, beats of the bar
  kRutoBeatFlagsClash = -3102,      // position, word
  kRutoBeatsCoincide = -3103,
  kRutoBeatNumber = -3104,        // position, expected
  kRutoChordTypeUnknown = -3201,  // position, word
  kRutoChordAccidental = -3202,   // position, word
  kRutoChordMaskEmpty = -13201,   // position
  kRutoChordsCoincide = -3203,    // position
  kRutoMelodyFlagClear = -13302,  // position, word
  kRutoMelodiesCoincide = -3301,  // position

  // Lyrics and instruments.
  kRutoLyricsAscii = -3401,       // position, word
  kRutoLyricsUtf8 = -3402,        // position, word
  kRutoLyricsChunk = -3403,       // position
  kRutoLyricsBeginEmpty = -3404,  // position
  kRutoInstrumentPart = -13801,   // position, word
  kRutoInstrumentKind = -13802,   // position, word

  // Markers; position and word unless said otherwise.
  kRutoMarkerSubtype = -3605,
  kRutoZoneMarkerOutOfTurn = -3603,
  kRutoSongStartRepeated = -3601,
  kRutoSongStartBeforeZones = -3027,  // position, that of the zone marker
  kRutoSongEndRepeated = -3602,
  kRutoSongEndAfterZones = -3029,  // position, that of the zone marker
  kRutoMarkerNotAtZoneStart = -3610,
  kRutoKeyMarkerDiffers = -13603,
  kRutoTempoMarkerDiffers = -13604,
  kRutoNoteValueDiffers = -13605,
  kRutoBeatsPerBarDiffers = -13606,
  kRutoMarkerApartFromZone = -13602,

  // The song as a whole.
  kRutoNoSongStart = -3026,
  kRutoNoSongEnd = -3028,
  kRutoZoneMarkerCount = -3030,  // counted, zones
  kRutoNoClosingMarker = -3025,
  kRutoZoneStartsOffBar = -13103,  // position
  kRutoBeatsWithoutTempo = -2020,  // tempo
  kRutoCategoryTally = -2028,      // entry, counted
  kRutoManyMelodies = -13301,      // melody sections, beats
  kRutoManyChords = -13203,        // chords, beats
  kRutoManyMarkers = -13601,       // markers
  kRutoNoKeyMarker = -3607,
  kRutoNoTempoMarker = -3608,
  kRutoNoMeterMarker = -3609,
} RUTOFinding;

TESSARO_END_C
