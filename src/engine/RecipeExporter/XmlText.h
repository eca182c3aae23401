// How the recipe's lines and values are written. The text goes into a string rather than a stream,
// which would follow the locale and turn a failed allocation into a shorter text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaro {

// A rectangle on a photo in fractions of its width and height, from the top-left corner.
struct DaxRecipeFloatRect {
  float x;
  float y;
  float w;
  float h;
};

// Appends `text` so that it can stand in an attribute, and a parser reads back what it holds. Tab,
// line feed and carriage return are written as character references, which attribute-value
// normalisation leaves alone. What XML cannot hold (the other control characters, U+FFFE and
// U+FFFF) becomes a blank. Bytes that are not UTF-8 become U+FFFD, one for each maximal subpart of
// an ill-formed sequence; every other character is kept byte for byte.
void escapeXml(std::string_view text, std::string& out, bool backslashToSlash);

namespace xml {

// A text from outside the engine.
struct Escaped {
  std::string_view text;
  bool backslashToSlash = false;
};

inline void append(std::string& out, std::string_view markup) { out += markup; }
inline void append(std::string& out, Escaped value) {
  escapeXml(value.text, out, value.backslashToSlash);
}
void append(std::string& out, uint32_t value);
// As printf's %g does in the C locale.
void append(std::string& out, float value);
// As the attributes x, y, w and h.
void append(std::string& out, const DaxRecipeFloatRect& rect);

template <typename... Pieces>
void line(std::string& out, int level, const Pieces&... pieces) {
  out.append(level, '\t');
  (append(out, pieces), ...);
  out += '\n';
}

}  // namespace xml
}  // namespace tessaro
