// The draft's item links: pasting, the recipe form, the 200-rune limit,
// edits that break a link, the markers sent, and the reply that moves the
// links with the message.
#include "native/hud/chat_draft.h"

#include <gtest/gtest.h>

#include "internal/base/utf8.h"

namespace hud {
namespace {

const std::string deg = "\xC2\xB0";

// An empty draft over a small catalogue: template 4 is listed with an empty name, and 99, used
// below, is not listed at all.
struct draftRig {
  draftRig() { cat.Items = {{1, "Pain"}, {2, "Blé"}, {3, "Eau"}, {4, ""}}; }
  online::Item item(int64_t id, int64_t tmpl, int64_t quantity = 1) {
    online::Item it;
    it.ID = id;
    it.Template = tmpl;
    it.Quantity = quantity;
    return it;
  }
  Pasted paste(std::vector<online::Item> items) { return appendChatLinks(draft, links, items, cat); }
  // The linked parts of the draft, in order.
  std::vector<std::string> linked() const {
    std::vector<std::string> out;
    // Spans are byte offsets, so one counted in runes would show up here as a wrong text after
    // "é".
    for (const ChatItemSpan& s : links) out.push_back(draft.substr(s.start, s.end - s.start));
    return out;
  }

  catalog::Catalog cat;
  std::string draft;
  std::vector<ChatItemSpan> links;
};

TEST(ChatDraft, PastingOneItemOrARecipe) {
  draftRig r;
  r.draft = "vends ";
  ASSERT_TRUE(r.paste({r.item(10, 2)}).done);
  EXPECT_EQ(r.draft, "vends [Blé]");
  ASSERT_EQ(r.links.size(), 1u);
  // "vends " takes 6 bytes and "[Blé]" another 6, since "é" is two bytes, so the span runs from 6
  // to 12.
  EXPECT_EQ(r.links[0].start, 6u);
  EXPECT_EQ(r.links[0].end, r.draft.size());
  EXPECT_EQ(r.links[0].item.ID, 10);

  // The first item has a quantity too, but it is not written; the numbers belong to the items
  // after it.
  ASSERT_TRUE(r.paste({r.item(0, 1), r.item(0, 2, 2), r.item(0, 3, 3)}).done);
  EXPECT_EQ(r.draft, "vends [Blé][Pain]=2x[Blé]+3x[Eau]") << "no blank before the paste";
  EXPECT_EQ(r.linked(), (std::vector<std::string>{"[Blé]", "[Pain]", "[Blé]", "[Eau]"}));
}

TEST(ChatDraft, PastesThatChangeNothing) {
  // The first two cases stop before any text is built. Two of the others fail at their second
  // item, when the first is already in the copy, and so show that the draft itself is not touched.
  struct testCase {
    const char* name;
    std::vector<online::Item> items;
    bool noCatalogue;
    std::string message;
  } cases[] = {
      {"no items", {}, false, ""},
      {"no catalogue", {{1, 1, 1, -1, ""}}, true, ""},
      {"an item without a name", {{1, 1, 1, -1, ""}, {2, 4, 1, -1, ""}}, false, ""},
      {"an unknown template", {{1, 99, 1, -1, ""}}, false, ""},
      {"an ingredient without a quantity", {{1, 1, 1, -1, ""}, {2, 2, 0, -1, ""}}, false, ""},
  };
  for (const testCase& c : cases) {
    draftRig r;
    if (c.noCatalogue) r.cat.Items.clear();
    r.draft = "abc";
    const Pasted p = r.paste(c.items);
    EXPECT_FALSE(p.done) << c.name;
    EXPECT_EQ(p.message, c.message) << c.name;
    EXPECT_EQ(r.draft, "abc") << c.name;
    EXPECT_TRUE(r.links.empty()) << c.name;
  }
}

TEST(ChatDraft, APastePastTwoHundredRunes) {
  draftRig r;
  // "[Pain]" is six runes: 194 + 6 fits, 195 + 6 does not.
  r.draft = std::string(194, 'a');
  ASSERT_TRUE(r.paste({r.item(1, 1)}).done);
  r.draft = std::string(195, 'a');
  // The draft was replaced as a whole, so the old span is cleared to let the last check see this
  // paste alone.
  r.links.clear();
  const Pasted p = r.paste({r.item(1, 1)});
  EXPECT_FALSE(p.done);
  EXPECT_EQ(p.message, "Message trop long.");
  EXPECT_EQ(r.draft, std::string(195, 'a'));
  EXPECT_TRUE(r.links.empty());
}

TEST(ChatDraft, AnEditedLinkGoesWithEveryLaterOne) {
  draftRig r;
  ASSERT_TRUE(r.paste({r.item(1, 1)}).done);
  r.draft += " et ";
  ASSERT_TRUE(r.paste({r.item(2, 2)}).done);
  r.draft += " ou ";
  ASSERT_TRUE(r.paste({r.item(3, 3)}).done);
  ASSERT_EQ(r.links.size(), 3u);
  // "]" of the second link deleted.
  r.draft.erase(r.links[1].end - 1, 1);
  // The draft was "[Pain] et [Blé] ou [Eau]", with the second link at 10 to 16. Without byte 15
  // that span reads "[Blé " and fails, and the third, at 20 to 25, now lies one byte too late.
  trimDraftItems(r.links, r.draft, r.cat);
  EXPECT_EQ(r.linked(), std::vector<std::string>{"[Pain]"});

  auto [text, items] = itemDraft(r.draft, r.links, r.cat);
  EXPECT_EQ(text, deg + "0 et [Blé ou [Eau]") << "the brackets stay as text";
  EXPECT_EQ(items.size(), 1u);

  // Leaves "[Pa", while the first link still ends at 6.
  r.draft.resize(3);
  trimDraftItems(r.links, r.draft, r.cat);
  EXPECT_TRUE(r.links.empty()) << "a link past the draft's end";
}

TEST(ChatDraft, SentWithNumberedMarkers) {
  draftRig r;
  // The command is plain text to itemDraft and passes through unchanged.
  r.draft = "/b ";
  ASSERT_TRUE(r.paste({r.item(10, 2)}).done);
  r.draft += " contre ";
  ASSERT_TRUE(r.paste({r.item(11, 3)}).done);
  auto [text, items] = itemDraft(r.draft, r.links, r.cat);
  EXPECT_EQ(text, "/b " + deg + "0 contre " + deg + "1");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].ID, 10);
  EXPECT_EQ(items[1].ID, 11);

  // With no spans the loop has nothing to replace, so the bracketed names go out as ordinary text.
  r.links.clear();
  EXPECT_EQ(itemDraft(r.draft, r.links, r.cat).first, r.draft) << "a draft without links is sent as typed";
}

TEST(ChatDraft, AWhisperMovesTheLinksOfTheMessage) {
  // In the second case the body starts at 7 both before and after, so the link stays at 13. In the
  // last the link starts at 3, before the body at 10, and is dropped with the old recipient.
  struct testCase {
    const char* name;
    std::string before;  // the draft before the paste
    std::string after;   // text typed after the paste
    std::string recipient;
    std::string draft;
    size_t kept;
  } cases[] = {
      {"a plain line", "vends ", "", "Eve", "/w Eve vends [Blé]", 1},
      {"a whisper to another player", "/w Bob vends ", " vite", "Eve", "/w Eve vends [Blé] vite", 1},
      {"a party line is not carried", "/p vends ", "", "Eve", "/w Eve ", 0},
      {"a link in the recipient", "/w ", " salut", "Eve", "/w Eve salut", 0},
  };
  for (const testCase& c : cases) {
    draftRig r;
    r.draft = c.before;
    ASSERT_TRUE(r.paste({r.item(10, 2)}).done) << c.name;
    r.draft += c.after;
    whisperDraft(r.draft, r.links, c.recipient, r.cat);
    EXPECT_EQ(r.draft, c.draft) << c.name;
    EXPECT_EQ(r.links.size(), c.kept) << c.name;
    // The count alone would pass with a span that was kept but not shifted, so the text under it
    // is compared as well.
    if (c.kept == 1) {
      EXPECT_EQ(r.linked(), std::vector<std::string>{"[Blé]"}) << c.name;
    }
  }
}

TEST(ChatDraft, AWhisperDropsALinkTheCutBroke) {
  draftRig r;
  // 190 runes and the 5 of "[Blé]" fit, but "/w Eve " brings them to 202. The cut leaves "[Bl" at
  // the end, and the moved span would end at byte 203 of a 200-byte draft.
  r.draft = std::string(190, 'a');
  ASSERT_TRUE(r.paste({r.item(10, 2)}).done);
  whisperDraft(r.draft, r.links, "Eve", r.cat);
  EXPECT_EQ(base::RuneCount(r.draft), 200u);
  EXPECT_TRUE(r.links.empty());
}

}  // namespace
}  // namespace hud
