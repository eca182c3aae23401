// Any bytes are a PPM file. An image that is read from one survives being saved and read again.

#include "FuzzTarget.h"
#include "support/Files.h"
#include "support/TestImage.h"
#include "tessaro/jni/BrixFile.h"

namespace tessaro::fuzz {

std::vector<Bytes> seeds() {
  return {test::bytesOf("P6\n2 1\n255\nabcdef"),
          test::bytesOf("P6\n# size\n1 3\n# maximum\n15\nabcdefghi")};
}

void run(ByteSpan input) {
  static const test::TempDir dir;
  const std::string path = dir.write("image.ppm", input);
  const ImagePtr image(BrixCreateFromPpm(path.c_str()));
  if (!image) return;
  const Bytes pixels = test::pixelsOf(image.get());
  require(isValidImage(image.get()) && pixels.size() < input.size());

  require(BrixSaveToPpm(path.c_str(), image.get()) == kNibOk);
  const ImagePtr again(BrixCreateFromPpm(path.c_str()));
  require(again && again->width == image->width && test::pixelsOf(again.get()) == pixels);
}

}  // namespace tessaro::fuzz
