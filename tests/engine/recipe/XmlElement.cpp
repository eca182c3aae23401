/*
 * Turns XML text into a tree of XmlElement values with libxml2 and reads numbers and descendants
 * from it. parseXml() copies the document into the tree and frees it, so the result stands on its
 * own.
 */
#include "XmlElement.h"

#include <libxml/parser.h>

#include <charconv>
#include <memory>
#include <stdexcept>

namespace tessaro::test {
namespace {

std::string textOf(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

XmlElement convert(const xmlNode& node) {
  XmlElement element{textOf(node.name), {}, {}};
  for (const xmlAttr* attribute = node.properties; attribute; attribute = attribute->next) {
    // Returns an allocated copy with references resolved, which must be freed with xmlFree().
    xmlChar* value = xmlGetProp(&node, attribute->name);
    element.attributes[textOf(attribute->name)] = textOf(value);
    xmlFree(value);
  }
  for (const xmlNode* child = node.children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) element.children.push_back(convert(*child));
  }
  return element;
}

}  // namespace

double XmlElement::number(const std::string& attribute) const {
  const std::string& value = text(attribute);
  const char* end = value.data() + value.size();
  double result = 0;
  const auto read = std::from_chars(value.data(), end, result);
  // The whole value must be a number: "1.5x" and an empty text throw. from_chars ignores the
  // locale.
  if (read.ec != std::errc() || read.ptr != end) throw std::runtime_error("no number: " + value);
  return result;
}

// Finds descendants in document order, without this element itself. The pointers are good only
// while the tree lives unchanged.
std::vector<const XmlElement*> XmlElement::all(const std::string& wanted) const {
  std::vector<const XmlElement*> found;
  for (const XmlElement& child : children) {
    if (child.name == wanted) found.push_back(&child);
    for (const XmlElement* deeper : child.all(wanted)) found.push_back(deeper);
  }
  return found;
}

std::optional<XmlElement> parseXml(const std::string& text) {
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET),
      xmlFreeDoc);
  if (!document) return std::nullopt;
  return convert(*xmlDocGetRootElement(document.get()));
}

}  // namespace tessaro::test
