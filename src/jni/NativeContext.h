#pragma once

#include <jni.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <type_traits>

#include "base/Allocation.h"
#include "jni/JniUtility.h"
#include "jni/LocalRef.h"

namespace slideshow {

// The names by which one Java class is found and reported.
struct JavaClassNames {
  const char* path;
  const char* logTag;
  const char* noFieldMessage;
  const char* noWrapperMessage;
};

// The wrappers of the live objects of one Java class.
//
// An object's field mNativeContext is an int, too narrow for an address, so it holds a key into
// this table. A key counts only for the object that it was given to: a stale, copied or made-up
// value is no context. The table is thread-safe, and a wrapper outlives its release until the
// natives that are using it have returned.
template <typename Wrapper>
class NativeContext {
 public:
  explicit NativeContext(const JavaClassNames& names) noexcept : names_(names) {}

  int registerNatives(JNIEnv* env, std::span<const JNINativeMethod> methods) {
    const LocalRef javaClass(env, env->FindClass(names_.path));
    if (!javaClass) return JNI_ERR;
    field_ = env->GetFieldID(javaClass.get(), "mNativeContext", "I");
    if (!field_) {
      __android_log_print(ANDROID_LOG_ERROR, names_.logTag, "%s", names_.noFieldMessage);
      return JNI_ERR;
    }
    return jniRegisterNativeMethods(env, names_.path, methods.data(),
                                    static_cast<int>(methods.size()));
  }

  // Gives the object a fresh wrapper in place of any that it has.
  void setup(JNIEnv* env, jobject object) {
    const jint oldKey = env->GetIntField(object, field_);
    const jweak owner = env->NewWeakGlobalRef(object);
    const jint key =
        owner ? tessaro::guarded(kNoContext, [&] { return add(owner, oldKey); }) : kNoContext;
    if (key == kNoContext) {
      if (owner) env->DeleteWeakGlobalRef(owner);
      throwOutOfMemory(env);
      return;
    }
    release(env, object);
    env->SetIntField(object, field_, key);
  }

  void release(JNIEnv* env, jobject object) {
    const std::lock_guard lock(mutex_);
    if (const auto entry = entryOf(env, object); entry != entries_.end()) {
      env->DeleteWeakGlobalRef(entry->second.owner);
      entries_.erase(entry);
    }
    env->SetIntField(object, field_, kNoContext);
  }

  // Runs the body of a native on the object's wrapper. Without a wrapper, or when memory runs out,
  // it throws to Java and returns zero or null.
  template <typename Body, typename Result = std::invoke_result_t<Body, Wrapper&>>
  Result with(JNIEnv* env, jobject object, Body body) noexcept {
    try {
      if (const std::shared_ptr<Wrapper> wrapper = wrapperOf(env, object)) return body(*wrapper);
      jniThrowException(env, kIllegalStateException, names_.noWrapperMessage);
    } catch (const std::bad_alloc&) {
      throwOutOfMemory(env);
    } catch (const std::length_error&) {
      throwOutOfMemory(env);
    }
    return Result();
  }

 private:
  static constexpr jint kNoContext = 0;

  struct Entry {
    jweak owner;
    std::shared_ptr<Wrapper> wrapper;
  };

  // The new key differs from `oldKey`, which may be made up and is about to be released.
  jint add(jweak owner, jint oldKey) {
    const std::lock_guard lock(mutex_);
    do {
      lastKey_ = lastKey_ % INT32_MAX + 1;
    } while (lastKey_ == oldKey || entries_.contains(lastKey_));
    entries_.emplace(lastKey_, Entry{owner, std::make_shared<Wrapper>()});
    return lastKey_;
  }

  std::shared_ptr<Wrapper> wrapperOf(JNIEnv* env, jobject object) {
    const std::lock_guard lock(mutex_);
    const auto entry = entryOf(env, object);
    return entry == entries_.end() ? nullptr : entry->second.wrapper;
  }

  // The caller holds the mutex.
  typename std::map<jint, Entry>::iterator entryOf(JNIEnv* env, jobject object) {
    const auto entry = entries_.find(env->GetIntField(object, field_));
    const bool owned = entry != entries_.end() && env->IsSameObject(entry->second.owner, object);
    return owned ? entry : entries_.end();
  }

  const JavaClassNames names_;
  jfieldID field_ = nullptr;
  std::mutex mutex_;
  std::map<jint, Entry> entries_;
  jint lastKey_ = kNoContext;
};

}  // namespace slideshow
