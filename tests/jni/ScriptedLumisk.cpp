// A libLumisk that does as the tests' Java class Probe tells it and records how it was called.
// Being the tests' only native code, it also lends Probe the log and the heap's size.

#include <Lumisk.h>
#include <jni.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>

namespace {

constexpr int kScriptedFailure = 0x2A;

std::string failingCall;
int32_t blobSize = 0;
std::ostringstream calls;
int savedStandardError = -1;

// A call is recorded before its status is chosen, so a failing one shows up too. answer("dispose")
// appends "dispose;", and any arguments follow the name with a blank before each.
template <typename... Arguments>
int answer(const char* call, const Arguments&... arguments) {
  calls << call;
  ((calls << ' ' << arguments), ...);
  calls << ';';
  return call == failingCall ? kScriptedFailure : 0;
}

std::string textOf(JNIEnv* env, jstring text) {
  const char* characters = env->GetStringUTFChars(text, nullptr);
  std::string copy = characters;
  env->ReleaseStringUTFChars(text, characters);
  return copy;
}

}  // namespace

int JovInitializeLumisk(const char* pConfigPath) { return answer("initialize", pConfigPath); }

int JovFinalizeLumisk() { return answer("finalize"); }

int JovAnalyzePhoto(const _jov_image_t* image, int analyses, int flags, _jov_photo_meta_t* meta) {
  // Reads the first pixel, so the image must hold at least one. On failure meta stays as the
  // caller left it.
  const int status = answer("analyze", image->nWidth, image->nHeight, image->nPitch, image->order,
                            image->pPixels[0], analyses, flags);
  if (status == 0) {
    *meta = {blobSize, new int8_t[std::max(blobSize, 0)]};
    for (int32_t i = 0; i < blobSize; ++i) meta->pBuffer[i] = static_cast<int8_t>(i);
  }
  return status;
}

int JovDisposePhotoMeta(_jov_photo_meta_t* meta) {
  // Clears the caller's struct before the buffer goes, so disposing it twice deletes a null
  // pointer the second time.
  delete[] std::exchange(*meta, {}).pBuffer;
  return answer("dispose");
}

int JovSearchFraming(const _jov_photo_meta_t* meta, const _jov_voglib_param_t* param,
                     _jov_frame_rect_t* rect) {
  *rect = {0.125f, 0.25f, 0.5f, 0.75f};
  return answer("search", meta->nBufferSize, param->mode, param->fAspectRatio,
                param->fMagnificationLimit);
}

#define PROBE(Result, name) extern "C" JNIEXPORT Result Java_com_orlavane_melodeck_lib_Probe_##name

PROBE(void, script)(JNIEnv* env, jclass, jstring call, jint size) {
  failingCall = textOf(env, call);
  blobSize = size;
  calls.str("");
}

PROBE(jstring, calls)(JNIEnv* env, jclass) { return env->NewStringUTF(calls.str().c_str()); }

PROBE(void, redirectLog)(JNIEnv* env, jclass, jstring path) {
  // Kept before the switch, so restoreLog can undo it even when the file does not open.
  savedStandardError = dup(STDERR_FILENO);
  if (FILE* file = std::fopen(textOf(env, path).c_str(), "w")) {
    dup2(fileno(file), STDERR_FILENO);
    // dup2 made a second descriptor, so the log stays open after this one closes.
    std::fclose(file);
  }
}

PROBE(void, restoreLog)(JNIEnv*, jclass) {
  dup2(savedStandardError, STDERR_FILENO);
  close(savedStandardError);
}

PROBE(jlong, nativeBytesInUse)(JNIEnv*, jclass) {
  const struct mallinfo2 heap = mallinfo2();
  // Adds the bytes handed out from malloc's arena to those it mapped directly, which the first
  // figure leaves out.
  return static_cast<jlong>(heap.uordblks + heap.hblkhd);
}
