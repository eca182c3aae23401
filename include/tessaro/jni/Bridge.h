// What libtessaro_jni exports for native callers, beside the JNI_OnLoad that the Java VM calls.
// Each takes the calling thread's JNIEnv and keeps nothing of its arguments. A class is registered
// before any of its natives runs.
#pragma once

#include <jni.h>

#include "tessaro/Api.h"

// Register the natives of one Java class, as JNI_OnLoad does for both. 0, or -1 when the class, its
// field mNativeContext or one of its native methods is missing.
TESSARO_API int register_com_orlavane_melodeck_lib_Tessaro(JNIEnv* env);
TESSARO_API int register_com_orlavane_melodeck_lib_Lumisk(JNIEnv* env);

extern "C" {

// Registers `count` native methods with the class at `classPath`. 0, or -1 after a log line.
TESSARO_API int jniRegisterNativeMethods(JNIEnv* env, const char* classPath,
                                         const JNINativeMethod* methods, int count);

// Throws a new exception of the class at `classPath` in place of any that is pending. 0, or -1 when
// it cannot be thrown.
TESSARO_API int jniThrowException(JNIEnv* env, const char* classPath, const char* message);
}
