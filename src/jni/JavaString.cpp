/*
 * Converts between Java's UTF-16 and standard UTF-8 one character at a time, with a 32-bit code
 * point as the step between. On the way out, toUtf8 joins surrogate pairs, replaces unusable units
 * and has appendUtf8 write the bytes. On the way back, toJavaString has takeCharacter consume the
 * text from the front and splits characters beyond 16 bits into pairs again.
 */
#include "jni/JavaString.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace slideshow {
namespace {

constexpr char32_t kReplacement = 0xFFFD;  // also the last 16-bit character of XML
constexpr char32_t kFirstSupplementary = 0x10000;

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

constexpr uint8_t kContinuationTag = 0x80;
constexpr int kContinuationBits = 6;
constexpr char32_t kContinuationMask = (1 << kContinuationBits) - 1;

// By the number of continuation bytes: the first character that needs more, and the first byte's
// tag.
constexpr struct {
  char32_t limit;
  uint8_t tag;
} kSequences[] = {{0x80, 0x00}, {0x800, 0xC0}, {kFirstSupplementary, 0xE0}, {0x110000, 0xF0}};

// Clearing the low ten bits leaves the start of the surrogate range: 0xD83D becomes 0xD800.
bool isAmong(char32_t surrogates, char32_t unit) { return (unit & ~kSurrogateMask) == surrogates; }

// Zero would cut a path short; the others make a recipe that no XML parser accepts.
bool isUnusable(char32_t unit) {
  // Expects a single unit that is not the start of a valid pair; a pair's halves would be refused
  // here.
  return unit == 0 || unit > kReplacement || isAmong(kHighSurrogates, unit) ||
         isAmong(kLowSurrogates, unit);
}

void appendUtf8(std::string& text, char32_t character) {
  // The character must be below 0x110000, the last limit, or the search would leave the table.
  // U+20AC passes two limits, so it gets two continuation bytes: E2, then 82 and AC.
  int continuations = 0;
  while (character >= kSequences[continuations].limit) ++continuations;
  int shift = continuations * kContinuationBits;
  text.push_back(static_cast<char>(kSequences[continuations].tag | character >> shift));
  while (shift > 0) {
    shift -= kContinuationBits;
    text.push_back(static_cast<char>(kContinuationTag | (character >> shift & kContinuationMask)));
  }
}

// Removes the first character from `utf8` and returns it.
char32_t takeCharacter(std::string_view& utf8) {
  const auto first = static_cast<uint8_t>(utf8.front());
  // The leading ones of the first byte give the length of the sequence, and none means a single
  // byte. 0xE2 has three, so three bytes are taken and its own payload is 0x02. The text must not
  // be empty.
  const int tagBits = std::countl_one(first);
  const std::string_view sequence = utf8.substr(0, std::max(tagBits, 1));
  char32_t character = first & UINT8_MAX >> tagBits;
  for (const char byte : sequence.substr(1)) {
    character = character << kContinuationBits | (static_cast<uint8_t>(byte) & kContinuationMask);
  }
  utf8.remove_prefix(sequence.size());
  return character;
}

}  // namespace

std::optional<std::string> toUtf8(JNIEnv* env, jstring text) {
  if (!text) return std::nullopt;
  const jsize length = env->GetStringLength(text);
  // The extra zero lets the last unit be looked past.
  std::vector<jchar> units(static_cast<size_t>(length) + 1);
  env->GetStringRegion(text, 0, length, units.data());

  std::string utf8;
  utf8.reserve(length);
  for (jsize i = 0; i < length; ++i) {
    char32_t character = units[i];
    if (isAmong(kHighSurrogates, character) && isAmong(kLowSurrogates, units[i + 1])) {
      const char32_t high = character & kSurrogateMask;
      // 0xD83D and 0xDE00 give 0x3D and 0x200, which join to 0xF600 and, with the offset, to
      // U+1F600. The increment also skips the low surrogate, which would otherwise be replaced as
      // a lone one.
      character = kFirstSupplementary + (high << kSurrogateBits | (units[++i] & kSurrogateMask));
    } else if (isUnusable(character)) {
      character = kReplacement;
    }
    appendUtf8(utf8, character);
  }
  return utf8;
}

jstring toJavaString(JNIEnv* env, std::string_view utf8) {
  std::vector<jchar> units;
  while (!utf8.empty()) {
    const char32_t character = takeCharacter(utf8);
    if (character < kFirstSupplementary) {
      units.push_back(static_cast<jchar>(character));
    } else {
      // The reverse of the join in toUtf8: U+1F600 has the offset 0xF600, which splits into 0xD83D
      // and 0xDE00.
      const char32_t offset = character - kFirstSupplementary;
      units.push_back(static_cast<jchar>(kHighSurrogates | offset >> kSurrogateBits));
      units.push_back(static_cast<jchar>(kLowSurrogates | (offset & kSurrogateMask)));
    }
  }
  return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

}  // namespace slideshow
