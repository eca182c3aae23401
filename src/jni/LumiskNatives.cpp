// The natives of the Java class Lumisk.

#include <optional>
#include <utility>
#include <vector>

#include "jni/ArrayElements.h"
#include "jni/JavaObject.h"
#include "jni/LumiskWrapper.h"
#include "jni/NativeContext.h"
#include "jni/PathArgument.h"

using namespace slideshow;

namespace {

constexpr char kNoImageBuffer[] = "image buffer is not available";
constexpr char kNoMetaBuffer[] = "imageMeta buffer is not available";

NativeContext<LumiskWrapper> context({.path = "com/orlavane/melodeck/lib/Lumisk",
                                      .logTag = "Lumisk-JNI",
                                      .noFieldMessage = "Not found field: Lumisk.mNativeContext",
                                      .noWrapperMessage = "No LumiskWrapper available"});

// Returns a null that converts to any reference type, so a native can throw and return in one
// statement.
std::nullptr_t illegalState(JNIEnv* env, const char* message) {
  jniThrowException(env, kIllegalStateException, message);
  return nullptr;
}

// `value` when it lies from 0 up to `last`, else `last`.
template <typename Enum>
Enum knownOr(Enum last, jint value) {
  // `last` is both the bound and the fallback: if it stood at 4, then 2 would stay 2, while -1, 4
  // and 7 would all give 4.
  return value >= 0 && value < last ? static_cast<Enum>(value) : last;
}

// Whether every pixel of the image lies inside an array of `length` pixels. An image without pixels
// is the analyser's to refuse.
bool fitsInto(const _jov_image_t& image, jsize length) {
  if (image.nWidth <= 0 || image.nHeight <= 0) return true;
  // The last row needs only its width, not a full pitch: 100 by 50 pixels with a pitch of 128 need
  // 128 * 49 + 100 = 6372. The 64-bit product cannot overflow, and a negative pitch would reach
  // back before the array.
  return image.nPitch >= 0 && int64_t{image.nPitch} * (image.nHeight - 1) + image.nWidth <= length;
}

// Hands `use` the record of a Java Image, still without its pixels, and the array that holds them.
// Returns its result, or null with an exception pending.
template <typename Use>
auto withImage(JNIEnv* env, jobject javaImage, Use use)
    -> std::invoke_result_t<Use, _jov_image_t, jintArray> {
  if (!javaImage) return illegalState(env, "No Image available");
  const JavaObject java(env, javaImage);
  // pPixels stays null here because the elements are available only inside lendElements. The
  // getters have to run before that, as they call into the VM.
  _jov_image_t image{};
  image.nWidth = java.getInt("getWidth");
  image.nHeight = java.getInt("getHeight");
  image.nPitch = java.getInt("getPitch");
  image.order = knownOr(kJovOrderUnknown, java.getInt("getOrder"));
  const LocalRef pixels = java.getInts("getBufInt32");
  // Must come before GetArrayLength, which may not be called while a getter's exception is
  // pending. After this check, null pixels can only mean that the getter itself returned null.
  if (java.failed()) return nullptr;
  if (!pixels || !fitsInto(image, env->GetArrayLength(pixels.get()))) {
    return illegalState(env, kNoImageBuffer);
  }
  return use(image, pixels.get());
}

// Nothing, with an exception pending, when it cannot be read.
std::optional<_jov_voglib_param_t> readParam(JNIEnv* env, jobject javaParam) {
  if (!javaParam) {
    jniThrowException(env, kIllegalArgumentException, "Invalid argument : param is NULL.");
    return std::nullopt;
  }
  const JavaObject java(env, javaParam);
  _jov_voglib_param_t param{};
  // An unknown mode is read as kJovFramingAll rather than refused.
  param.mode = knownOr(kJovFramingAll, java.getInt("getMode"));
  param.fAspectRatio = java.getFloat("getAspectRatio");
  param.fMagnificationLimit = java.getFloat("getMagnificationLimit");
  if (java.failed()) return std::nullopt;
  return param;
}

// A new FrameRect, which stays as its constructor left it when there is no crop.
jobject newFrameRect(JNIEnv* env, const _jov_frame_rect_t* crop) {
  // Null is returned with the exception of the failed lookup or construction still pending, so
  // callers can pass it straight on to Java.
  const LocalRef rectClass(env, env->FindClass("com/orlavane/melodeck/lib/FrameRect"));
  if (!rectClass) return nullptr;
  const jmethodID constructor = env->GetMethodID(rectClass.get(), "<init>", "()V");
  const jobject rect = constructor ? env->NewObject(rectClass.get(), constructor) : nullptr;
  if (!rect || !crop) return rect;

  const std::pair<const char*, float> fields[] = {
      {"x", crop->x}, {"y", crop->y}, {"width", crop->width}, {"height", crop->height}};
  for (const auto& [name, value] : fields) {
    const jfieldID field = env->GetFieldID(rectClass.get(), name, "F");
    // The lookup has left its exception pending, so no further JNI calls may follow; the
    // half-filled rectangle is given up.
    if (!field) return nullptr;
    env->SetFloatField(rect, field, value);
  }
  return rect;
}

void nativeSetup(JNIEnv* env, jobject self) { context.setup(env, self); }

void nativeRelease(JNIEnv* env, jobject self) { context.release(env, self); }

void nativeSetJovConfigFile(JNIEnv* env, jobject self, jstring javaPath) {
  context.with(env, self, [&](LumiskWrapper& wrapper) {
    // The wrapper is left alone when there is no path. `path` owns the text, which therefore lasts
    // for the whole call.
    if (const auto path = pathArgument(env, javaPath, kNullConfigPath)) {
      wrapper.setJovConfigFile(path->c_str());
    }
  });
}

jbyteArray nativeAnalyzePhoto(JNIEnv* env, jobject self, jobject javaImage) {
  return context.with(env, self, [&](const LumiskWrapper& wrapper) {
    return withImage(env, javaImage, [&](_jov_image_t image, jintArray pixels) -> jbyteArray {
      // The result goes to native memory first, since no Java array may be created while the
      // pixels are lent. Only afterwards is an array of exactly the resulting size made and
      // filled.
      std::vector<int8_t> scratch(MetaData::kCapacity);
      MetaData blob{0, scratch.data()};
      const std::optional<bool> analyzed = lendElements<jint>(env, pixels, [&](jint* elements) {
        // Set inside the lending, because the pointer is valid only until the lambda returns.
        image.pPixels = elements;
        return wrapper.analyzePhoto(&image, &blob);
      });
      // Pixels that could not be lent and an analysis that failed both give null, and no exception
      // is thrown here.
      if (!analyzed.value_or(false)) return nullptr;

      const jbyteArray bytes = env->NewByteArray(blob.size);
      // A null array means that the allocation failed and its exception is pending, so nothing may
      // be copied.
      if (bytes) env->SetByteArrayRegion(bytes, 0, blob.size, blob.buffer);
      return bytes;
    });
  });
}

jobject nativeSearchFramingInImage(JNIEnv* env, jobject self, jobject javaImage,
                                   jobject javaParam) {
  return context.with(env, self, [&](const LumiskWrapper& wrapper) {
    return withImage(env, javaImage, [&](_jov_image_t image, jintArray pixels) -> jobject {
      // Read before the pixels are lent, because the getters call into the VM.
      const auto param = readParam(env, javaParam);
      if (!param) return nullptr;

      _jov_frame_rect_t crop{};
      const std::optional<bool> found = lendElements<jint>(env, pixels, [&](jint* elements) {
        image.pPixels = elements;
        return wrapper.searchFraming(&image, &*param, &crop);
      });
      // Two failures are kept apart: pixels that could not be lent throw, while a search without a
      // result returns a FrameRect without a crop.
      if (!found.has_value()) return illegalState(env, kNoImageBuffer);
      return newFrameRect(env, *found ? &crop : nullptr);
    });
  });
}

jobject nativeSearchFramingInMeta(JNIEnv* env, jobject self, jobject javaMeta, jobject javaParam) {
  return context.with(env, self, [&](const LumiskWrapper& wrapper) -> jobject {
    if (!javaMeta) return illegalState(env, "No Image meta available");
    const JavaObject java(env, javaMeta);
    const LocalRef bytes = java.getBytes("getMeta");
    const jint size = java.getInt("getBufferSize");
    if (java.failed()) return nullptr;
    // The stated size may be smaller than the array, in which case the wrapper is told of the
    // leading bytes only. With an array of 4096 bytes, a size of 1500 passes and 5000 is refused;
    // zero passes too and is left to the wrapper.
    if (!bytes || size < 0 || size > env->GetArrayLength(bytes.get())) {
      return illegalState(env, kNoMetaBuffer);
    }
    // As with an image, the parameters must be read before the array is lent. They come after the
    // check of the meta, so when both are bad the caller gets the exception about the meta.
    const auto param = readParam(env, javaParam);
    if (!param) return nullptr;

    _jov_frame_rect_t crop{};
    const std::optional<bool> found = lendElements<jbyte>(env, bytes.get(), [&](jbyte* elements) {
      // The record points straight into the lent array and so must not be used beyond this lambda.
      const _jov_photo_meta_t meta{size, elements};
      return wrapper.searchFraming(&meta, &*param, &crop);
    });
    if (!found.has_value()) return illegalState(env, kNoMetaBuffer);
    return newFrameRect(env, *found ? &crop : nullptr);
  });
}

}  // namespace

int register_com_orlavane_melodeck_lib_Lumisk(JNIEnv* env) {
  // The VM matches each row by name and signature, so the two nativeSearchFraming rows bind
  // different overloads, and each signature must agree exactly with the Java declaration.
  // nativeFinalize and nativeRelease share one function, so a change to nativeRelease affects both
  // ways of letting the wrapper go.
  const JNINativeMethod methods[] = {
      nativeMethod("nativeSetup", "()V", nativeSetup),
      nativeMethod("nativeSetJovConfigFile", "(Ljava/lang/String;)V", nativeSetJovConfigFile),
      nativeMethod("nativeAnalyzePhoto", "(Lcom/orlavane/melodeck/lib/Image;)[B",
                   nativeAnalyzePhoto),
      nativeMethod("nativeSearchFraming",
                   "(Lcom/orlavane/melodeck/lib/Image;Lcom/orlavane/melodeck/lib/VoglibParam;)"
                   "Lcom/orlavane/melodeck/lib/FrameRect;",
                   nativeSearchFramingInImage),
      nativeMethod("nativeSearchFraming",
                   "(Lcom/orlavane/melodeck/lib/ImageMeta;Lcom/orlavane/melodeck/lib/VoglibParam;)"
                   "Lcom/orlavane/melodeck/lib/FrameRect;",
                   nativeSearchFramingInMeta),
      nativeMethod("nativeFinalize", "()V", nativeRelease),
      nativeMethod("nativeRelease", "()V", nativeRelease),
  };
  return context.registerNatives(env, methods);
}
