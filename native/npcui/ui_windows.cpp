// The NPC window host: art, the atlas rule, the click on an NPC, the stage
// and the choice of the frame's window.
#include "native/npcui/ui_windows.h"

#include <algorithm>

#include "internal/base/files.h"
#include "internal/imaging/codec.h"
#include "native/actors/colors.h"
#include "native/itemicons/itemicons.h"
#include "native/npcui/art_loader.h"
#include "native/npcui/market_windows.h"
#include "native/online/notices.h"

namespace npcui {
namespace {

// Enter answers the soul-release prompt with yes and escape answers it with no.
constexpr int64_t escape = 27;
constexpr int64_t enter = 13;

// Single skins of the static art at density 2, their file the key.
constexpr std::string_view flatSkins[] = {
    "DucatSymbol", "QuestionViewerAnswerItem", "BuyArrow", "SellArrow", "ItemViewer", "UI_Exchange", "CraftArrow"};
// Each name stands for three skins, with ".l", ".m" and ".r" appended, so these nine names load 27
// entries.
constexpr std::string_view sliceSkins[] = {"ButtonCraftUp",    "ButtonCraftDown", "ButtonToggleUp",
                                           "ButtonToggleDown", "ButtonTabUp",     "ButtonTabDown",
                                           "ButtonCloseUp",    "ButtonCloseDown", "ComboBoxNormal"};
// The key is what the windows look up and the file is the name under skin/; the two differ where
// art is reused or its file is named otherwise.
struct named {
  std::string_view key, file;
};
constexpr named skinFiles[] = {
    {"ItemViewerTwoHand", "ItemViewerTwoHand"},
    {"FilterIcon0", "FilterIcon0"},
    {"FilterIcon4", "FilterIcon4"},
    {"FilterIcon5", "FilterIcon5"},
    {"FilterIcon7", "FilterIcon7"},
    {"doubleArrow", "doubleArrow"},
    {"Recall", "Recall"},
    {"ScrollBarUpArrow", "ScrollBarUpArrow"},
    {"ScrollBarDownArrow", "ScrollBarDownArrow"},
    {"ComboBoxButtonNormalIcon", "ComboBoxButtonNormalIcon"},
    {"UI_PopupQuantityOk", "UI_PopupQuantityOk"},
    {"PopupInput", "PopupInput"},
    {"DialogClose", "DialogClose"},
    {"DialogPic", "DialogPic"},
    {"DucatIcon", "DucatSymbol"},
    {"InventoryBackground", "UI_InventoryGridBackground"},
    {"InventoryHighlight", "UI_InventoryGridHighlight"},
    {"SecureCraftBackground", "UI_SecureCraftGridBackground"},
    {"SecureCraftHighlight", "UI_SecureCraftGridHighlight"},
    {"ExchangeBackground", "UI_ExchangeGridBackground"},
    {"ExchangeHighlight", "UI_ExchangeGridHighlight"},
};

// A quarter turn: an arrow pointing right points up.
imaging::Image quarterTurn(const imaging::Image& src) {
  const int w = src.Width(), h = src.Height();
  // Width and height swap: a 3 x 2 source gives a result 2 wide and 3 high.
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, h, w));
  if (!m) return {};
  // The source bounds may start away from (0, 0), so reads are offset by their corner while writes
  // start at zero.
  const base::Point o = src.Bounds().Min;
  for (int y = 0; y < w; ++y) {
    // The source's right column becomes the top row. With a 3 x 2 source, (0, 0) reads column 2,
    // row 0, and (0, 2) reads column 0, row 0.
    for (int x = 0; x < h; ++x) m->Set(x, y, src.At(o.X + w - 1 - y, o.Y + x));
  }
  return m->Freeze();
}

// Null when the id is not in the snapshot. The pointer refers into s.Actors, so it must not
// outlive the snapshot.
const online::Actor* actorOf(const online::State& s, int64_t id) {
  auto it = s.Actors.find(id);
  return it == s.Actors.end() ? nullptr : &it->second;
}

bool soulDue(const online::State& s, uint64_t answered) {
  // One answer silences the question until the revision changes. As soulAnswered starts at 0,
  // revision 0 does not prompt by itself.
  if (s.SoulRevision == answered) return false;
  const online::Actor* self = actorOf(s, s.Self);
  return self && self->Tomb;
}

// The windows whose item lists need icons.
bool listsOpen(const online::NPC& n) { return n.Shop || n.Bank || n.Barter || n.Craft.Open || n.Coop.Open; }

// The skill and result template whose recipe icons the crafting windows show.
std::pair<int64_t, int64_t> craftingSkill(const online::NPC& n) {
  // Co-operation wins when both crafts are flagged open. PrepareDynamic and NeedsPack both choose
  // through here, so they agree on which icons are required.
  if (n.Coop.Open) return {n.Coop.Skill, n.Coop.Result.Template};
  return {n.Craft.Skill, n.Craft.Result};
}

// Calls f with each template of the eight exchange lists.
template <class F>
void forExchangeItems(const online::State& s, F&& f) {
  // A template held in several lists, or several times in one, is passed to f each time, so f must
  // accept repeats.
  const online::NPC& n = s.npc();
  for (const std::vector<online::Item>* list :
       {&s.Items, &n.Stored, &n.Give, &n.Receive, &n.Coop.Local, &n.Coop.Distant, &n.Coop.Payment, &n.Coop.Bonus}) {
    for (const online::Item& it : *list) f(it.Template);
  }
}

}  // namespace

portraitKey portraitFor(const online::Actor& a) {
  portraitKey k;
  k.id = a.Artwork >= 1 ? a.Artwork : a.GFX;
  // Colours enter the key only for ids from 10 to 121 ending in 0 or 1: 10, 11 and 121 keep them,
  // 12 and 130 do not. Elsewhere they stay at -1, so actors that differ only in colour share one
  // portrait.
  if (k.id >= 10 && k.id <= 121 && (k.id % 10 == 0 || k.id % 10 == 1)) k.colors = a.Colors;
  return k;
}

base::Result<> UI::PrepareStatic(view::Batch& b, const std::filesystem::path& art) {
  if (!indexed_) TRY(index(art));
  // The map is filled apart from the members and stored at the end, so an error on the way leaves
  // both skin maps as they were.
  SkinMap m;
  m["corner"] = {b.Add(cornerMask(), 0, 0), 70, 70};
  for (std::string_view key : {"JobOkUp", "JobOkDown"}) {
    TRY(loadSkin(b, art, m, key, "../panels/" + std::string(key), false, 2));
  }
  for (std::string_view key : flatSkins) TRY(loadSkin(b, art, m, key, key, false, 2));
  // This must follow the flatSkins loop, which loads CraftArrow. Without a tile for it, no
  // CoopArrow entry is made.
  if (auto arrow = m.find("CraftArrow"); arrow != m.end() && arrow->second.tile) {
    Skin coop;
    coop.tile = b.Add(quarterTurn(arrow->second.tile->Image.Base()), 0, 0);
    coop.sized = false;
    m["CoopArrow"] = std::move(coop);
  }
  for (std::string_view name : sliceSkins) {
    for (std::string_view part : {".l", ".m", ".r"}) {
      const std::string key = std::string(name) + std::string(part);
      TRY(loadSkin(b, art, m, key, "skin/" + key, part == ".m", 4));
    }
  }
  for (const named& s : skinFiles) TRY(loadSkin(b, art, m, s.key, "skin/" + std::string(s.file), false, 4));
  // Copied before the move below empties m. PrepareDynamic starts from this copy each time.
  staticSkins = m;
  skins = std::move(m);
  return {};
}

base::Result<> UI::PrepareDynamic(view::Batch& b, const std::filesystem::path& art, const catalog::Catalog& cat,
                                  const online::State& s) {
  // Drops the skins an earlier call added. The portraits and icons cleared below are loaded again
  // for this atlas, so PrepareStatic must have filled staticSkins first.
  skins = staticSkins;
  auction->art = {};
  auction->kept = {};
  portraits.clear();
  items.clear();
  for (const auto& [id, a] : s.Actors) {
    if (a.Kind != online::KindNPC) continue;
    const portraitKey key = portraitFor(a);
    if (portraits.contains(key)) continue;
    // The empty entry goes in before the file is read. If reading or decoding fails it stays, so
    // NeedsPack counts the portrait as handled instead of asking for a new atlas again and again.
    portraits[key] = {};
    const std::string name = std::to_string(key.id) + ".png";
    auto data = base::ReadFile(art / "npc" / name);
    if (!data) continue;
    auto img = imaging::DecodePNG({reinterpret_cast<const uint8_t*>(data->data()), data->size()});
    if (!img) continue;
    // Colours of -1, -1, -1 mean no recolouring. Unlike an unreadable picture, a failed
    // recolouring ends the whole preparation with its error.
    if (key.colors != std::array<int64_t, 3>{-1, -1, -1}) {
      TRY_ASSIGN(*img, actors::ApplyColors(art / "npc", name, *img, int32_t(key.colors[0]), int32_t(key.colors[1]),
                                           int32_t(key.colors[2])));
    }
    // The size is taken before the image is moved into the batch.
    const double w = img->Width(), h = img->Height();
    portraits[key] = {b.Add(std::move(*img), 0, 0), w, h};
  }
  // The NPC whose action menu is open may have left the map; its menu then closes.
  if (menu != 0 && !s.Actors.contains(menu)) menu = 0;
  const online::NPC& n = s.npc();
  // Directory art lives in one atlas: a later opening loads it again.
  directory = {};
  if (n.CrafterList.Open) TRY(prepareDirectory(b, art));
  // The auction loads its own art and ends the preparation here, so the exchange icons below are
  // not loaded. NeedsPack branches off at the same place.
  if (n.Auction.Open) return prepareAuction(*this, b, art, cat, s);
  if (!listsOpen(n)) return {};
  for (const online::Offer& o : n.Offers) loadIcon(b, art, o.Template);
  if (n.Craft.Open || n.Coop.Open) {
    const auto [skill, result] = craftingSkill(n);
    if (auto it = recipes.find(skill); it != recipes.end()) {
      for (const catalog::Recipe& r : it->second) loadIcon(b, art, r.Output);
    }
    if (result >= 1) loadIcon(b, art, result);
  }
  forExchangeItems(s, [&](int64_t tmpl) { loadIcon(b, art, tmpl); });
  return {};
}

void UI::loadIcon(view::Batch& b, const std::filesystem::path& art, int64_t tmpl) {
  if (items.contains(tmpl)) return;
  // Inserting first leaves a null tile when loading fails, which keeps the same template from
  // being tried again until items is cleared.
  view::TileRef& t = items[tmpl];
  if (auto img = itemicons::Load(art, tmpl)) t = b.Add(std::move(*img), 0, 0);
}

// Mirrors PrepareDynamic: whatever is tested here must be stored there, even as an empty entry, or
// the answer stays true after the atlas is rebuilt.
bool UI::NeedsPack(const online::State& s) const {
  for (const auto& [id, a] : s.Actors) {
    if (a.Kind == online::KindNPC && !portraits.contains(portraitFor(a))) return true;
  }
  const online::NPC& n = s.npc();
  if (n.Auction.Open) return auctionNeedsPack(*this, s);
  if (n.CrafterList.Open &&
      (!directory.ready || (registry.card.ID != 0 && !sameCrafter(registry.card, directory.card)))) {
    return true;
  }
  if (n.Craft.Open || n.Coop.Open) {
    const auto [skill, result] = craftingSkill(n);
    if (auto it = recipes.find(skill); it != recipes.end()) {
      for (const catalog::Recipe& r : it->second) {
        if (!items.contains(r.Output)) return true;
      }
    }
    if (result >= 1 && !items.contains(result)) return true;
  }
  if (!listsOpen(n)) return false;
  for (const online::Offer& o : n.Offers) {
    if (!items.contains(o.Template)) return true;
  }
  bool missing = false;
  // The walk cannot stop early, but once one icon is missing the short circuit skips the remaining
  // lookups.
  forExchangeItems(s, [&](int64_t tmpl) { missing = missing || !items.contains(tmpl); });
  return missing;
}

base::Result<> UI::Open(Requests* server, const online::Actor& a) {
  if (!server || a.Kind != online::KindNPC) return base::Fail("PNJ inaccessible");
  errorText.clear();
  resetExchange();
  scroll = 0;
  // An NPC that neither sells nor barters has no choice to offer, so the talk request goes out at
  // once. Otherwise the action menu opens and no request is sent yet.
  if (!shops.contains(a.Template) && !barterers.contains(a.Template)) return server->npc.Talk(a.ID);
  menu = a.ID;
  // The next stage of the windows' frame uses this flag to swallow the opening click and place the
  // menu at the pointer.
  justOpened = true;
  return {};
}

bool UI::Active(const online::State& s) const { return menu != 0 || s.npc().Active() || soulDue(s, soulAnswered); }

ui::Want UI::Wants(const ui::Frame& f) const {
  if (f.In.Width <= 0 || f.In.Height <= 0) return {};
  return Active(f.State) ? ui::Everything : ui::Want{};
}

ui::Outcome UI::Frame(ui::Frame& f, Requests& server) {
  ui::Outcome out;
  if (!Active(f.State)) return out;
  link_->r = &server;
  now = f.Now;
  const window::Input in = f.Input(this);
  stage(
      f.Batch, [&](const canvas& c) { frame(c, f.State, f.Cat, server); }, in, true, f.Pointer(this));
  link_->r = nullptr;
  out.Whisper = std::move(Whisper);
  // A moved-from string has unspecified contents; clearing it keeps the same whisper from being
  // handed over next frame.
  Whisper.clear();
  return out;
}

void UI::DrawQuantity(view::Batch& b, Quantity& q, const window::Input& in) {
  if (!q.Open()) return;
  // Passing false for menuFrame leaves justOpened for the windows' own frame to consume.
  stage(
      b, [&](const canvas& c) { q.box.draw(true, c); }, in, false);
}

void UI::frame(const canvas& c, const online::State& s, const catalog::Catalog& cat, Requests& server) {
  const online::NPC& n = s.npc();
  // The prompt returns before the resets and windows below, so their state is untouched while the
  // question stands.
  if (soulDue(s, soulAnswered)) {
    const online::SoulQuestion q = online::SoulPrompt();
    const promptLayout at = drawPrompt(q.Title, q.Question, false, 340, c);
    const bool yes = at.button(q.Yes, true, 53, c) || c.in.pressed.Has(enter);
    const bool no = at.button(q.No, true, 192, c) || c.in.pressed.Has(escape);
    // Either answer is recorded at once, even if the release request then fails, so the prompt
    // does not come back for this revision.
    if (yes || no) soulAnswered = s.SoulRevision;
    // When yes and no arrive in the same frame, no wins and nothing is sent.
    if (yes && !no) {
      if (auto r = server.npc.ReleaseSoul(); !r) errorText = r.error().Message();
    }
    return;
  }

  // The resets that follow the windows the server opened and closed.
  if (!n.Coop.Open && !n.Coop.Invite && coop.peer != 0) {
    // A leftover peer with neither invitation nor craft open means the co-operation has ended, so
    // its record and the shared selection go.
    coop = {};
    resetExchange();
  }
  if (n.Craft.Open && n.Craft.Skill != workshop.skill) {
    ResetWorkshop();
    // Set after the reset, which returns the workshop to its defaults. A change from skill 12 to
    // 15 without closing passes here too and starts afresh.
    workshop.skill = n.Craft.Skill;
  } else if (!n.Craft.Open && workshop.skill != 0) {
    workshop = {};
    resetExchange();
  }
  const bool player = n.Actor >= 1 && (n.TradeInvite || n.PlayerTrade);
  // The menu is tested before the trade windows below, so left open it would hide the invitation
  // or the trade.
  if (player) menu = 0;
  if (n.PlayerTrade) {
    if (n.Actor != peer) {
      peer = n.Actor;
      resetExchange();
    }
  } else {
    // Forgetting the peer makes a later trade with the same player count as new and reset the
    // exchange.
    peer = 0;
  }

  static const online::Actor nobody;
  // The open menu's NPC comes before the server's actor. If neither is in the snapshot, the empty
  // static actor stands in and the windows still get a valid reference.
  const online::Actor* found = actorOf(s, menu != 0 ? menu : n.Actor);
  const online::Actor& other = found ? *found : nobody;
  std::string name;
  if (player) {
    name = other.Name;
  } else if (auto it = cat.NPCs.find(other.Template); it != cat.NPCs.end()) {
    name = it->second;
  }
  if (name.empty()) name = "Personnage";

  popup& ask = trade.state.ask;
  // The quantity popup belongs to a window the server holds open, so it closes with that window.
  if (!n.Active()) ask.open = false;
  // Read before the windows run, because they may open the popup in this frame. Its draw call
  // below is told whether it was already open.
  const bool wasOpen = ask.open;
  // The windows under an open quantity popup see the neutral input.
  const canvas win = wasOpen ? c.inert() : c;

  if (!n.Auction.Open) auction->seenOpen = false;
  // The order decides which window shows when several flags are set: auction and crafts come
  // before the action menu, and the menu before trades, shop and bank. The dialog takes whatever
  // is left.
  if (n.Auction.Open) {
    drawAuction(*this, cat, server, win, s);
  } else if (n.Coop.Invite) {
    coopInvite(server, win, s);
  } else if (n.Coop.Open) {
    drawCoop(cat, server, win, s);
  } else if (n.CrafterList.Open) {
    drawRegistry(n.CrafterList, cat, server, win);
  } else if (n.Craft.Open) {
    drawWorkshop(cat, server, win, s);
  } else if (menu != 0) {
    choices(name, server, win, other);
  } else if (n.TradeInvite) {
    invite(server, name, win, n);
  } else if (n.Barter) {
    barter(cat, server, name, win, s);
  } else if (n.Shop) {
    shop(cat, server, name, win, s, other);
  } else if (n.Bank) {
    bank(cat, server, win, s);
  } else {
    dialog(server, name, win, s, other);
  }

  // Drawn after the windows and with the real canvas, since win may be inert.
  if (ask.open) ask.draw(wasOpen, c);
  if (!errorText.empty()) tip(c, errorText, 5, 410);
}

void UI::resetExchange() {
  // Only the transient state is reset, including any open quantity popup; the metadata, texts and
  // effects in trade stay loaded.
  trade.state = {};
  chosen = {};
  offsets = {};
}

void UI::send(const base::Result<>& r) {
  errorText.clear();
  if (!r) errorText = r.error().Message();
}

void UI::artwork(const canvas& c, const online::Actor& a) const {
  auto it = portraits.find(portraitFor(a));
  // Skips portraits not yet loaded and the empty entries left by failed reads. The negated
  // comparisons also reject a size that is not a number.
  if (it == portraits.end() || !it->second.t || !(it->second.w > 0) || !(it->second.h > 0)) return;
  fit(c, it->second.t, it->second.w, it->second.h, -20, 2, 200, 200);
}

}  // namespace npcui
