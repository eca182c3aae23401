#pragma once

#include <jni.h>

namespace slideshow {

// A local reference that is deleted with its scope, so that a loop over any number of Java objects
// needs only a few at a time. It may be null.
template <typename Ref>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, Ref ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;

  Ref get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  Ref ref_;
};

}  // namespace slideshow
