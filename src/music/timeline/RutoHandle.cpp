// The RUTO functions that find, load, validate and release a timeline.

#include "base/Allocation.h"
#include "music/timeline/TimelineDecoder.h"
#include "music/validator/TimelineValidator.h"

using namespace tessaro;
using namespace tessaro::music;

namespace {

// Counting does not decode anything, so a frame counted here can still be refused by load.
int timelineCount(ByteSource source, uint32_t* count) {
  if (!source.isValid() || !count) return kRutoInvalidArgument;
  return guarded(kRutoOutOfMemory, [&] {
    *count = countFrames(source, kZelkaFrameSTMM);
    return kRutoOk;
  });
}

// Finds the frame, reads its record and runs body on it; a failure in any of these steps before
// body gives kRutoNoTimeline. The source is passed by reference because load goes on to read the
// payload from it.
template <typename Body>
int withTimelineFrame(ByteSource& source, uint32_t index, Body body) {
  if (!source.isValid()) return kRutoInvalidArgument;
  return guarded(kRutoOutOfMemory, [&] {
    std::optional<Frame> frame = findFrame(source, kZelkaFrameSTMM, index);
    // The order matters: the frame must exist before its record is read, and hasError judges it
    // after that.
    if (!frame || !readRecord(source, *frame) || hasError(*frame)) return kRutoNoTimeline;
    return body(*frame);
  });
}

int frameOffset(ByteSource source, uint32_t index, uint32_t* offset, uint32_t* length) {
  // Checked before the source is touched, as the body writes both without a further test.
  if (!offset || !length) return kRutoInvalidArgument;
  return withTimelineFrame(source, index, [&](const Frame& frame) {
    *offset = frame.offset;
    *length = frame.length();
    return kRutoOk;
  });
}

// Copies the header without decoding the payload, so it can succeed for a timeline that load
// refuses.
int headerInfo(ByteSource source, uint32_t index, RUTOHeaderInfo* header) {
  if (!header) return kRutoInvalidArgument;
  return withTimelineFrame(source, index, [&](const Frame& frame) {
    *header = frame.header;
    return kRutoOk;
  });
}

// The handle is emptied before anything else can fail, so a failed load leaves no stale pointers
// in it. Its old content is not freed, so a handle in use must go through RUTOUnsetZelka first.
int load(ByteSource source, uint32_t index, RUTOHandle* handle) {
  if (!handle) return kRutoInvalidArgument;
  *handle = {};
  return withTimelineFrame(source, index, [&](const Frame& frame) {
    const std::optional<ByteSpan> payload = wholePayload(source, frame);
    if (!payload) return kRutoNoTimeline;
    // Owns the decoded parts until release hands them to the caller, which happens only after
    // every check has passed.
    OwnedHandle decoded;
    // Only errors are collected, so warnings do not stop a load.
    FindingList errors(FindingList::Wanted::Errors);
    RUTOStatus status = decodeTimeline(frame.header, *payload, *decoded.get());
    if (status == kRutoOk) status = rutoCheckFormat(*decoded.get(), errors);
    if (status != kRutoOk) return status;
    // The status tells whether the check itself succeeded and the list what it found, so both have
    // to be tested.
    if (errors.count() > 0) return kRutoFormatError;
    *handle = decoded.release();
    return kRutoOk;
  });
}

}  // namespace

// The two variants of each function below differ only in the ByteSource they build: a buffer with
// its size, or a callback with its user pointer.
int RUTOGetTimelineMetaCount(const uint8_t* buffer, uint32_t size, uint32_t* count) {
  return timelineCount({buffer, size}, count);
}

int RUTOGetTimelineMetaCount2(ZELKAReadCallback read, void* user, uint32_t* count) {
  return timelineCount({read, user}, count);
}

int RUTOGetFrameOffset(const uint8_t* buffer, uint32_t size, uint32_t index, uint32_t* offset,
                       uint32_t* length) {
  return frameOffset({buffer, size}, index, offset, length);
}

int RUTOGetFrameOffset2(ZELKAReadCallback read, void* user, uint32_t index, uint32_t* offset,
                        uint32_t* length) {
  return frameOffset({read, user}, index, offset, length);
}

int RUTOGetHeaderInfo(const uint8_t* buffer, uint32_t size, uint32_t index,
                      RUTOHeaderInfo* header) {
  return headerInfo({buffer, size}, index, header);
}

int RUTOGetHeaderInfo2(ZELKAReadCallback read, void* user, uint32_t index, RUTOHeaderInfo* header) {
  return headerInfo({read, user}, index, header);
}

int RUTOSetZelka(const uint8_t* buffer, uint32_t size, uint32_t index, RUTOHandle* handle) {
  return load({buffer, size}, index, handle);
}

int RUTOSetZelka2(ZELKAReadCallback read, void* user, uint32_t index, RUTOHandle* handle) {
  return load({read, user}, index, handle);
}

// Frees from the inside out, because each outer block holds the pointers to the inner ones:
// categories before audio, zones before the zone table. Null parts are stepped over, so a partly
// filled or empty handle is accepted. The final reset keeps a second call from freeing the same
// blocks again.
int RUTOUnsetZelka(RUTOHandle* handle) {
  if (!handle) return kRutoInvalidArgument;
  if (const RUTOEventPart* part = handle->eventPart) {
    if (part->audio) ruto_free(part->audio->categories);
    ruto_free(part->audio);
    ruto_free(part->events);
  }
  if (handle->zoneTable) ruto_free(handle->zoneTable->zones);
  ruto_free(handle->eventPart);
  ruto_free(handle->zoneTable);
  ruto_free(handle->header);
  *handle = {};
  return kRutoOk;
}

// Found errors do not show in the status alone; the caller has to look at the count as well. The
// count is written even when the check returns a failure. Any nonzero withWarnings adds the
// warnings.
int RUTOGetFormatError(const RUTOHandle* handle, ZELKAFormatError* list, uint32_t capacity,
                       uint32_t* count, uint32_t withWarnings) {
  if (!handle || !count) return kRutoInvalidArgument;
  using Wanted = FindingList::Wanted;
  FindingList findings(withWarnings != 0 ? Wanted::ErrorsAndWarnings : Wanted::Errors, list,
                       capacity);
  const RUTOStatus status = rutoCheckFormat(*handle, findings);
  *count = findings.count();
  return status;
}
