#include "jni/TessaroWrapper.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "base/Allocation.h"
#include "base/File.h"
#include "jni/JniUtility.h"

namespace slideshow {
namespace {

constexpr char kLogTag[] = "TessaroWrapper";

// The engine has one cycle for the whole process.
std::mutex engineMutex;

_jov_theme_id_t engineThemeOf(int theme) {
  const bool known = theme >= kJovThemeBasic && theme <= kJovThemeKenBurns;
  return known ? static_cast<_jov_theme_id_t>(theme) : kJovThemeBasic;
}

bool refuse(const char* reason) {
  BRIDGE_ERROR("%s", reason);
  return false;
}

bool checkPhoto(PhotoInfo& photo) {
  if (photo.urlSmall.empty()) return refuse("pUrlS is null, or size is <=0");
  if (photo.urlMedium.empty()) return refuse("pUrlM is null, or size is <=0");
  if (photo.urlLarge.empty()) return false;
  if (photo.time <= 0) return refuse("time is <=0");
  photo.latitude = photo.longitude = JOV_NO_LOCATION;
  if (photo.meta && !photo.meta->pBuffer) return refuse("photo meta is null.");
  if (photo.priority != 0 && photo.priority != 1) return refuse("priority is error.");
  if (!(photo.aspectRatio > 0)) return refuse("aspect ratio is <= 0");
  return true;
}

}  // namespace

void TessaroWrapper::setMusicInfo(const MusicInfo* description, const char* zelkaPath,
                                  bool withMusic) {
  dispose_music_info(music);
  hasMusic = withMusic;
  if (!description) return;
  music = MusicInfo(*description);
  load_zelka(zelkaPath, &music.structure);
}

const char* TessaroWrapper::createSlideshowRecipe(int theme, std::vector<PhotoInfo> photos) {
  if (!check_music_info(music, hasMusic)) {
    BRIDGE_ERROR("check music info failed.");
    return nullptr;
  }
  if (!check_photo_info(photos)) {
    BRIDGE_ERROR("check photo info failed.");
    return nullptr;
  }
  std::vector<_jov_photo_info_t> records(photos.size());
  std::transform(photos.begin(), photos.end(), records.begin(),
                 [](PhotoInfo& photo) { return photo.record(); });

  const std::lock_guard lock(engineMutex);
  bool written = false;
  if (const int status = JovInitializeTessaro(mJovConfigFile.c_str()); status != kJovStatusOk) {
    BRIDGE_ERROR("JovInitializeTessaro() failed. 0x%x\n", status);
  } else {
    written = makeRecipeFile(engineThemeOf(theme), records);
  }
  dispose_music_info(music);
  dispose_photo_info_array(photos);
  if (const int status = JovFinalizeTessaro(); status != kJovStatusOk) {
    BRIDGE_ERROR("JovFinalizeTessaro() failed. 0x%x\n", status);
  }
  return written ? recipeFilePath.c_str() : nullptr;
}

bool TessaroWrapper::makeRecipeFile(_jov_theme_id_t theme,
                                    const std::vector<_jov_photo_info_t>& photos) {
  const _jov_music_info_t musicRecord = music.record();
  _jov_recipe_t recipe{};
  const int status = JovCreateSlideshowRecipeByPath(static_cast<int>(photos.size()), photos.data(),
                                                    0, 0, hasMusic ? &musicRecord : nullptr, theme,
                                                    kJovSlideshowInOrder, &recipe);
  if (status != kJovStatusOk) {
    BRIDGE_ERROR("JovCreateSlideshowRecipe() failed. 0x%x\n", status);
    return false;
  }
  const bool written = writeRecipeFile(recipe);
  return JovDisposeRecipe(&recipe) == kJovStatusOk && written;
}

bool TessaroWrapper::writeRecipeFile(const _jov_recipe_t& recipe) {
  tessaro::File file = tessaro::openFile(recipeFilePath.c_str(), "w");
  if (!file) return false;
  std::fputs(recipe.pXml, file.get());
  if (!tessaro::closeWrittenFile(std::move(file))) return refuse("write recipe file failed.");
  lastPhotoIndex = recipe.nLastImageIndex;
  return true;
}

bool TessaroWrapper::check_music_info(const MusicInfo& description, bool withMusic) {
  return !withMusic || description.filePath.has_value();
}

bool TessaroWrapper::check_photo_info(std::vector<PhotoInfo>& photos) {
  return !photos.empty() && std::all_of(photos.begin(), photos.end(), checkPhoto);
}

void TessaroWrapper::load_zelka(const char* path, std::vector<int8_t>* bytes) {
  static_assert(kMaxStructureFileSize <= INT32_MAX, "the engine's record counts bytes in 32 bits");
  if (!bytes) {
    BRIDGE_ERROR("ppZelka is null.");
    return;
  }
  const tessaro::File file = tessaro::openFile(path, "rb");
  if (!file) return;

  // A file without a length, such as a pipe or a character device, is refused as an empty one.
  const long length = tessaro::lengthOfFile(file.get());
  if (length <= 0) {
    BRIDGE_ERROR("the zelka file size is 0.");
    return;
  }
  if (std::cmp_greater(length, kMaxStructureFileSize)) {
    BRIDGE_ERROR("read zelka data failed.");
    return;
  }
  std::vector<int8_t> read;
  if (!tessaro::tryAllocating([&] { read.resize(static_cast<size_t>(length)); })) {
    BRIDGE_ERROR("alloc memory failed.");
    return;
  }
  if (std::fread(read.data(), 1, read.size(), file.get()) != read.size()) {
    BRIDGE_ERROR("read zelka data failed.");
    return;
  }
  *bytes = std::move(read);
}

}  // namespace slideshow
