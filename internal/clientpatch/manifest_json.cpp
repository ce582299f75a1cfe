/*
 * Converts a release payload from JSON to a Manifest and writes a Manifest back in one fixed
 * spelling. Decoding checks JSON types and number ranges and names the place of an error, such as
 * files[2].chunks[0].size; digests, paths and chunk sums are left to the validation in
 * manifest.cpp. Encoding uses a fixed member order and no whitespace, and chunksNull carries the
 * one distinction between null and [] from the decoder to the encoder.
 */
#include "internal/clientpatch/manifest_json.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "internal/base/format.h"
#include "internal/base/utf8.h"
#include "internal/base/base64.h"

namespace clientpatch {

namespace {

using json = nlohmann::json;

base::Error wrongType(const std::string& where, std::string_view want) {
  return base::Errorf("decode manifest: %s must be %s", where, want);
}

// The JSON library stores 1.0 and 1e3 as floating point and -1 as signed, so all three are refused
// even though two of them are whole numbers.
base::Result<uint64_t> readUint(const json& v, const std::string& where) {
  if (v.is_null()) return uint64_t(0);
  if (!v.is_number_unsigned()) return base::Fail(wrongType(where, "an unsigned integer"));
  return v.get<uint64_t>();
}

// The parser stores non-negative literals as unsigned, and is_number_integer holds for those too,
// hence the separate range check: 9223372036854775807 is accepted and 9223372036854775808 is
// refused.
base::Result<int64_t> readInt(const json& v, const std::string& where) {
  if (v.is_null()) return int64_t(0);
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
  if (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max())) {
    return int64_t(v.get<uint64_t>());
  }
  return base::Fail(wrongType(where, "a 64-bit integer"));
}

base::Result<std::string> readString(const json& v, const std::string& where) {
  if (v.is_null()) return std::string();
  if (!v.is_string()) return base::Fail(wrongType(where, "a string"));
  return v.get<std::string>();
}

// Null and absent lists are empty; isNull tells them from [].
base::Result<const json*> readList(const json& v, const std::string& where, bool* isNull = nullptr) {
  if (isNull) *isNull = v.is_null();
  // The result points into the parsed document, so it must not be used after that document is
  // gone.
  if (v.is_null() || v.is_array()) return &v;
  return base::Fail(wrongType(where, "a list"));
}

base::Result<> requireObject(const json& v, const std::string& where) {
  if (v.is_null() || v.is_object()) return {};
  return base::Fail(wrongType(where, "an object"));
}

// A null entry becomes a chunk with an empty digest and size 0, which File::Validate later
// refuses.
base::Result<Chunk> readChunk(const json& v, const std::string& where) {
  TRY(requireObject(v, where));
  Chunk c;
  if (v.is_null()) return c;
  for (const auto& [key, value] : v.items()) {
    if (key == "sha256") {
      TRY_ASSIGN(c.SHA256, readString(value, where + ".sha256"));
    } else if (key == "size") {
      TRY_ASSIGN(c.Size, readInt(value, where + ".size"));
    }
  }
  return c;
}

base::Result<File> readFile(const json& v, const std::string& where) {
  TRY(requireObject(v, where));
  File f;
  // Starts as true so that an entry without a chunks member counts as null; readList overwrites it
  // when the member is present.
  f.chunksNull = true;
  if (v.is_null()) return f;
  for (const auto& [key, value] : v.items()) {
    if (key == "path") {
      TRY_ASSIGN(f.Path, readString(value, where + ".path"));
    } else if (key == "size") {
      TRY_ASSIGN(f.Size, readInt(value, where + ".size"));
    } else if (key == "sha256") {
      TRY_ASSIGN(f.SHA256, readString(value, where + ".sha256"));
    } else if (key == "chunks") {
      TRY_ASSIGN(const json* list, readList(value, where + ".chunks", &f.chunksNull));
      if (list->is_null()) continue;
      f.Chunks.reserve(list->size());
      for (size_t j = 0; j < list->size(); ++j) {
        TRY_ASSIGN(Chunk c, readChunk((*list)[j], base::Sprintf("%s.chunks[%d]", where, j)));
        f.Chunks.push_back(std::move(c));
      }
    }
  }
  return f;
}

void appendInt(std::string& out, int64_t v) { out += std::to_string(v); }

// Returns nullptr for a byte that has no two-character escape, which leaves the choice to the
// caller.
const char* shortEscape(unsigned char b) {
  switch (b) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: return nullptr;
  }
}

}  // namespace

// Parser exceptions are turned into an error result here. Members are visited in sorted key order,
// not document order, so if both files and sequence have a wrong type, the error names files.
base::Result<Manifest> decodeManifest(std::string_view payload) {
  json doc;
  try {
    doc = json::parse(payload.begin(), payload.end());
  } catch (const json::exception& e) {
    return base::Failf("decode manifest: %s", e.what());
  }
  TRY(requireObject(doc, "manifest"));
  Manifest m;
  // A null document yields sequence 0, which Manifest::validate refuses.
  if (doc.is_null()) return m;
  for (const auto& [key, value] : doc.items()) {
    if (key == "sequence") {
      TRY_ASSIGN(m.Sequence, readUint(value, "sequence"));
    } else if (key == "files") {
      TRY_ASSIGN(const json* list, readList(value, "files"));
      if (list->is_null()) continue;
      m.Files.reserve(list->size());
      for (size_t k = 0; k < list->size(); ++k) {
        TRY_ASSIGN(File f, readFile((*list)[k], base::Sprintf("files[%d]", k)));
        m.Files.push_back(std::move(f));
      }
    }
  }
  return m;
}

void appendCanonicalString(std::string& out, std::string_view s) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  size_t k = 0;
  while (k < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[k]);
    if (b < 0x80) {
      if (const char* e = shortEscape(b)) {
        out += e;
      } else if (b < 0x20 || b == '<' || b == '>' || b == '&') {
        out += "\\u00";
        out += hex[b >> 4];
        out += hex[b & 15];
      } else {
        out += char(b);
      }
      ++k;
      continue;
    }
    base::Decoded d = base::DecodeRune(s, k);
    // A genuine U+FFFD takes three bytes in UTF-8 and is copied as it stands; size 1 marks a
    // malformed byte, which is replaced before decoding resumes at the next byte.
    if (d.rune == base::RuneError && d.size == 1) {
      out += "\\ufffd";
    } else if (d.rune == 0x2028 || d.rune == 0x2029) {
      out += d.rune == 0x2028 ? "\\u2028" : "\\u2029";
    } else {
      out.append(s.substr(k, d.size));
    }
    k += d.size;
  }
  out += '"';
}

// Any change of member order, spacing or number format here changes which release files count as
// canonical. A manifest with sequence 1 and no files gives {"sequence":1,"files":[]}.
std::string canonicalManifest(const Manifest& m) {
  std::string out = "{\"sequence\":" + std::to_string(m.Sequence) + ",\"files\":[";
  for (size_t k = 0; k < m.Files.size(); ++k) {
    const File& f = m.Files[k];
    if (k) out += ',';
    out += "{\"path\":";
    appendCanonicalString(out, f.Path);
    out += ",\"size\":";
    appendInt(out, f.Size);
    out += ",\"sha256\":";
    appendCanonicalString(out, f.SHA256);
    out += ",\"chunks\":";
    // The flag matters only for an empty list, so a File that has chunks is written with them
    // whatever the flag says.
    if (f.chunksNull && f.Chunks.empty()) {
      out += "null";
    } else {
      out += '[';
      for (size_t j = 0; j < f.Chunks.size(); ++j) {
        if (j) out += ',';
        out += "{\"sha256\":";
        appendCanonicalString(out, f.Chunks[j].SHA256);
        out += ",\"size\":";
        appendInt(out, f.Chunks[j].Size);
        out += '}';
      }
      out += ']';
    }
    out += '}';
  }
  out += "]}";
  return out;
}

// The payload is inserted unchanged and must already be JSON text; the signature is passed as raw
// bytes and encoded here.
std::string canonicalEnvelope(std::string_view payload, std::string_view signature) {
  std::string out = "{\"payload\":";
  out += payload;
  out += ",\"signature\":";
  appendCanonicalString(out, base::EncodeBase64(signature));
  out += '}';
  return out;
}

}  // namespace clientpatch
