// The natives of the Java class Lumisk.

#include <utility>
#include <vector>

#include "jni/ArrayElements.h"
#include "jni/JavaObject.h"
#include "jni/LumiskWrapper.h"
#include "jni/NativeContext.h"
#include "jni/PathArgument.h"

namespace slideshow {
namespace {

constexpr char kNoImage[] = "No Image available";
constexpr char kNoImageBuffer[] = "image buffer is not available";

NativeContext<LumiskWrapper> context({.path = "com/orlavane/melodeck/lib/Lumisk",
                                      .logTag = "Lumisk-JNI",
                                      .noFieldMessage = "Not found field: Lumisk.mNativeContext",
                                      .noWrapperMessage = "No LumiskWrapper available"});

std::nullptr_t illegalState(JNIEnv* env, const char* message) {
  jniThrowException(env, kIllegalStateException, message);
  return nullptr;
}

// `value` when it lies from 0 up to `last`, else `last`.
template <typename Enum>
Enum knownOr(Enum last, jint value) {
  return value >= 0 && value < last ? static_cast<Enum>(value) : last;
}

// Whether every pixel of the image lies inside an array of `length` pixels. An image without pixels
// is the analyser's to refuse.
bool fitsInto(const _jov_image_t& image, jsize length) {
  if (image.nWidth <= 0 || image.nHeight <= 0) return true;
  return image.nPitch >= 0 && int64_t{image.nPitch} * (image.nHeight - 1) + image.nWidth <= length;
}

// Lends the pixels of a Java Image to `use` and returns its result, or null with an exception
// pending. When the VM cannot supply the pixels, `unobtainable`, if given, replaces its exception.
template <typename Use>
auto withImage(JNIEnv* env, jobject javaImage, const char* unobtainable, Use use)
    -> std::invoke_result_t<Use, _jov_image_t&> {
  if (!javaImage) return illegalState(env, kNoImage);
  const JavaObject java(env, javaImage);
  _jov_image_t image{};
  image.nWidth = java.getInt("getWidth");
  image.nHeight = java.getInt("getHeight");
  image.nPitch = java.getInt("getPitch");
  image.order = knownOr(kJovOrderUnknown, java.getInt("getOrder"));
  const LocalRef array = java.getInts("getBufInt32");
  if (java.failed()) return nullptr;
  if (!array || !fitsInto(image, env->GetArrayLength(array.get())))
    return illegalState(env, kNoImageBuffer);

  const IntElements pixels(env, array.get());
  if (!pixels) return unobtainable ? illegalState(env, unobtainable) : nullptr;
  image.pPixels = pixels.data();
  return use(image);
}

// A new FrameRect, which stays as its constructor left it when there is no crop.
jobject newFrameRect(JNIEnv* env, const _jov_frame_rect_t* crop) {
  const LocalRef rectClass(env, env->FindClass("com/orlavane/melodeck/lib/FrameRect"));
  if (!rectClass) return nullptr;
  const jmethodID constructor = env->GetMethodID(rectClass.get(), "<init>", "()V");
  const jobject rect = constructor ? env->NewObject(rectClass.get(), constructor) : nullptr;
  if (!rect || !crop) return rect;

  const std::pair<const char*, float> fields[] = {
      {"x", crop->x}, {"y", crop->y}, {"width", crop->width}, {"height", crop->height}};
  for (const auto& [name, value] : fields) {
    const jfieldID field = env->GetFieldID(rectClass.get(), name, "F");
    if (!field) return nullptr;
    env->SetFloatField(rect, field, value);
  }
  return rect;
}

// Searches the crop of `photo`, an image or a blob, and returns it as a FrameRect.
template <typename Photo>
jobject searchFraming(JNIEnv* env, const LumiskWrapper& wrapper, const Photo& photo,
                      jobject javaParam) {
  if (!javaParam) {
    jniThrowException(env, kIllegalArgumentException, "Invalid argument : param is NULL.");
    return nullptr;
  }
  const JavaObject java(env, javaParam);
  _jov_voglib_param_t param{};
  param.mode = knownOr(kJovFramingAll, java.getInt("getMode"));
  param.fAspectRatio = java.getFloat("getAspectRatio");
  param.fMagnificationLimit = java.getFloat("getMagnificationLimit");
  if (java.failed()) return nullptr;

  _jov_frame_rect_t crop{};
  return newFrameRect(env, wrapper.searchFraming(&photo, &param, &crop) ? &crop : nullptr);
}

void nativeSetup(JNIEnv* env, jobject self) { context.setup(env, self); }

void nativeRelease(JNIEnv* env, jobject self) { context.release(env, self); }

void nativeSetJovConfigFile(JNIEnv* env, jobject self, jstring javaPath) {
  context.with(env, self, [&](LumiskWrapper& wrapper) {
    if (const auto path = pathArgument(env, javaPath, kNullConfigPath))
      wrapper.setJovConfigFile(path->c_str());
  });
}

jbyteArray nativeAnalyzePhoto(JNIEnv* env, jobject self, jobject javaImage) {
  return context.with(env, self, [&](const LumiskWrapper& wrapper) {
    return withImage(env, javaImage, nullptr, [&](const _jov_image_t& image) -> jbyteArray {
      std::vector<int8_t> scratch(MetaData::kCapacity);
      MetaData blob{0, scratch.data()};
      if (!wrapper.analyzePhoto(&image, &blob)) return nullptr;
      const jbyteArray bytes = env->NewByteArray(blob.size);
      if (bytes) env->SetByteArrayRegion(bytes, 0, blob.size, blob.buffer);
      return bytes;
    });
  });
}

jobject nativeSearchFramingInImage(JNIEnv* env, jobject self, jobject javaImage,
                                   jobject javaParam) {
  return context.with(env, self, [&](const LumiskWrapper& wrapper) {
    return withImage(env, javaImage, kNoImageBuffer, [&](const _jov_image_t& image) {
      return searchFraming(env, wrapper, image, javaParam);
    });
  });
}

jobject nativeSearchFramingInMeta(JNIEnv* env, jobject self, jobject javaMeta, jobject javaParam) {
  return context.with(env, self, [&](const LumiskWrapper& wrapper) -> jobject {
    if (!javaMeta) return illegalState(env, "No Image meta available");
    const JavaObject java(env, javaMeta);
    const LocalRef array = java.getBytes("getMeta");
    const jint size = java.getInt("getBufferSize");
    if (java.failed()) return nullptr;

    const ByteElements bytes(env, array.get());
    if (!bytes || size < 0 || size > bytes.size())
      return illegalState(env, "imageMeta buffer is not available");
    return searchFraming(env, wrapper, _jov_photo_meta_t{size, bytes.data()}, javaParam);
  });
}

}  // namespace
}  // namespace slideshow

int register_com_orlavane_melodeck_lib_Lumisk(JNIEnv* env) {
  using namespace slideshow;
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
