/*
 * Writes the settings as text and reads them back, with the rows of params::table() driving both
 * directions. A read loads the whole file, indexes the first line of each known key, then walks
 * the table and converts each value found into its field. Only after that are the output path
 * built and the set checked, since both work on the final values. The ParamMem constructor fills
 * in the defaults from the same rows.
 */
#include "composition/saliency/ParamIO.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "base/DecimalText.h"
#include "base/File.h"
#include "base/Numeric.h"
#include "composition/saliency/DebugFiles.h"
#include "composition/saliency/ParamTable.h"

namespace tessaro {
namespace {

using params::Comment;
using params::Level;
using params::Section;

constexpr size_t kRuleLength = 67;
constexpr size_t kLineCapacity = 200;  // a longer line is read as several
constexpr std::string_view kBlanks = " \t\n\v\f\r";
constexpr char kReadError[] = "Parameter file Read Error\n";

// Merges the lambdas into one visitor, so overload resolution picks the handler. A lambda for an
// exact row type beats the generic one; a Level row falls to the generic lambda only where no
// Level lambda is passed.
template <typename... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};

// Calls, for each row of the table, the one of `cases` that fits it best.
template <typename... Cases>
void forEachRow(Cases... cases) {
  const Overloaded<Cases...> visitor{cases...};
  for (const params::Row& row : params::table()) std::visit(visitor, row);
}

// Needed beside a generic lambda, which would otherwise be compiled for these rows too and fail,
// as they have no key or field.
constexpr auto kSkipSection = [](const Section&) {};
constexpr auto kSkipComment = [](const Comment&) {};

void writeRule(FILE* file, char fill) {
  // The leading '#' takes one of the 67 columns, which leaves 66 for the fill.
  fprintf_s(file, "#%s\n", std::string(kRuleLength - 1, fill).c_str());
}

std::string textOf(bool flag) { return flag ? "true" : "false"; }
std::string textOf(int32_t integer) { return std::to_string(integer); }
std::string textOf(float decimal) { return DecimalText(decimal).c_str(); }
std::string textOf(const std::string& text) { return text; }

std::string_view withoutLeadingBlanks(std::string_view text) {
  // For blank or empty text the search gives npos, which min turns into the size, so that substr
  // returns an empty view instead of throwing.
  return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

// Removes the first word from `text` and returns it.
std::string_view takeWord(std::string_view& text) {
  text = withoutLeadingBlanks(text);
  const std::string_view word = text.substr(0, text.find_first_of(kBlanks));
  text.remove_prefix(word.size());
  return word;
}

struct KeyLine {
  int number;  // of the lines before it that are not blank
  std::string text;
  std::string value;  // empty when the line is malformed
};

// Takes off `text` the next line as a line buffer of kLineCapacity holds it, and returns the part
// before any zero byte, which is what a reader of the buffer sees.
std::string_view takeLine(std::string_view& text) {
  // The last byte of the buffer is for the terminator, so a line of 250 characters comes out as
  // pieces of 199 and 51.
  size_t length = std::min(text.size(), kLineCapacity - 1);
  if (const size_t end = text.substr(0, length).find('\n'); end != std::string_view::npos) {
    length = end + 1;
  }
  const std::string_view line = text.substr(0, length);
  text.remove_prefix(length);
  return line.substr(0, line.find('\0'));
}

// Matches lower-case words exactly; any other word leaves the flag as it was.
bool convert(const std::string& word, bool& flag) {
  const bool on = word == "yes" || word == "true" || word == "on" || word == "1";
  const bool off = word == "no" || word == "false" || word == "off" || word == "0";
  if (on || off) flag = on;
  return on || off;
}

bool convert(const std::string& word, int32_t& integer) {
  integer = leadingInteger(word.c_str());
  return true;
}

bool convert(const std::string& word, float& decimal) {
  decimal = static_cast<float>(leadingNumber(word.c_str()));
  return true;
}

bool convert(const std::string& word, std::string& text) {
  static_assert(kLineCapacity <= kPathCapacity, "every word of a line fits a text setting");
  text = word;
  return true;
}

}  // namespace

class ParamIO::KeyLines {
 public:
  // Keeps the lines of the table's keys only, so that other words take no memory.
  explicit KeyLines(std::string_view text) {
    // Each key gets an empty entry first, so find can tell a key absent from the file from one
    // outside the table, for which at() throws.
    forEachRow(kSkipSection, kSkipComment,
               [this](const auto& setting) { lines_.try_emplace(setting.key); });
    for (int number = 0; !text.empty();) {
      const std::string_view line = takeLine(text);
      std::string_view rest = line;
      const std::string_view word = takeWord(rest);
      if (word.empty()) continue;
      // The first line of a key wins even when it is malformed; later ones are ignored.
      if (const auto entry = lines_.find(word); entry != lines_.end() && !entry->second) {
        rest = withoutLeadingBlanks(rest);
        // Without '=' the value stays empty, which marks the line as malformed. Text after the
        // first word of the value is dropped.
        rest = rest.starts_with('=') ? rest.substr(1) : "";
        entry->second = KeyLine{number, std::string(line), std::string(takeWord(rest))};
      }
      ++number;
    }
  }

  const std::optional<KeyLine>& find(std::string_view key) const { return lines_.at(key); }

 private:
  std::map<std::string_view, std::optional<KeyLine>> lines_;
};

// An empty value is written behind "# ". On reading, '#' is then the first word, so the line
// matches no key and the setting is kept.
template <typename T>
void ParamIO::vOutputOneParam(FILE* file, const char* key, const T& field) {
  const std::string text = textOf(field);
  fprintf_s(file, "%s%-25s = %s\n", text.empty() ? "# " : "", key, text.c_str());
}

// A missing key returns false silently. The true-or-false hint can appear only for bool fields,
// because the other conversions accept every word.
template <typename T>
bool ParamIO::vInputOneParam(const KeyLines& lines, const char* key, T& field) {
  const std::optional<KeyLine>& line = lines.find(key);
  if (!line) return false;
  const bool wellFormed = !line->value.empty();
  if (wellFormed && convert(line->value, field)) return true;
  fprintf_s(stderr, kReadError);
  if (wellFormed) fprintf_s(stderr, "This parmaeter should be true or false\n\n");
  fprintf_s(stderr, "\tLine %2d: %s\n", line->number, line->text.c_str());
  return false;
}

void ParamIO::vOutputParam(FILE* file) const {
  writeRule(file, '#');
  fprintf_s(file, "#   Parameter for Visual Attention \n");
  fprintf_s(file, "#   Pyramid levels count from 1.\n");
  writeRule(file, '#');
  forEachRow(
      [&](const Section& section) {
        if (section.gapBefore) fprintf_s(file, "\n");
        writeRule(file, '=');
        fprintf_s(file, "# %s\n", section.name);
        writeRule(file, '=');
      },
      [&](const Comment& comment) { fprintf_s(file, "%s\n", comment.text); },
      [&](const Level& level) {
        // The cap keeps the step to counting from 1 from overflowing; a stored 3 is written as 4.
        vOutputOneParam(file, level.key, std::min(this->*level.field, INT32_MAX - 1) + 1);
      },
      [&](const auto& setting) { vOutputOneParam(file, setting.key, this->*setting.field); });
  fprintf_s(file, "\n");
}

int ParamIO::iInputParam(FILE* file) {
  if (!file) return 0;
  std::rewind(file);
  std::string text;
  // A read that fails gives no lines.
  if (readBounded(file, kMaxFileSize, text) == ReadOutcome::TooLarge) return 0;
  const KeyLines lines(text);
  forEachRow(
      kSkipSection, kSkipComment,
      [&](const Level& level) {
        int32_t& field = this->*level.field;
        // Shifts only a value just read: a kept one already counts from 0 and would drop by one on
        // every read. The max prevents overflow at INT32_MIN.
        if (vInputOneParam(lines, level.key, field)) field = std::max(field, INT32_MIN + 1) - 1;
      },
      [&](const auto& setting) { vInputOneParam(lines, setting.key, this->*setting.field); });
  vPrmAssemble();
  return iPrmCheck();
}

void ParamIO::vPrmAssemble() {
  // Starts as an empty string because strcat_s appends to what is there; "./log" and "out" give
  // "./log/out".
  char path[kPathCapacity] = "";
  for (const char* piece : {OutputDir.c_str(), "/", OutputPrefix.c_str()}) {
    strcat_s(path, sizeof path, piece);
  }
  outputPath = path;
}

ParamMem::ParamMem() {
  forEachRow(kSkipSection, kSkipComment,
             [this](const auto& setting) { this->*setting.field = setting.defaultValue; });
  // Has no row in the table, so it is set here and holds until vPrmAssemble replaces it.
  outputPath = "./out";
}

}  // namespace tessaro
