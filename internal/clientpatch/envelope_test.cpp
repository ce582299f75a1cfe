/*
 * Checks how a signed release file is accepted or refused, from the raw envelope text down to the
 * canonical spelling of one string. A publisher from the testkit signs real releases, and the
 * tests then edit either the envelope around the payload, which leaves the signature intact, or
 * the payload itself, which needs a new signature to get past the signature check. Verify and
 * VerifyCanonical are compared on the same files, since the second accepts only the exact bytes
 * that encoding the decoded manifest again would give. Exact error messages show which stage
 * refused a file.
 */
#include <gtest/gtest.h>

#include <string>

#include "internal/clientpatch/keys.h"
#include "internal/clientpatch/manifest_json.h"
#include "testkit/release_publisher.h"

namespace clientpatch {
namespace {

const std::string digestA(64, 'a');

// A signed release of a program file and one artwork file.
class EnvelopeTest : public ::testing::Test {
 protected:
  EnvelopeTest()
      : release_(publisher_.Publish(3, {{"native.exe", std::string(20000, 'p')}, {"cache/icons/a.png", "png"}})) {}

  PublicKeys keys() const { return PublicKeys{{publisher_.Key().publicKey}}; }
  // The release file around payload, signed with the release key.
  std::string signedFile(std::string_view payload) const { return publisher_.Envelope(payload); }
  // A well-formed payload with text spliced in place of the program entry.
  std::string payloadWithProgram(std::string_view programEntry) const {
    // The sequence stays 3 and the entry is raw JSON text, so a case can put in wrong types that a
    // manifest object could not hold.
    return "{\"sequence\":3,\"files\":[" + std::string(programEntry) + "]}";
  }
  // The argument is raw text with its own leading comma. An empty argument leaves the chunks
  // member out, and further members can follow it, as the decoding test does with "extra".
  std::string emptyProgram(std::string_view chunks) const {
    return "{\"path\":\"native.exe\",\"size\":0,\"sha256\":"
           "\"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\"" +
           std::string(chunks) + "}";
  }

  // Must be declared before release_: members are initialised in declaration order, and release_
  // is published by this object.
  testkit::ReleasePublisher publisher_;
  testkit::Release release_;
};

TEST_F(EnvelopeTest, VerifiesPublishedRelease) {
  for (bool canonical : {false, true}) {
    auto m = canonical ? keys().VerifyCanonical(release_.latestJSON) : keys().Verify(release_.latestJSON);
    ASSERT_TRUE(m) << m.error().Message();
    EXPECT_EQ(m->Sequence, 3u);
    ASSERT_EQ(m->Files.size(), 2u);
    EXPECT_EQ(m->Files[0].Path, "native.exe");
    EXPECT_EQ(m->Files[0].Size, 20000);
    EXPECT_EQ(m->Files[0].Chunks, release_.manifest.Files[0].Chunks);
    EXPECT_EQ(m->Files[1].Path, "cache/icons/a.png");
    EXPECT_EQ(m->Files[1].SHA256, release_.manifest.Files[1].SHA256);
  }
}

TEST_F(EnvelopeTest, AnyPinnedKeyInAnyOrder) {
  const std::string other = testkit::ReleaseKey::Generate().publicKey;
  const std::string mine = publisher_.Key().publicKey;
  // Verify tries the keys in turn until one matches, so a key that does not match must neither end
  // the search early nor spoil a later match.
  EXPECT_TRUE(PublicKeys({{other, mine}}).Verify(release_.latestJSON));
  EXPECT_TRUE(PublicKeys({{mine, other}}).Verify(release_.latestJSON));

  auto stranger = PublicKeys({{other}}).Verify(release_.latestJSON);
  ASSERT_FALSE(stranger);
  EXPECT_EQ(stranger.error().Message(), "invalid release signature");
}

TEST_F(EnvelopeTest, SizeLimit) {
  // White space after the object keeps the file well-formed.
  std::string file = release_.latestJSON;
  // The padding lies outside the payload, so the signature still holds. A file of exactly the
  // maximum size passes, and one more byte is refused before any JSON is read.
  file.resize(size_t(maxEnvelopeSize), ' ');
  EXPECT_TRUE(keys().Verify(file));
  file.push_back(' ');
  auto got = keys().Verify(file);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Message(), "invalid release signature");
}

TEST_F(EnvelopeTest, RejectsUnreadableOrUnsignedFiles) {
  const std::string& good = release_.latestJSON;
  // Runs from the comma before the signature member to the closing brace of the object; the cases
  // drop the comma where no member comes before it.
  const std::string sig = good.substr(good.find(",\"signature\":"));
  std::string flipped = good;
  // The quoted name takes 10 characters and the colon one, so offset 11 is the digit. Sequence 4
  // would be as valid as 3, which leaves the signature as the only reason to refuse.
  flipped[flipped.find("\"sequence\":3") + 11] = '4';
  // 84 characters encode the first 63 bytes of the signature exactly.
  const size_t sigStart = good.find("\"signature\":\"") + 13;
  // 84 characters are 21 groups of 3 bytes, so this is well-formed base64 for 63 bytes. It is
  // refused for its length, one short of the 64 a signature needs, and not by the decoder.
  const std::string shortSig = good.substr(0, sigStart + 84) + "\"}";

  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"not an object", "[" + good + "]"},
      {"null", "null"},
      {"truncated", good.substr(0, good.size() - 1)},
      {"trailing garbage", good + "x"},
      {"byte order mark", "\xEF\xBB\xBF" + good},
      {"payload changed", flipped},
      {"blank inside the payload", "{\"payload\":{\"sequence\": 3" + good.substr(good.find(",\"files\""))},
      {"no payload", "{" + sig.substr(1)},
      {"no signature", "{\"payload\":" + release_.payload + "}"},
      {"null signature", "{\"payload\":" + release_.payload + ",\"signature\":null}"},
      {"number signature", "{\"payload\":" + release_.payload + ",\"signature\":12}"},
      {"unpadded signature", good.substr(0, good.size() - 4) + "\"}"},
      {"signature with a line break", good.substr(0, good.size() - 12) + "\\n" + good.substr(good.size() - 12)},
      {"short signature", shortSig},
      {"invalid UTF-8", "{\"x\":\"\xff\"," + good.substr(1)},
  };
  // The cases fail at different steps: the JSON check, reading the envelope, decoding the
  // signature or checking it. All of them must give the same message.
  for (const auto& c : cases) {
    auto got = keys().Verify(c.file);
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), "invalid release signature") << c.name;
  }
  // With no keys there is nothing the signature could match, so even an intact release is refused.
  auto noKeys = PublicKeys{}.Verify(good);
  ASSERT_FALSE(noKeys);
  EXPECT_EQ(noKeys.error().Message(), "invalid release signature");
}

TEST_F(EnvelopeTest, SignedButBadManifests) {
  // Where a payload has several faults, the wanted message fixes the order of the checks: "null"
  // also lacks native.exe but reports the sequence, and the bad path is reported before the
  // missing program. The two large numbers are 2^64 and 2^63, each one past the largest value of
  // its unsigned or signed 64-bit field.
  const struct {
    const char* name;
    std::string payload;
    std::string want;
  } cases[] = {
      {"sequence 0", "{\"sequence\":0,\"files\":[" + emptyProgram(",\"chunks\":[]") + "]}",
       "release sequence must be positive"},
      {"null payload", "null", "release sequence must be positive"},
      {"no files", "{\"sequence\":1}", "release missing native.exe"},
      {"bad path", "{\"sequence\":1,\"files\":[{\"path\":\"cache/../x\"}]}", "invalid release path \"cache/../x\""},
      {"fraction", "{\"sequence\":1.5,\"files\":[]}", "decode manifest: sequence must be an unsigned integer"},
      {"negative", "{\"sequence\":-1,\"files\":[]}", "decode manifest: sequence must be an unsigned integer"},
      {"text", "{\"sequence\":\"1\",\"files\":[]}", "decode manifest: sequence must be an unsigned integer"},
      {"too large", "{\"sequence\":18446744073709551616}", "decode manifest: sequence must be an unsigned integer"},
      {"files object", "{\"sequence\":1,\"files\":{}}", "decode manifest: files must be a list"},
      {"file list of numbers", "{\"sequence\":1,\"files\":[1]}", "decode manifest: files[0] must be an object"},
      {"size exponent", payloadWithProgram("{\"path\":\"native.exe\",\"size\":1e3}"),
       "decode manifest: files[0].size must be a 64-bit integer"},
      {"size beyond 64 bits", payloadWithProgram("{\"path\":\"native.exe\",\"size\":9223372036854775808}"),
       "decode manifest: files[0].size must be a 64-bit integer"},
      {"numeric path", payloadWithProgram("{\"path\":7}"), "decode manifest: files[0].path must be a string"},
      {"chunk of wrong type", payloadWithProgram("{\"path\":\"native.exe\",\"chunks\":[{\"size\":\"1\"}]}"),
       "decode manifest: files[0].chunks[0].size must be a 64-bit integer"},
  };
  for (const auto& c : cases) {
    // Each payload is signed with the pinned key, so the signature check passes and the error
    // comes from decoding or validating the manifest.
    auto got = keys().Verify(signedFile(c.payload));
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), c.want) << c.name;
  }
}

TEST_F(EnvelopeTest, DecodingIgnoresUnknownMembersAndTakesTheLastOfTwins) {
  // The sequence appears as 9 and then as 3, and 3 must win. The unknown members hold a nested
  // list and a string, and null chunks read as an empty list.
  const std::string payload = "{\"note\":[1,{\"a\":null}],\"sequence\":9,\"sequence\":3,\"files\":[" +
                              emptyProgram(",\"chunks\":null,\"extra\":\"x\"") + "]}";
  auto m = keys().Verify(signedFile(payload));
  ASSERT_TRUE(m) << m.error().Message();
  EXPECT_EQ(m->Sequence, 3u);
  ASSERT_EQ(m->Files.size(), 1u);
  EXPECT_TRUE(m->Files[0].Chunks.empty());
}

TEST_F(EnvelopeTest, CanonicalFormIsRequiredForSteps) {
  const std::string& good = release_.latestJSON;
  const std::string sig = good.substr(good.find(",\"signature\":") + 1);
  // The value with its quotes: the text after the colon, less the closing brace. The twin case
  // repeats it, so whichever member wins, the signature still verifies.
  const std::string sigValue = sig.substr(sig.find(':') + 1, sig.size() - sig.find(':') - 2);

  // These edits touch only the text around the payload. Offset 11 is the length of {"payload": and
  // so the start of the payload's value.
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"blank before the payload", "{\"payload\": " + good.substr(11)},
      {"line feed at the end", good + "\n"},
      {"signature first", "{" + sig.substr(0, sig.size() - 1) + ",\"payload\":" + release_.payload + "}"},
      {"escaped key", "{\"p\\u0061yload\":" + good.substr(11)},
      {"unknown member", good.substr(0, good.size() - 1) + ",\"x\":1}"},
      {"twin member", good.substr(0, good.size() - 1) + ",\"signature\":" + sigValue + "}"},
  };
  for (const auto& c : cases) {
    // Plain verification has to succeed first; otherwise the refusal below could come from a bad
    // signature instead of the canonical comparison.
    ASSERT_TRUE(keys().Verify(c.file)) << c.name;
    auto got = keys().VerifyCanonical(c.file);
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), "noncanonical release manifest") << c.name;
  }
}

TEST_F(EnvelopeTest, CanonicalPayloads) {
  const std::string& p = release_.payload;
  // Start of the artwork path in the payload. The escape cases replace these six characters with
  // other spellings of the same text, so the decoded path is unchanged and only the bytes differ.
  const size_t at = p.find("cache/");
  // Null and empty chunks are both canonical although their text differs, so the decoded manifest
  // has to keep them apart for each to be written back as it came.
  const struct {
    const char* name;
    std::string payload;
    bool canonical;
  } cases[] = {
      {"null chunks", payloadWithProgram(emptyProgram(",\"chunks\":null")), true},
      {"empty chunks", payloadWithProgram(emptyProgram(",\"chunks\":[]")), true},
      {"missing chunks", payloadWithProgram(emptyProgram("")), false},
      {"members reordered", "{\"files\":[" + emptyProgram(",\"chunks\":[]") + "],\"sequence\":3}", false},
      {"unknown member", "{\"sequence\":3,\"files\":[" + emptyProgram(",\"chunks\":[]") + "],\"x\":null}", false},
      {"escaped slash", p.substr(0, at) + "cache\\/" + p.substr(at + 6), false},
      {"unicode escape", p.substr(0, at) + "\\u0063ache/" + p.substr(at + 6), false},
      {"blank in the payload", "{\"sequence\":3, \"files\":[" + emptyProgram(",\"chunks\":[]") + "]}", false},
  };
  for (const auto& c : cases) {
    // Signed anew for each payload, so the odd spelling itself carries a valid signature and only
    // the canonical comparison can refuse it.
    const std::string file = signedFile(c.payload);
    ASSERT_TRUE(keys().Verify(file)) << c.name;
    auto got = keys().VerifyCanonical(file);
    EXPECT_EQ(bool(got), c.canonical) << c.name;
    if (!got) {
      EXPECT_EQ(got.error().Message(), "noncanonical release manifest") << c.name;
    }
  }
}

TEST(CanonicalStringTest, Escapes) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain/path.png", "\"plain/path.png\""},
      {"q\"b\\", "\"q\\\"b\\\\\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
      {"<a>&", "\"\\u003ca\\u003e\\u0026\""},
      {"\x7f", "\"\x7f\""},
      {"caf\u00e9 \U0001F600", "\"caf\u00e9 \U0001F600\""},
      {"\u2028\u2029", "\"\\u2028\\u2029\""},
      {"a\xffz\xc3", "\"a\\ufffdz\\ufffd\""},
  };
  for (const auto& c : cases) {
    // Starts empty for each case because the function appends to the string it is given.
    std::string out;
    appendCanonicalString(out, c.in);
    EXPECT_EQ(out, c.out);
  }
}

TEST(CanonicalManifestTest, MatchesThePublishersForm) {
  testkit::ReleasePublisher pub;
  // 300000 bytes exceed the 262144-byte chunk limit, so the program's entry lists more than one
  // chunk, while the second file covers an entry with no content.
  testkit::Release r = pub.Publish(12, {{"native.exe", std::string(300000, 'x')}, {"cache/e.bin", ""}});
  EXPECT_EQ(canonicalManifest(r.manifest), r.payload);
}

}  // namespace
}  // namespace clientpatch
