// The recipe engine: photos and a piece of music in, a slideshow recipe (XML) out.
//
// A process runs one engine cycle at a time:
//
//   JovInitializeTessaro(configPath);
//   JovCreateSlideshowRecipeByPath(..., &recipe);  // any number of times,
//   JovDisposeRecipe(&recipe);                     // each result disposed of
//   JovFinalizeTessaro();
//
// Every call runs to completion on the calling thread. Calls other than JovDisposeRecipe must not
// overlap. The engine copies what it keeps of its arguments and never frees the caller's memory.
#pragma once

#include <float.h>

#include "tessaro/Api.h"

TESSARO_BEGIN_C

// What the engine's functions return. A creation call also passes on, unchanged, the code of a
// stage that fails with one of its own.
typedef enum _jov_status_t TESSARO_INT32 {
  kJovStatusOk = 0,
  kJovStatusInvalidArgument = 1,  // a null pointer, a value out of range, no usable photo
  kJovStatusOutOfMemory = 2,
  kJovStatusFileNotOpened = 6,  // the configuration file cannot be opened, or is far too large
  kJovStatusFailed = 7,         // not initialised, already initialised, or any other failure
} _jov_status_t;

// Simple, Monochrome, LightBox and Neon make no recipe: a call with them ends in kJovStatusFailed.
typedef enum _jov_theme_id_t TESSARO_INT32 {
  kJovThemeAuto = 0,  // refused by both creation calls
  kJovThemeBasic = 1,
  kJovThemeFade = 2,
  kJovThemeSimple = 3,
  kJovThemeMonochrome = 4,
  kJovThemeLightBox = 5,
  kJovThemeActive3D = 6,
  kJovThemePeople = 7,
  kJovThemeNeon = 8,
  kJovThemeGrid = 9,
  kJovThemeKenBurns = 10,
} _jov_theme_id_t;

// How photos are handed to the effects.
typedef enum _jov_slideshow_type_t TESSARO_INT32 {
  kJovSlideshowInOrder = 0,  // one after the other, for as long as the music lasts
  kJovSlideshowDigest = 1,   // each effect draws from its own time slice of the whole album
} _jov_slideshow_type_t;

// The latitude and longitude of a photo that has no location.
#define JOV_NO_LOCATION DBL_MAX

// One photo-analysis blob, in the format that VemoParseMeta reads.
typedef struct _jov_photo_meta_t {
  int32_t nBufferSize;
  int8_t* pBuffer;
} _jov_photo_meta_t;

typedef struct _jov_photo_info_t {
  char* pUrlS;                    // URL or path of the small image; not null
  char* pUrlM;                    // of the medium image; not null
  char* pUrlL;                    // of the large image; not null
  int32_t nPriority;              // 0 or 1
  int64_t nTime;                  // capture time in milliseconds
  double dLatitude;               // -pi..pi, or JOV_NO_LOCATION
  double dLongitude;              // -2 pi..2 pi, or JOV_NO_LOCATION
  _jov_photo_meta_t* pPhotoMeta;  // null for a photo that has not been analysed
  double dAspectRatio;            // width / height: 0, or 1e-44..1e44
} _jov_photo_info_t;

// The music of one recipe. Texts are UTF-8, and a null text counts as empty. In texts here and in
// the photos' URLs, the recipe writes U+FFFD for bytes that are not UTF-8.
typedef struct _jov_music_info_t {
  char* pMusicFilePath;
  char* pAlbumArtPath;
  char* pTrackTitle;
  char* pArtistName;
  char* pGenre;
  char* pAlbumName;
  int64_t nDuration;           // milliseconds
  const int8_t* pZelkaBuffer;  // the whole music-structure container, or null
  int32_t nZelkaBufferSize;
} _jov_music_info_t;

// The result of a creation call. Only JovDisposeRecipe may release its arrays.
typedef struct _jov_recipe_t {
  uint32_t nXmlSize;  // length of the text plus its terminating zero
  char* pXml;
  uint32_t usedPhotoCount;
  int32_t* pUsedPhotoIndices;  // each photo of the recipe once, in order of first use
  int32_t nLastImageIndex;     // the last photo that the theme placed
} _jov_recipe_t;

// Opens the engine cycle with the configuration file at `pConfigPath`, which may be an empty file.
// Returns kJovStatusInvalidArgument for a null path, kJovStatusFileNotOpened also for a file with a
// line of more than 64 KiB or more than 1 MiB in all, or kJovStatusFailed when a cycle is open
// already (which then stays open).
TESSARO_API int JovInitializeTessaro(const char* pConfigPath);

// Closes the engine cycle. It does no harm when none is open.
TESSARO_API int JovFinalizeTessaro(void);

// Makes the recipe of `count` photos and `music` in the style of `theme`.
//
// Photos are expected oldest first: wherever the capture time falls, a new run of photos begins
// that is grouped into events on its own. A photo whose aspect ratio is 0 is dropped, and the
// indices in `recipe` count the photos that are kept. A blob that cannot be read costs its whole
// run, which is logged and left out; only the loss of the last run fails the call. The photos of
// later runs keep their positions all the same, so the indices name the photos that they mean.
//
// Music without a container gets an even beat over its nDuration, and null `music` five minutes of
// it. A container that cannot be read fails the call. `reserved1` and `reserved2` are not read.
//
// The call seeds the process's drand48 generator, from the configuration key "RandomSeed" or else
// the clock. The same seed and input give the same recipe while no other thread draws from it.
//
// Returns kJovStatusFailed outside a cycle and kJovStatusInvalidArgument for a bad argument, both
// with `recipe` untouched. Any later failure leaves `recipe` zeroed: kJovStatusInvalidArgument when
// no photo is kept, kJovStatusOutOfMemory, or kJovStatusFailed. What `recipe` held is not released.
TESSARO_API int JovCreateSlideshowRecipeByPath(int count, const _jov_photo_info_t* photos,
                                               uint32_t reserved1, uint32_t reserved2,
                                               const _jov_music_info_t* music,
                                               _jov_theme_id_t theme, _jov_slideshow_type_t type,
                                               _jov_recipe_t* recipe);

// The same, as a kJovSlideshowDigest, for the song `musicId` of the folder that the configuration
// keys "UseDummyMusic" and "DummyMusicDir" name. The photos may come in any order and form a single
// run, and every aspect ratio must be above 0. `pContext` points at two words that must not be 0.
TESSARO_API int JovCreateSlideshowRecipe(int count, const _jov_photo_info_t* photos,
                                         uint32_t reserved1, uint32_t reserved2,
                                         const char* musicId, _jov_theme_id_t theme,
                                         const uint32_t* pContext, _jov_recipe_t* recipe);

// Releases the arrays of `recipe` and zeroes it, inside a cycle or outside. A zeroed record can be
// disposed of again. Returns kJovStatusInvalidArgument for null.
TESSARO_API int JovDisposeRecipe(_jov_recipe_t* recipe);

TESSARO_END_C
