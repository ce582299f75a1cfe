// A strict reader of small XML documents into a tree of elements with
// their text, over pugixml. Strict means: the document is well-formed
// UTF-8, declares no encoding other than UTF-8, holds no document type
// declaration and uses no entity but the five of XML and character
// references; a document cut before its root element ends is an error.
// Whatever follows the end of the root element is not read. Elements are
// named by their local name (the part after a namespace prefix);
// attributes are checked and dropped.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace startui {

struct xmlElement {
  std::string name;
  // The character data directly inside the element, entities decoded.
  std::string text;
  std::vector<std::unique_ptr<xmlElement>> children;

  // The first child of that local name, or null.
  const xmlElement* child(std::string_view local) const;
};

base::Result<std::unique_ptr<xmlElement>> parseXML(std::string_view doc);

}  // namespace startui
