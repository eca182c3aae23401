// The natives of the Java class Tessaro.

#include <algorithm>

#include "jni/JavaObject.h"
#include "jni/NativeContext.h"
#include "jni/PathArgument.h"
#include "jni/TessaroWrapper.h"

using namespace slideshow;

namespace {

constexpr char kLogTag[] = "Tessaro-JNI";

NativeContext<TessaroWrapper> context({.path = "com/orlavane/melodeck/lib/Tessaro",
                                       .logTag = kLogTag,
                                       .noFieldMessage = "Not found field: Tessaro.mNativeContext",
                                       .noWrapperMessage = "No TessaroWrapper available"});

// Empty for a null array, and for one that there is no memory for.
std::vector<int8_t> copyOf(JNIEnv* env, jbyteArray array) {
  if (!array) return {};
  return tessaro::guarded({}, [&] {
    const jsize length = env->GetArrayLength(array);
    std::vector<int8_t> bytes(length);
    if (length > 0) env->GetByteArrayRegion(array, 0, length, bytes.data());
    return bytes;
  });
}

// A null element reads as a photo without URLs, which the wrapper refuses.
PhotoInfo readPhoto(JNIEnv* env, jobject element) {
  const JavaObject java(env, element);
  PhotoInfo photo;
  photo.urlSmall = java.getString("getUrlSmall").value_or("");
  photo.urlMedium = java.getString("getUrlMedium").value_or("");
  photo.urlLarge = java.getString("getUrlLarge").value_or("");
  photo.priority = java.getInt("getPriority") == 1 ? 1 : 0;
  photo.time = java.getLong("getTime");
  photo.latitude = java.getDouble("getLatitude");
  photo.longitude = java.getDouble("getLongitude");
  photo.aspectRatio = java.getDouble("getAspectRatio");
  photo.blob = copyOf(env, java.getBytes("getMeta").get());
  if (photo.blob.empty()) return photo;

  photo.meta = tessaro::make<_jov_photo_meta_t>(
      _jov_photo_meta_t{static_cast<int32_t>(photo.blob.size()), photo.blob.data()});
  if (!photo.meta) jniThrowException(env, kRuntimeException, "Failed to create photo meta.");
  return photo;
}

// Nothing, with an exception pending, when the list cannot be read. A null list is empty.
std::optional<std::vector<PhotoInfo>> readPhotos(JNIEnv* env, jobject photoList) {
  const JavaObject list(env, photoList);
  const jint count = std::max(list.getInt("size"), 0);
  std::vector<PhotoInfo> photos;
  if (!tessaro::tryAllocating([&] { photos.reserve(count); })) {
    jniThrowException(env, kRuntimeException, "Failed to create photo info array.");
  }
  for (jint index = 0; index < count && !list.failed(); ++index) {
    photos.push_back(readPhoto(env, list.get(index).get()));
  }
  if (list.failed()) return std::nullopt;
  return photos;
}

void nativeSetup(JNIEnv* env, jobject self) { context.setup(env, self); }

void nativeRelease(JNIEnv* env, jobject self) { context.release(env, self); }

void nativeSetJovConfigFile(JNIEnv* env, jobject self, jstring javaPath) {
  context.with(env, self, [&](TessaroWrapper& wrapper) {
    if (const auto path = pathArgument(env, javaPath, kNullConfigPath)) {
      wrapper.setJovConfigFile(path->c_str());
    }
  });
}

void nativeSetRecipeFilePath(JNIEnv* env, jobject self, jstring javaPath) {
  context.with(env, self, [&](TessaroWrapper& wrapper) {
    if (const auto path = pathArgument(env, javaPath, kNullRecipePath)) {
      wrapper.setRecipeFilePath(path->c_str());
    }
  });
}

void nativeSetMusicInfo(JNIEnv* env, jobject self, jobject musicInfo) {
  context.with(env, self, [&](TessaroWrapper& wrapper) {
    if (!musicInfo) {
      wrapper.setMusicInfo(nullptr, nullptr, false);
      return;
    }
    const JavaObject java(env, musicInfo);
    MusicInfo music;
    music.filePath = java.getString("getMusicFilePath");
    music.albumArtPath = java.getString("getAlbumArtPath").value_or("");
    const std::optional<std::string> zelkaPath = java.getString("getZelkaPath");
    music.title = java.getString("getTrackTitle").value_or("");
    music.artist = java.getString("getArtistName").value_or("");
    music.album = java.getString("getAlbumName").value_or("");
    music.genre = java.getString("getGenre").value_or("");
    music.duration = java.getLong("getDuration");
    if (!java.failed()) {
      wrapper.setMusicInfo(&music, zelkaPath ? zelkaPath->c_str() : nullptr, true);
    }
  });
}

jstring nativeCreateSlideshowRecipe(JNIEnv* env, jobject self, jint theme, jobject photoList) {
  return context.with(env, self, [&](TessaroWrapper& wrapper) -> jstring {
    auto photos = readPhotos(env, photoList);
    if (!photos) return nullptr;
    const char* path = wrapper.createSlideshowRecipe(theme, std::move(*photos));
    if (!path) {
      BRIDGE_ERROR("create recipe failed.");
      return nullptr;
    }
    return toJavaString(env, path);
  });
}

jint nativeGetLastPhotoIndex(JNIEnv* env, jobject self) {
  return context.with(env, self,
                      [](TessaroWrapper& wrapper) { return wrapper.getLastPhotoIndex(); });
}

}  // namespace

int register_com_orlavane_melodeck_lib_Tessaro(JNIEnv* env) {
  const JNINativeMethod methods[] = {
      nativeMethod("nativeSetup", "()V", nativeSetup),
      nativeMethod("nativeSetJovConfigFile", "(Ljava/lang/String;)V", nativeSetJovConfigFile),
      nativeMethod("nativeSetRecipeFilePath", "(Ljava/lang/String;)V", nativeSetRecipeFilePath),
      nativeMethod("nativeSetMusicInfo", "(Lcom/orlavane/melodeck/lib/MusicInfo;)V",
                   nativeSetMusicInfo),
      nativeMethod("nativeCreateSlideshowRecipe", "(ILjava/util/ArrayList;)Ljava/lang/String;",
                   nativeCreateSlideshowRecipe),
      nativeMethod("nativeGetLastPhotoIndex", "()I", nativeGetLastPhotoIndex),
      nativeMethod("nativeFinalize", "()V", nativeRelease),
      nativeMethod("nativeRelease", "()V", nativeRelease),
  };
  return context.registerNatives(env, methods);
}
