#include "native/startui/xml.h"

#include <cctype>

#include "internal/base/format.h"
#include "internal/base/hex.h"
#include "internal/base/utf8.h"

namespace startui {
namespace {

// Elements deeper than this are refused rather than followed.
constexpr size_t maxDepth = 256;

bool nameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80; }
bool nameChar(unsigned char c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class parser {
 public:
  explicit parser(std::string_view d) : d_(d) {}

  base::Result<std::unique_ptr<xmlElement>> document() {
    if (d_.starts_with("\xEF\xBB\xBF")) p_ = 3;
    // The prolog: the declaration, comments, processing instructions and
    // blanks before the root element.
    while (true) {
      skipBlanks();
      if (p_ >= d_.size()) return fail("no root element");
      if (d_.substr(p_).starts_with("<?")) {
        TRY(instruction());
      } else if (d_.substr(p_).starts_with("<!--")) {
        TRY(comment());
      } else if (d_.substr(p_).starts_with("<!")) {
        return fail("document type declarations are not read");
      } else if (d_[p_] == '<') {
        break;
      } else {
        return fail("text before the root element");
      }
    }
    TRY_ASSIGN(auto root, element(0));
    // Only what was read must be clean text: what follows the root is not
    // part of the document.
    const std::string_view read = d_.substr(0, p_);
    if (!base::ValidUTF8(read)) return fail("invalid UTF-8");
    for (char c : read) {
      if (static_cast<unsigned char>(c) < 0x20 && !blank(c)) return fail("control character");
    }
    return root;
  }

 private:
  std::unexpected<base::Error> fail(std::string_view why) const { return base::Failf("xml: offset %d: %s", p_, why); }

  void skipBlanks() {
    while (p_ < d_.size() && blank(d_[p_])) ++p_;
  }

  base::Result<std::string_view> name() {
    const size_t start = p_;
    if (p_ >= d_.size() || !nameStart(static_cast<unsigned char>(d_[p_]))) return fail("bad name");
    while (p_ < d_.size() && nameChar(static_cast<unsigned char>(d_[p_]))) ++p_;
    return d_.substr(start, p_ - start);
  }

  static std::string_view local(std::string_view n) {
    const size_t colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
  }

  // "<?...?>"; the XML declaration's encoding must be UTF-8.
  base::Result<> instruction() {
    const size_t end = d_.find("?>", p_);
    if (end == std::string_view::npos) return fail("unterminated processing instruction");
    std::string_view body = d_.substr(p_ + 2, end - p_ - 2);
    if (body.starts_with("xml") && (body.size() == 3 || blank(body[3]))) {
      const size_t enc = body.find("encoding");
      if (enc != std::string_view::npos) {
        size_t q = body.find_first_of("\"'", enc);
        if (q == std::string_view::npos) return fail("bad declaration");
        const size_t qe = body.find(body[q], q + 1);
        if (qe == std::string_view::npos) return fail("bad declaration");
        std::string value(body.substr(q + 1, qe - q - 1));
        for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (value != "utf-8" && value != "utf8") return fail("unsupported encoding " + base::Quote(value));
      }
    }
    p_ = end + 2;
    return {};
  }

  base::Result<> comment() {
    const size_t end = d_.find("-->", p_ + 4);
    if (end == std::string_view::npos) return fail("unterminated comment");
    p_ = end + 3;
    return {};
  }

  // Character data up to the next "<", with its references decoded.
  base::Result<> chars(std::string& out) {
    while (p_ < d_.size() && d_[p_] != '<') {
      const char c = d_[p_];
      if (c == '&') {
        TRY(reference(out));
      } else {
        out += c;
        ++p_;
      }
    }
    return {};
  }

  base::Result<> reference(std::string& out) {
    const size_t semi = d_.find(';', p_);
    if (semi == std::string_view::npos || semi - p_ > 12) return fail("bad entity");
    const std::string_view ref = d_.substr(p_ + 1, semi - p_ - 1);
    p_ = semi + 1;
    if (ref == "amp") return out += '&', base::Result<>();
    if (ref == "lt") return out += '<', base::Result<>();
    if (ref == "gt") return out += '>', base::Result<>();
    if (ref == "quot") return out += '"', base::Result<>();
    if (ref == "apos") return out += '\'', base::Result<>();
    if (ref.starts_with("#")) {
      const bool hex = ref.starts_with("#x");
      const std::string_view digits = ref.substr(hex ? 2 : 1);
      uint64_t r = 0;
      for (char c : digits) {
        const int v = hex ? base::HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (v < 0) return fail("bad character reference");
        r = r * (hex ? 16 : 10) + uint64_t(v);
        if (r > 0x10FFFF) return fail("bad character reference");
      }
      if (digits.empty() || r == 0 || (r >= 0xD800 && r <= 0xDFFF)) return fail("bad character reference");
      base::AppendRune(out, char32_t(r));
      return {};
    }
    return fail("unknown entity " + base::Quote(ref));
  }

  // Attributes up to ">" or "/>"; true when the element is empty.
  base::Result<bool> attributes() {
    while (true) {
      const size_t before = p_;
      skipBlanks();
      if (p_ >= d_.size()) return fail("document ends inside a tag");
      if (d_[p_] == '>') return ++p_, false;
      if (d_.substr(p_).starts_with("/>")) return p_ += 2, true;
      if (p_ == before) return fail("attributes must be separated by blanks");
      TRY(name());
      skipBlanks();
      if (p_ >= d_.size() || d_[p_] != '=') return fail("attribute without value");
      ++p_;
      skipBlanks();
      if (p_ >= d_.size() || (d_[p_] != '"' && d_[p_] != '\'')) return fail("unquoted attribute value");
      const char q = d_[p_++];
      std::string value;
      while (p_ < d_.size() && d_[p_] != q) {
        if (d_[p_] == '<') return fail("'<' in attribute value");
        if (d_[p_] == '&') {
          TRY(reference(value));
        } else {
          ++p_;
        }
      }
      if (p_ >= d_.size()) return fail("document ends inside a tag");
      ++p_;
    }
  }

  base::Result<std::unique_ptr<xmlElement>> element(size_t depth) {
    if (depth >= maxDepth) return fail("elements nested too deep");
    ++p_;  // "<"
    TRY_ASSIGN(std::string_view tag, name());
    auto e = std::make_unique<xmlElement>();
    e->name = std::string(local(tag));
    TRY_ASSIGN(bool empty, attributes());
    if (empty) return e;
    while (true) {
      TRY(chars(e->text));
      if (p_ >= d_.size()) return fail("document ends inside element " + base::Quote(tag));
      const std::string_view rest = d_.substr(p_);
      if (rest.starts_with("</")) {
        p_ += 2;
        TRY_ASSIGN(std::string_view closing, name());
        if (closing != tag) return fail("element " + base::Quote(tag) + " closed by " + base::Quote(closing));
        skipBlanks();
        if (p_ >= d_.size() || d_[p_] != '>') return fail("bad end tag");
        ++p_;
        return e;
      }
      if (rest.starts_with("<!--")) {
        TRY(comment());
      } else if (rest.starts_with("<![CDATA[")) {
        const size_t end = d_.find("]]>", p_ + 9);
        if (end == std::string_view::npos) return fail("unterminated CDATA section");
        e->text += d_.substr(p_ + 9, end - p_ - 9);
        p_ = end + 3;
      } else if (rest.starts_with("<!")) {
        return fail("declaration inside an element");
      } else if (rest.starts_with("<?")) {
        TRY(instruction());
      } else {
        TRY_ASSIGN(auto child, element(depth + 1));
        e->children.push_back(std::move(child));
      }
    }
  }

  std::string_view d_;
  size_t p_ = 0;
};

}  // namespace

const xmlElement* xmlElement::child(std::string_view local) const {
  for (const auto& c : children) {
    if (c->name == local) return c.get();
  }
  return nullptr;
}

base::Result<std::unique_ptr<xmlElement>> parseXML(std::string_view doc) { return parser(doc).document(); }

}  // namespace startui
