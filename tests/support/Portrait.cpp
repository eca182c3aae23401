/*
 * Decodes the portrait on the first call and hands later callers the same picture.
 */
#include "support/Portrait.h"

#include "faces/DataFiles.h"
#include "faces/Jpeg.h"

namespace tessaro::test {

const faces::GrayPicture& portrait() {
  static const faces::GrayPicture picture = faces::decodeJpeg(faces::readBytes(TESSARO_PORTRAIT));
  return picture;
}

}  // namespace tessaro::test
