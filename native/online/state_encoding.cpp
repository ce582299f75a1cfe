// By-name encoding of the state records. Each record lists its public
// fields; the private ones (message runs and item data, spell ranks, the
// disconnect reason, the regeneration clock, the lobby's pending request,
// the error) are rebuilt or asked for again by the restoring side.
#include "native/online/state_encoding.h"

#include <nlohmann/json.hpp>

namespace nlohmann {

// The library looks here for types whose own namespace has no conversions. Both specializations
// must stand before the first record that holds such a field, or that record would not compile
// against them.
template <>
struct adl_serializer<base::Time> {
  static void to_json(json& j, const base::Time& t) { j = online::encodeTime(t); }
  static void from_json(const json& j, base::Time& t) { t = online::decodeTime(j); }
};

template <>
struct adl_serializer<base::Duration> {
  // Stored as a bare tick count, so writer and reader must agree on the unit of base::Duration.
  // Unlike a time, a duration has no null form, and reading null throws.
  static void to_json(json& j, const base::Duration& d) { j = int64_t(d.count()); }
  static void from_json(const json& j, base::Duration& d) { d = base::Duration(j.get<int64_t>()); }
};

}  // namespace nlohmann

namespace online {

using nlohmann::json;

json encodeTime(const base::Time& t) {
  // The zero time becomes null, which keeps "not set" apart from a real time whose count is 0.
  if (t.IsZero()) return nullptr;
  return t.UnixNano();
}

// Rebuilds a time for this process. Only the wall time is stored, because a monotonic reading
// means nothing in another process; it is worked out again from the distance to now. With now at
// wall 1000 and monotonic 50, a stored 900 gets monotonic 50 + (900 - 1000) = -50, still 100
// before now. Times older than the clock's start therefore have a negative reading.
base::Time decodeTime(const json& j) {
  // Must come before get, which throws on null.
  if (j.is_null()) return {};
  const int64_t wall = j.get<int64_t>();
  const base::Time now = base::SystemClock().Now();
  return base::Time(wall, now.Mono() + (wall - now.UnixNano()));
}

namespace {

// Records without fields yet.
template <class T>
void emptyToJSON(json& j, const T&) {
  j = json::object();
}

}  // namespace

// Each macro writes both directions, with the member's name as the JSON key, so renaming a member
// changes the stored form. On reading, a missing key gives the value of a default-built record and
// not the one held before, an unknown key is ignored, and a wrong type throws. Keep a record below
// those it contains, as Actor is below Member, so that their conversions are already declared.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Member, Template, GFX, Level, ScaleX, ScaleY, Colors, Accessories)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Actor, Tomb, SoulReleased, NoCreature, MovePath, Speech, SpeechUntil,
                                                Smiley, SmileyUntil, Emote, EmoteStart, EmoteUntil, Sitting, SitStart,
                                                GatherCell, GatherStart, GatherUntil, CraftSkills, ID, Cell, Direction,
                                                GFX, Name, Kind, Template, Level, Grade, Sex, ScaleX, ScaleY, Colors,
                                                Accessories, Aura, ExtraClip, Artwork, Members)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Item, ID, Template, Quantity, Slot, Effects)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemFound, Template, Quantity, At)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Firework, Actor, Cell, Effect, Value, At)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ListedMember, ID, Level, Name)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ListedTeam, Leader, Cell, Count, Monster, Locked, Help, BlockSpectators,
                                                PartyOnly, Members)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ListedFight, ID, Started, Teams)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Auction, Open, Ack, SearchRevision)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Craft, Open, Ack)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CrafterList, Open)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Coop, Open, Invite, Ack, PaymentRevision, ResultRevision)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NPC, Ack, Actor, Barter, TradeInvite, Shop, Bank, PlayerTrade, Auction,
                                                Craft, CrafterList, Coop)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PartyMember, ID, Level, Map, Cell, Name, GFX, Colors, Accessories, HP,
                                                MaxHP, Initiative, Prospecting)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QuestObjective, ID, Completed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QuestStep, ID, Objectives, Previous, Next, Dialog, Params)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Quest, ID, Order, Completed, Steps)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Party, Members, Inviter, Invitee, Following)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(JobSkill, ID, Params)

// "Options" keeps the flags as the integer older releases wrote; the least
// slot count travels beside it.
void to_json(json& j, const Job& v) {
  // Written by hand because Options is a record in memory but two plain keys here; a macro would
  // nest it as an object.
  j = json{{"ID", v.ID},
           {"Level", v.Level},
           {"XPMin", v.XPMin},
           {"XP", v.XP},
           {"XPMax", v.XPMax},
           {"Skills", v.Skills},
           {"Options", v.Options.Flags},
           {"MinSlots", v.Options.MinSlots},
           {"OptionsRevision", v.OptionsRevision}};
}

void from_json(const json& j, Job& v) {
  // Source of the values for missing keys. Taking them from a fresh Job and not from v means that
  // nothing of v's earlier content survives in these fields, and a record without "MinSlots" still
  // loads.
  const Job d;
  v.ID = j.value("ID", d.ID);
  v.Level = j.value("Level", d.Level);
  v.XPMin = j.value("XPMin", d.XPMin);
  v.XP = j.value("XP", d.XP);
  v.XPMax = j.value("XPMax", d.XPMax);
  v.Skills = j.value("Skills", d.Skills);
  v.Options.Flags = j.value("Options", d.Options.Flags);
  v.Options.MinSlots = j.value("MinSlots", d.Options.MinSlots);
  v.OptionsRevision = j.value("OptionsRevision", d.OptionsRevision);
}

// The Stats list has no spellRanks, so in a freshly built State FindSpellRank returns null for
// every spell until UpdateSpellRanks stores the ranks again.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(JobLevelUp, ID, Level, Revision)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ResourceFrame, Frame, At)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Prism, Map, Alignment)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Destination, Map, Cost)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PortailMenu, Open, Relais, Saved, Destinations, Error)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Compass, Active, X, Y)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StatParts, Base, Equipment, Gifts, Buffs)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Spell, ID, Level, Slot)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EquippedSet, Templates, Effects)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Stats, Breakdown, StatCount, Name, Level, Class, Sex, GFX,
                                                LevelRevision, HP, MaxHP, Energy, MaxEnergy, AP, MP, XP, MinXP, MaxXP,
                                                Ducats, Weight, MaxWeight, Boost, SpellPoints, Initiative, Prospecting,
                                                Strength, Vitality, Wisdom, Chance, Agility, Intelligence, Range,
                                                SummonLimit, HasSummonLimit, SpellBoosts, Spells, Items, ItemSets)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CombatBuff, ID, Spell, Turns, Value, High, Special, Text)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SpellUses, Turn, Count, Targets)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CombatZone, Cell, Radius, Color, Trap, Spawned)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CombatEvent, Seq, Kind, Actor, Cell, Spell, Value, Sprite, Rank, Action,
                                                Caster, Animation, EffectArg, Front)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NoticeRun, Text, Bold, Underline, Blue)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Message, CombatEffect, Name, Text, Channel, ID, Notice)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NoticeDialog, OnClose, Revision, Title, Body)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Chat, Messages, ReceivedAt, GuildRevision, Dialog, SoulRevision,
                                                SessionIgnores)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Contact, ID, Kind, Name, Online)

// A fighter is an actor with its fight fields beside the actor's.
void to_json(json& j, const Fighter& f) {
  // The cast selects the Actor overload; without it the function would call itself. This call
  // assigns the whole of j, so it has to come before the update, which adds the fight fields to
  // the same object. The two sets of keys share no name, and a new field in either must keep it
  // so, since update overwrites.
  to_json(j, static_cast<const Actor&>(f));
  j.update(json{{"Resistances", f.Resistances},
                {"FixedResistances", f.FixedResistances},
                {"HP", f.HP},
                {"MaxHP", f.MaxHP},
                {"Dead", f.Dead},
                {"Ready", f.Ready},
                {"Team", f.Team},
                {"AP", f.AP},
                {"MP", f.MP},
                {"Summoner", f.Summoner},
                {"Buffs", f.Buffs},
                {"States", f.States}});
}

void from_json(const json& j, Fighter& f) {
  // Reads only the actor's keys and passes over the fight fields that lie beside them.
  from_json(j, static_cast<Actor&>(f));
  // A missing fight field is reset to that of a fresh fighter, as the macros do for the actor's
  // part.
  const Fighter d;
  f.Resistances = j.value("Resistances", d.Resistances);
  f.FixedResistances = j.value("FixedResistances", d.FixedResistances);
  f.HP = j.value("HP", d.HP);
  f.MaxHP = j.value("MaxHP", d.MaxHP);
  f.Dead = j.value("Dead", d.Dead);
  f.Ready = j.value("Ready", d.Ready);
  f.Team = j.value("Team", d.Team);
  f.AP = j.value("AP", d.AP);
  f.MP = j.value("MP", d.MP);
  f.Summoner = j.value("Summoner", d.Summoner);
  f.Buffs = j.value("Buffs", d.Buffs);
  f.States = j.value("States", d.States);
}

// A hand-off happens only outside fights; of the fight record the fields
// that outlive a fight's end (result, rewards, duel and notice) start over
// in the new process, which keeps the record's layout as older releases
// wrote it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Combat, Active, Started, Ready, Spectator, Team, Turn, OwnTurn,
                                                Revision, Casts, Places, Order, Fighters, Zones, Events)

namespace {

// The state's own fields; the embedded records come beside them.
struct stateFields {
  // Assigns j as a whole, so it runs before anything is merged in. The maps keyed by numbers
  // become arrays of pairs, since JSON object keys are strings: a GroundItems entry from cell 12
  // to template 345 is written as [[12,345]], and is read back from that form.
  static void put(json& j, const State& s) {
    j = json{{"Emotes", s.Emotes},
             {"EmoteRevision", s.EmoteRevision},
             {"ServerID", s.ServerID},
             {"Contacts", s.Contacts},
             {"Party", s.Party},
             {"Quests", s.Quests},
             {"QuestRevision", s.QuestRevision},
             {"Jobs", s.Jobs},
             {"JobLevelUp", s.JobLevelUp},
             {"ItemFound", s.ItemFound},
             {"CraftPublic", s.CraftPublic},
             {"Prisms", s.Prisms},
             {"Portail", s.Portail},
             {"OpenCells", s.OpenCells},
             {"GroundItems", s.GroundItems},
             {"DepletedWells", s.DepletedWells},
             {"ResourceFrames", s.ResourceFrames},
             {"GroupXP", s.GroupXP},
             {"Compass", s.Compass},
             {"Date", s.Date},
             {"Key", s.Key},
             {"Map", s.Map},
             {"Self", s.Self},
             {"Actors", s.Actors},
             {"Fireworks", s.Fireworks},
             {"Moving", s.Moving},
             {"LoadingMap", s.LoadingMap},
             {"MoveApproved", s.MoveApproved}};
  }
  template <class T>
  static void take(const json& j, const char* key, T& field) {
    // A missing key sets the field to T{}, not to the initializer in State. The two agree for the
    // present fields; a new field with another initial value would need its own default here. A
    // key that is present with the wrong type, null included, throws for the numbers, flags,
    // strings and lists.
    field = j.value(key, T{});
  }
  // The counterpart of put, key for key. A field added to one must be added to the other under the
  // same name, or it is silently reset on every restore. Private members such as jobsIndex and
  // regenStart are not touched and keep what s held before.
  static void get(const json& j, State& s) {
    take(j, "Emotes", s.Emotes);
    take(j, "EmoteRevision", s.EmoteRevision);
    take(j, "ServerID", s.ServerID);
    take(j, "Contacts", s.Contacts);
    take(j, "Party", s.Party);
    take(j, "Quests", s.Quests);
    take(j, "QuestRevision", s.QuestRevision);
    take(j, "Jobs", s.Jobs);
    take(j, "JobLevelUp", s.JobLevelUp);
    take(j, "ItemFound", s.ItemFound);
    take(j, "CraftPublic", s.CraftPublic);
    take(j, "Prisms", s.Prisms);
    take(j, "Portail", s.Portail);
    take(j, "OpenCells", s.OpenCells);
    take(j, "GroundItems", s.GroundItems);
    take(j, "DepletedWells", s.DepletedWells);
    take(j, "ResourceFrames", s.ResourceFrames);
    take(j, "GroupXP", s.GroupXP);
    take(j, "Compass", s.Compass);
    take(j, "Date", s.Date);
    take(j, "Key", s.Key);
    take(j, "Map", s.Map);
    take(j, "Self", s.Self);
    take(j, "Actors", s.Actors);
    take(j, "Fireworks", s.Fireworks);
    take(j, "Moving", s.Moving);
    take(j, "LoadingMap", s.LoadingMap);
    take(j, "MoveApproved", s.MoveApproved);
  }
};

}  // namespace

void to_json(json& j, const State& s) {
  // First, because it replaces j; run after the loop it would drop the embedded records.
  stateFields::put(j, s);
  // The records are merged flat into the state's object, not nested under names of their own.
  // Update lets the later value win, so a key used by two of them, or by one of them and the
  // state, would lose the earlier value without an error.
  for (json part : {json(s.sheet()), json(s.chat()), json(s.npc()), json(s.combat())}) j.update(part);
  // The lobby has no list of its own; its Fights is the one field of it that travels.
  j["Fights"] = s.Fights;
}

// A type error further down throws after earlier fields were already stored, so a caller that
// needs all or nothing decodes into a fresh State and keeps it only on success.
void from_json(const json& j, State& s) {
  // Checked before any field is read, so s is unchanged when j is an array, a number or null.
  if (!j.is_object()) throw json::type_error::create(302, "state is not a record", &j);
  stateFields::get(j, s);
  // Each accessor returns the base by reference, which selects that record's overload and fills s
  // in place. All four read from the same flat object and ignore the keys of the others.
  from_json(j, s.sheet());
  from_json(j, s.chat());
  from_json(j, s.npc());
  from_json(j, s.combat());
  // Without the key the list becomes empty; the other lobby fields are left as they were.
  s.Fights = j.value("Fights", std::vector<ListedFight>{});
}

}  // namespace online
