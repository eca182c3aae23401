#include "engine/RecipeExporter/XmlText.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace tessaro {
namespace {

constexpr int kSignificantDigits = 6;
constexpr size_t kNonCharacterSize = 3;

bool isForbiddenControl(char byte) {
  return static_cast<unsigned char>(byte) < ' ' && byte != '\t' && byte != '\n' && byte != '\r';
}

// U+FFFE and U+FFFF, which are sound UTF-8 but no characters to XML.
bool startsWithNonCharacter(std::string_view text) {
  return text.starts_with("\xEF\xBF\xBE") || text.starts_with("\xEF\xBF\xBF");
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr uint8_t kFirstNonAscii = 0x80;
constexpr uint8_t kContinuationLow = 0x80;
constexpr uint8_t kContinuationHigh = 0xBF;

// The well-formed sequences of two bytes or more, by their first byte: how many continuation bytes
// follow, and the range of the second byte (the later ones lie in 80..BF).
constexpr struct {
  uint8_t firstLow, firstHigh;
  size_t continuations;
  uint8_t secondLow, secondHigh;
} kSequences[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF},  // U+0080..U+07FF; C0 and C1 would begin overlong forms
    {0xE0, 0xE0, 2, 0xA0, 0xBF},  // U+0800..U+0FFF, without overlong forms
    {0xE1, 0xEC, 2, 0x80, 0xBF},  // U+1000..U+CFFF
    {0xED, 0xED, 2, 0x80, 0x9F},  // U+D000..U+D7FF, without surrogates
    {0xEE, 0xEF, 2, 0x80, 0xBF},  // U+E000..U+FFFF
    {0xF0, 0xF0, 3, 0x90, 0xBF},  // U+10000..U+3FFFF, without overlong forms
    {0xF1, 0xF3, 3, 0x80, 0xBF},  // U+40000..U+FFFFF
    {0xF4, 0xF4, 3, 0x80, 0x8F},  // U+100000..U+10FFFF, and nothing above
};

struct Sequence {
  size_t length;
  bool wellFormed;
};

// The character that begins `text` with a byte from 80 on or, when it is ill-formed, its maximal
// subpart: the longest start of a well-formed sequence, or else the first byte alone.
Sequence firstSequence(std::string_view text) {
  const auto byteAt = [text](size_t i) { return static_cast<uint8_t>(text[i]); };
  const auto* kind = std::find_if(std::begin(kSequences), std::end(kSequences), [&](const auto& k) {
    return byteAt(0) >= k.firstLow && byteAt(0) <= k.firstHigh;
  });
  if (kind == std::end(kSequences)) return {1, false};
  for (size_t length = 1; length <= kind->continuations; ++length) {
    const uint8_t low = length == 1 ? kind->secondLow : kContinuationLow;
    const uint8_t high = length == 1 ? kind->secondHigh : kContinuationHigh;
    if (length == text.size() || byteAt(length) < low || byteAt(length) > high) {
      return {length, false};
    }
  }
  return {kind->continuations + 1, true};
}

template <typename... ValueAndFormat>
void appendNumber(std::string& out, ValueAndFormat... valueAndFormat) {
  char text[16];
  out.append(text, std::to_chars(text, std::end(text), valueAndFormat...).ptr);
}

}  // namespace

void escapeXml(std::string_view text, std::string& out, bool backslashToSlash) {
  while (!text.empty()) {
    if (startsWithNonCharacter(text)) {
      out += ' ';
      text.remove_prefix(kNonCharacterSize);
      continue;
    }
    const char byte = text.front();
    if (static_cast<uint8_t>(byte) >= kFirstNonAscii) {
      const Sequence sequence = firstSequence(text);
      out += sequence.wellFormed ? text.substr(0, sequence.length) : kReplacement;
      text.remove_prefix(sequence.length);
      continue;
    }
    text.remove_prefix(1);
    switch (byte) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // A parser would read these as blanks in an attribute, and a lone carriage return anywhere as
      // a line feed; a reference to them reads back as it stands.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      case '\\': out += backslashToSlash ? '/' : byte; break;
      default: out += isForbiddenControl(byte) ? ' ' : byte;
    }
  }
}

namespace xml {

void append(std::string& out, uint32_t value) { appendNumber(out, value); }

void append(std::string& out, float value) {
  appendNumber(out, value, std::chars_format::general, kSignificantDigits);
}

void append(std::string& out, const DaxRecipeFloatRect& rect) {
  const auto attribute = [&out](std::string_view opening, float value) {
    out += opening;
    append(out, value);
    out += '\'';
  };
  attribute("x='", rect.x);
  attribute(" y='", rect.y);
  attribute(" w='", rect.w);
  attribute(" h='", rect.h);
}

}  // namespace xml
}  // namespace tessaro
