// The checks of lyrics events.

#include "music/timeline/EventDecoder.h"
#include "music/validator/Checks.h"

namespace tessaro::music {
namespace {

// ASCII needs 7 bits, so the top bit of the three character bytes has to be 0.
constexpr uint32_t kSpareAsciiBits = 0x808080;
constexpr Range kContinuationBytes{0x80, 0xBF};

// What goes with a leading byte. An event holds one character, or the head of one that a
// continuation event completes.
struct Utf8Form {
  Range leads;
  bool hasSecond;
  bool hasThird;
  bool continues;
};

constexpr Utf8Form kSingleByte{{0x00, 0xFF}, false, false, false};
// hasSecond and hasThird say which bytes share the event with the lead: 0xE2 needs both, while
// 0xF0 stands alone and leaves the rest to the next event.
constexpr Utf8Form kSequences[] = {
    {{0xC0, 0xDF}, true, false, false}, {{0xE0, 0xEF}, true, true, false},
    {{0xF0, 0xF7}, false, false, true}, {{0xF8, 0xFB}, true, false, true},
    {{0xFC, 0xFD}, true, true, true},
};

const Utf8Form& formOf(uint8_t lead) {
  for (const Utf8Form& form : kSequences) {
    if (form.leads.holds(lead)) return form;
  }
  // Plain characters and continuation bytes end up here, as do 0xFE and 0xFF.
  return kSingleByte;
}

bool isOfCategory(const RUTORawEvent* event, RUTOCategory category) {
  return event && categoryOf(*event) == category;
}

bool isContinuation(const RUTORawEvent* event) {
  return isOfCategory(event, kRutoUtf8Lyrics) && kContinuationBytes.holds(lyricsOf(*event).text[0]);
}

bool isLongSequence(const RUTORawEvent* event) {
  return isOfCategory(event, kRutoUtf8Lyrics) && lyricsOf(*event).isLongSequence != 0;
}

void checkAscii(const EventUnderCheck& event) {
  const auto [first, second, third] = lyricsOf(event).text;
  // The characters fill the event from the front: 65, 66, 0 passes, while 65, 0, 66 has a hole.
  const bool hasHole = (first == 0 && second != 0) || (second == 0 && third != 0);
  if ((event.word & kSpareAsciiBits) != 0 || hasHole) event.reportWord(kRutoLyricsAscii);

  const RUTORawEvent* next = event.next();
  // Text at one position has to fill an event before it goes on in the next, so a free third place
  // here is reported at the event that follows.
  if (third == 0 && isOfCategory(next, kRutoAsciiLyrics) && next->position == event.position) {
    event.reportNextWord(kRutoLyricsChunk, event.position);
  }
}

void checkUtf8(const EventUnderCheck& event) {
  const auto [lead, second, third] = lyricsOf(event).text;
  const Utf8Form& form = formOf(lead);
  if (form.hasSecond != (second != 0) || form.hasThird != (third != 0)) {
    event.reportWord(kRutoLyricsUtf8);
  }
  if (isContinuation(&event) && !isLongSequence(event.previous())) {
    event.reportWord(kRutoLyricsUtf8);
  }
  if (!form.continues) return;

  const RUTORawEvent* next = event.next();
  // A null `next` fails isContinuation too, so the branch below can dereference it.
  if (!isContinuation(next)) {
    event.reportWord(kRutoLyricsUtf8);
  } else if (next->position != event.position) {
    event.reportNextWord(kRutoLyricsChunk, next->position);
  }
}

}  // namespace

void LyricsCheck::check(const EventUnderCheck& event) {
  if (event.category() == kRutoAsciiLyrics) {
    checkAscii(event);
  } else {
    checkUtf8(event);
  }

  // Once lastPosition_ is set there has been an earlier event, so previous() is not null below. A
  // chord at 100 between two lyrics events at 100 splits their text, and the second of them is
  // reported.
  if (!lastPosition_) {
    const auto [first, second, third] = lyricsOf(event).text;
    if ((first | second | third) == 0) event.reportNextWord(kRutoLyricsBeginEmpty, event.position);
  } else if (const RUTORawEvent& previous = *event.previous();
             !isLyrics(previous) && previous.position <= *lastPosition_) {
    event.reportWord(kRutoLyricsChunk, previous.position);
  }
  lastPosition_ = event.position;
}

}  // namespace tessaro::music
