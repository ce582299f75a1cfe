#include "native/startui/xml.h"

#include <pugixml.hpp>

#include <cctype>

#include "internal/base/format.h"
#include "internal/base/hex.h"
#include "internal/base/utf8.h"

namespace startui {
namespace {

// Elements deeper than this are refused rather than followed.
constexpr size_t maxDepth = 256;

// Every node kept, the text as it stands (no line-end folding), the
// document read as a fragment so that text before the root element is seen
// and refused. The checks read the references undecoded; the tree that is
// kept comes from a second reading that decodes them.
constexpr unsigned rawFlags = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_declaration |
                              pugi::parse_doctype | pugi::parse_pi | pugi::parse_comments | pugi::parse_ws_pcdata |
                              pugi::parse_fragment;
constexpr unsigned decodedFlags = rawFlags | pugi::parse_escapes;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::unexpected<base::Error> fail(ptrdiff_t offset, std::string_view why) {
  return base::Failf("xml: offset %d: %s", offset, why);
}

pugi::xml_parse_result load(pugi::xml_document& doc, std::string_view text, unsigned flags) {
  return doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
}

pugi::xml_node firstElement(const pugi::xml_document& doc) {
  for (pugi::xml_node n : doc.children()) {
    if (n.type() == pugi::node_element) return n;
  }
  return {};
}

// The part of doc that holds the whole root element, or the error of a
// document that ends or breaks before its root element ends. pugixml reads
// on past the root; a fault it finds there does not count.
base::Result<std::string_view> rootPart(std::string_view doc) {
  pugi::xml_document tree;
  const pugi::xml_parse_result r = load(tree, doc, rawFlags);
  if (r) return doc;
  const pugi::xml_node root = firstElement(tree);
  // A node after the root means the reading came back out of it.
  if (root && root.next_sibling()) return doc;
  // Otherwise the root may have ended just before the markup that failed,
  // which starts at one of the last few "<" up to the fault.
  size_t cut = size_t(r.offset) + 1;
  for (int tries = 0; root && tries < 4; ++tries) {
    cut = doc.rfind('<', cut - 1);
    if (cut == std::string_view::npos || ptrdiff_t(cut) <= root.offset_debug()) break;
    pugi::xml_document before;
    if (load(before, doc.substr(0, cut), rawFlags)) return doc.substr(0, cut);
  }
  return fail(r.offset, r.description());
}

// "&name;" and "&#n;" references of undecoded text: only the five of XML
// and characters that may stand in a document.
base::Result<> references(std::string_view s, ptrdiff_t at) {
  for (size_t p = s.find('&'); p != std::string_view::npos; p = s.find('&', p + 1)) {
    const size_t semi = s.find(';', p);
    if (semi == std::string_view::npos || semi - p > 12) return fail(at, "bad entity");
    const std::string_view ref = s.substr(p + 1, semi - p - 1);
    if (ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos") continue;
    if (!ref.starts_with("#")) return fail(at, "unknown entity " + base::Quote(ref));
    const bool hex = ref.starts_with("#x");
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    uint64_t r = 0;
    for (char c : digits) {
      const int v = hex ? base::HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
      if (v < 0) return fail(at, "bad character reference");
      r = r * (hex ? 16 : 10) + uint64_t(v);
      if (r > 0x10FFFF) return fail(at, "bad character reference");
    }
    if (digits.empty() || r == 0 || (r >= 0xD800 && r <= 0xDFFF)) return fail(at, "bad character reference");
  }
  return {};
}

// Clean text: UTF-8 without control characters but blanks.
base::Result<> clean(std::string_view s, ptrdiff_t at) {
  if (!base::ValidUTF8(s)) return fail(at, "invalid UTF-8");
  for (char c : s) {
    if (static_cast<unsigned char>(c) < 0x20 && !blank(c)) return fail(at, "control character");
  }
  return {};
}

// The XML declaration's encoding must be UTF-8.
base::Result<> declaration(pugi::xml_node n) {
  const pugi::xml_attribute enc = n.attribute("encoding");
  if (!enc) return {};
  std::string value = enc.value();
  for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (value != "utf-8" && value != "utf8") return fail(n.offset_debug(), "unsupported encoding " + base::Quote(value));
  return {};
}

// The checks of one node of the root element and of everything inside it.
base::Result<> check(pugi::xml_node n, size_t depth) {
  const ptrdiff_t at = n.offset_debug();
  TRY(clean(n.name(), at));
  TRY(clean(n.value(), at));
  switch (n.type()) {
    case pugi::node_pcdata: return references(n.value(), at);
    case pugi::node_declaration: return declaration(n);
    case pugi::node_doctype: return fail(at, "declaration inside an element");
    case pugi::node_element: break;
    default: return {};
  }
  if (depth >= maxDepth) return fail(at, "elements nested too deep");
  for (pugi::xml_attribute a : n.attributes()) {
    TRY(clean(a.name(), at));
    TRY(clean(a.value(), at));
    if (std::string_view(a.value()).find('<') != std::string_view::npos) return fail(at, "'<' in attribute value");
    TRY(references(a.value(), at));
  }
  for (pugi::xml_node c : n.children()) TRY(check(c, depth + 1));
  return {};
}

// The prolog before the root element: the declaration, comments,
// processing instructions and blanks; then the root element.
base::Result<> checkDocument(const pugi::xml_document& doc) {
  for (pugi::xml_node n : doc.children()) {
    const ptrdiff_t at = n.offset_debug();
    switch (n.type()) {
      case pugi::node_element: return check(n, 0);
      case pugi::node_doctype: return fail(at, "document type declarations are not read");
      case pugi::node_declaration: TRY(declaration(n)); break;
      case pugi::node_pcdata:
        for (char c : std::string_view(n.value())) {
          if (!blank(c)) return fail(at, "text before the root element");
        }
        break;
      case pugi::node_cdata: return fail(at, "text before the root element");
      default: TRY(clean(n.value(), at)); break;
    }
  }
  return fail(0, "no root element");
}

std::string_view local(std::string_view n) {
  const size_t colon = n.rfind(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

std::unique_ptr<xmlElement> convert(pugi::xml_node n) {
  auto e = std::make_unique<xmlElement>();
  e->name = std::string(local(n.name()));
  for (pugi::xml_node c : n.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      e->text += c.value();
    } else if (c.type() == pugi::node_element) {
      e->children.push_back(convert(c));
    }
  }
  return e;
}

}  // namespace

const xmlElement* xmlElement::child(std::string_view local) const {
  for (const auto& c : children) {
    if (c->name == local) return c.get();
  }
  return nullptr;
}

base::Result<std::unique_ptr<xmlElement>> parseXML(std::string_view doc) {
  TRY_ASSIGN(std::string_view part, rootPart(doc));
  pugi::xml_document raw;
  (void)load(raw, part, rawFlags);
  TRY(checkDocument(raw));
  pugi::xml_document decoded;
  (void)load(decoded, part, decodedFlags);
  return convert(firstElement(decoded));
}

}  // namespace startui
