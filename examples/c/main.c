/*
 * Creates a slideshow recipe for two photos and a song and prints its XML, where the first step
 * that fails skips those after it but not the cleanup, and its status becomes the exit code.
 */
#include <stdio.h>
#include <tessaro/Tessaro.h>

// One path serves all three sizes. Only the pointer is stored, so the string must outlive the
// result, as a literal does.
static _jov_photo_info_t photo(char* path, int64_t takenMs, double aspectRatio) {
  return (_jov_photo_info_t){.pUrlS = path,
                             .pUrlM = path,
                             .pUrlL = path,
                             .nTime = takenMs,
                             .dLatitude = JOV_NO_LOCATION,
                             .dLongitude = JOV_NO_LOCATION,
                             .dAspectRatio = aspectRatio};
}

int main(void) {
  const _jov_photo_info_t photos[] = {photo("beach.jpg", 1717232400000, 4.0 / 3),
                                      photo("pier.jpg", 1717233120000, 3.0 / 4)};
  const _jov_music_info_t music = {.pMusicFilePath = "song.mp3", .nDuration = 20000};
  // Zeroed, because JovDisposeRecipe() gets it even when the start failed and nothing filled it
  // in.
  _jov_recipe_t recipe = {0};

  int status = JovInitializeTessaro("/dev/null");  // an empty configuration: every default
  if (status == kJovStatusOk) {
    status = JovCreateSlideshowRecipeByPath(2, photos, 0, 0, &music, kJovThemeKenBurns,
                                            kJovSlideshowInOrder, &recipe);
  }
  if (status == kJovStatusOk) fputs(recipe.pXml, stdout);
  JovDisposeRecipe(&recipe);
  JovFinalizeTessaro();
  return status;
}
