// Any bytes are a configuration file that the engine starts with.

#include "FuzzTarget.h"
#include "engine/common/DaxLog.h"
#include "support/Files.h"
#include "tessaro/Tessaro.h"

namespace tessaro::fuzz {

std::vector<Bytes> seeds() {
  return {
      test::bytesOf("# comment\n{Tessaro}\n[Log]\nUsePrintf=\"true\"\r\nLevel.Tessaro=\"WARN\"\n"
                    "[Tessaro]\nRandomSeed=42\n")};
}

void run(ByteSpan input) {
  static const test::TempDir dir;
  const int status = JovInitializeTessaro(dir.write("engine.conf", input).c_str());
  require(status == kJovStatusOk ||
          (status == kJovStatusFileNotOpened && input.size() > DaxConfig::kMaxLineLength));
  // Nothing is logged: the input would choose the file to write to.
  DaxLog::ShouldDisplay(kModuleName, "Tessaro", DAXLOG_LEVEL::Error);
  require(JovFinalizeTessaro() == kJovStatusOk);
}

}  // namespace tessaro::fuzz
