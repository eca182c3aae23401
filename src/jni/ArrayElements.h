#pragma once

#include <jni.h>

namespace slideshow {

// The elements of a Java array, for reading within a scope. False for a null array and when the VM
// cannot supply them.
template <typename Array, typename Element, auto kGet, auto kRelease>
class ArrayElements {
 public:
  ArrayElements(JNIEnv* env, Array array)
      : env_(env),
        array_(array),
        size_(array ? env->GetArrayLength(array) : 0),
        data_(array ? (env->*kGet)(array, nullptr) : nullptr) {}
  ~ArrayElements() {
    // Nothing was written, so a copy of a large picture need not be copied back.
    if (data_) (env_->*kRelease)(array_, data_, JNI_ABORT);
  }
  ArrayElements(const ArrayElements&) = delete;
  ArrayElements& operator=(const ArrayElements&) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  Element* data() const { return data_; }
  jsize size() const { return size_; }

 private:
  JNIEnv* env_;
  Array array_;
  jsize size_;
  Element* data_;
};

using ByteElements = ArrayElements<jbyteArray, jbyte, &JNIEnv::GetByteArrayElements,
                                   &JNIEnv::ReleaseByteArrayElements>;
using IntElements =
    ArrayElements<jintArray, jint, &JNIEnv::GetIntArrayElements, &JNIEnv::ReleaseIntArrayElements>;

}  // namespace slideshow
