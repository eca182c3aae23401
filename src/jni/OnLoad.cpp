// What the Java VM calls when it loads the bridge.
#include "tessaro/jni/Bridge.h"

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
  if (register_com_orlavane_melodeck_lib_Tessaro(env) < 0) return JNI_ERR;
  if (register_com_orlavane_melodeck_lib_Lumisk(env) < 0) return JNI_ERR;
  return JNI_VERSION_1_4;
}
