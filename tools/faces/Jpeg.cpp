/*
 * Turns a JPEG held in memory into a grey picture through libjpeg, whose fatal errors become an
 * exception. decodeJpeg() owns the decoder and its error state, while decode() takes the steps
 * that can fail and returns false when one does. This split keeps objects with destructors out of
 * the way of longjmp(), which would skip them.
 */
#include "faces/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>

// After <cstdio>, which it needs and does not include.
#include <jpeglib.h>

namespace tessaro::faces {
namespace {

// libjpeg's error handler must not return, and an exception may not cross its C frames.
[[noreturn]] void leaveDecoder(j_common_ptr decoder) {
  std::longjmp(*static_cast<std::jmp_buf*>(decoder->client_data), 1);
}

bool decode(jpeg_decompress_struct& decoder, ByteSpan file, GrayPicture& picture) {
  std::jmp_buf onError;
  decoder.client_data = &onError;
  if (setjmp(onError) != 0) return false;

  // Creating the decoder clears the struct but keeps err and client_data, so both can be set
  // beforehand and an error in this very call is caught too.
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, file.data(), file.size());
  jpeg_read_header(&decoder, TRUE);
  decoder.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&decoder);
  picture = GrayPicture(static_cast<int32_t>(decoder.output_width),
                        static_cast<int32_t>(decoder.output_height));
  for (int32_t y = 0; y < picture.height; ++y) {
    JSAMPROW row = picture.row(y);
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  return true;
}

}  // namespace

GrayPicture decodeJpeg(ByteSpan file) {
  jpeg_error_mgr errors{};
  jpeg_decompress_struct decoder{};
  decoder.err = jpeg_std_error(&errors);
  errors.error_exit = leaveDecoder;
  // Destroying also works on a zeroed struct, so this covers a decoder whose creation failed.
  const std::unique_ptr<jpeg_decompress_struct, void (*)(j_decompress_ptr)> cleanUp(
      &decoder, jpeg_destroy_decompress);

  GrayPicture picture;
  if (decode(decoder, file, picture)) return picture;
  char message[JMSG_LENGTH_MAX];
  errors.format_message(reinterpret_cast<j_common_ptr>(&decoder), message);
  throw std::runtime_error(message);
}

}  // namespace tessaro::faces
