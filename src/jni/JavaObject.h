#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "jni/JavaString.h"
#include "jni/LocalRef.h"

namespace slideshow {

// Calls the getters of a Java object, which are looked up by name on the object's own class.
//
// A getter that is missing or throws leaves its exception pending for the Java caller. From then
// on, as for a null object, every getter gives zero or null without a call into the VM, so a native
// may read a run of values and ask failed() once.
class JavaObject {
 public:
  JavaObject(JNIEnv* env, jobject object)
      : env_(env), object_(object), class_(env, object ? env->GetObjectClass(object) : nullptr) {}

  bool failed() const { return env_->ExceptionCheck(); }

  jint getInt(const char* name) const { return call(&JNIEnv::CallIntMethod, name, "()I"); }
  jlong getLong(const char* name) const { return call(&JNIEnv::CallLongMethod, name, "()J"); }
  jfloat getFloat(const char* name) const { return call(&JNIEnv::CallFloatMethod, name, "()F"); }
  jdouble getDouble(const char* name) const { return call(&JNIEnv::CallDoubleMethod, name, "()D"); }

  LocalRef<jbyteArray> getBytes(const char* name) const {
    return getObject<jbyteArray>(name, "()[B");
  }
  LocalRef<jintArray> getInts(const char* name) const { return getObject<jintArray>(name, "()[I"); }

  std::optional<std::string> getString(const char* name) const {
    return toUtf8(env_, getObject<jstring>(name, "()Ljava/lang/String;").get());
  }

  // The element of a list.
  LocalRef<jobject> get(jint index) const {
    return getObject<jobject>("get", "(I)Ljava/lang/Object;", index);
  }

 private:
  template <typename Result, typename... Args>
  Result call(Result (JNIEnv::*invoke)(jobject, jmethodID, ...), const char* name,
              const char* signature, Args... args) const {
    if (!object_ || failed()) return {};
    const jmethodID method = env_->GetMethodID(class_.get(), name, signature);
    if (!method) return {};
    const Result result = (env_->*invoke)(object_, method, args...);
    return failed() ? Result{} : result;
  }

  template <typename Ref, typename... Args>
  LocalRef<Ref> getObject(const char* name, const char* signature, Args... args) const {
    return {env_, static_cast<Ref>(call(&JNIEnv::CallObjectMethod, name, signature, args...))};
  }

  JNIEnv* env_;
  jobject object_;
  LocalRef<jclass> class_;
};

}  // namespace slideshow
