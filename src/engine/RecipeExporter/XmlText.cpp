#include "engine/RecipeExporter/XmlText.h"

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
    text.remove_prefix(1);
    switch (byte) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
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
