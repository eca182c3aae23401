// A recipe as a player would read it, with a real XML parser.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessaro::test {

struct XmlElement {
  const std::string& text(const std::string& attribute) const { return attributes.at(attribute); }
  // Throws unless all of the attribute is a number.
  double number(const std::string& attribute) const;

  // The elements of that name at any depth below this one, in order.
  std::vector<const XmlElement*> all(const std::string& wanted) const;

  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<XmlElement> children;
};

// The root, or nothing for a text that is not well-formed.
std::optional<XmlElement> parseXml(const std::string& text);

}  // namespace tessaro::test
