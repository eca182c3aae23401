#pragma once

#include "base/ByteWriter.h"
#include "tessaro/Vemo.h"

namespace tessaro {

// A record without faces, areas or features that carries the versions of this library.
_VemoMeta newMeta();

// The blob that VemoParseMeta reads `meta` from (docs/photo-metadata.md). The record's arrays are
// only read, so they may be borrowed.
//
// Of a face it leaves out what nothing interprets: the word, byte, status and class fields. Areas
// after the first 255 are dropped. There must be fewer than 65536 faces, each of less than 64 KiB.
Bytes writeMeta(const _VemoMeta& meta);

}  // namespace tessaro
