/*
 * Registers tables of natives and throws Java exceptions by class name, reporting JNI_OK or
 * JNI_ERR. The class reference is released on every return.
 */
#include "jni/JniUtility.h"

#include "jni/LocalRef.h"

using namespace slideshow;

namespace {

constexpr char kLogTag[] = "SlideshowUtility";

}  // namespace

int jniRegisterNativeMethods(JNIEnv* env, const char* classPath, const JNINativeMethod* methods,
                             int count) {
  const LocalRef javaClass(env, env->FindClass(classPath));
  if (!javaClass) {
    BRIDGE_ERROR("FindClass is NULL.");
    return JNI_ERR;
  }
  if (env->RegisterNatives(javaClass.get(), methods, count) < 0) {
    BRIDGE_ERROR("RegisterNatives is failed..");
    return JNI_ERR;
  }
  return JNI_OK;
}

int jniThrowException(JNIEnv* env, const char* classPath, const char* message) {
  // FindClass must not be called with an exception pending, so an earlier one gives way to the new
  // one.
  env->ExceptionClear();
  const LocalRef javaClass(env, env->FindClass(classPath));
  return javaClass && env->ThrowNew(javaClass.get(), message) == 0 ? JNI_OK : JNI_ERR;
}
