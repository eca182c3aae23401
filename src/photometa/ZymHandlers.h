// Handlers move one record between memory and its wire form. They point at the record and own
// nothing.
#pragma once

#include <cstdio>

#include "tessaro/Zym.h"

namespace tessaro {

class ZymRwHandlerInterface {
 public:
  virtual ~ZymRwHandlerInterface() = default;

  // The size of the wire form.
  virtual uint32_t Size() const = 0;

  // These two return Size(), or 0 when they fail.
  virtual uint32_t Write(uint8_t* buf, uint32_t size) const = 0;
  virtual uint32_t Read(const uint8_t* buf, uint32_t size) = 0;

  virtual void Dump(FILE* stream) const = 0;
};

// Read accepts only the signature, body size and major meta version that the header already holds,
// and leaves its minor meta version as it is.
class ZymFrameHeaderHandler final : public ZymRwHandlerInterface {
 public:
  static constexpr uint32_t kSize = 16;

  explicit ZymFrameHeaderHandler(_ZymFrameHeader* header) : header_(header) {}

  uint32_t Size() const override { return kSize; }
  uint32_t Write(uint8_t* buf, uint32_t size) const override;
  uint32_t Read(const uint8_t* buf, uint32_t size) override;
  void Dump(FILE* stream) const override;

 private:
  _ZymFrameHeader* header_;
};

// The body of a frame. A record has no padding, so its wire form has the size that it has in
// memory.
template <typename RecordType>
class ZymRecordHandler final : public ZymRwHandlerInterface {
 public:
  explicit ZymRecordHandler(RecordType* record) : record_(record) {}

  RecordType* GetData() const { return record_; }

  uint32_t Size() const override { return sizeof(RecordType); }
  uint32_t Write(uint8_t* buf, uint32_t size) const override;
  uint32_t Read(const uint8_t* buf, uint32_t size) override;
  void Dump(FILE* stream) const override;

 private:
  RecordType* record_;
};

using ZymMetaSimilarityHandler = ZymRecordHandler<_ZymMetaSimilarity>;
using ZymMetaRepresentativeHandler = ZymRecordHandler<_ZymMetaRepresentative>;
using ZymMetaColorLabelHandler = ZymRecordHandler<_ZymMetaColorLabel>;

}  // namespace tessaro
