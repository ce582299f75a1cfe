// The command-line flag parser.
#include "internal/base/flags.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "internal/base/format.h"
#include "internal/base/parse.h"

namespace base {

namespace {

// Returned by parseOne when -h or -help is asked for and not defined.
const Error& errHelp() {
  // Parse recognises this error with Is and then writes the usage alone, so this text does not
  // reach its output.
  static const Error e = Error::New("flag: help requested");
  return e;
}

// The reason a value was refused, as the error line shows it.
Error valueError(const Error& e) { return Error::New(e.Is(ErrRange()) ? "value out of range" : "parse error"); }

// Builds the function a Flag keeps in set. It captures the target as a bare pointer, so the
// variable must live as long as the set can still parse.
template <class T, class Parse>
std::function<Result<>(std::string_view)> setter(T* target, Parse parse) {
  return [target, parse](std::string_view s) -> Result<> {
    auto v = parse(s);
    // A refused value returns before the target is written: after "-small 5 -small x" the variable
    // still holds 5.
    if (!v) return Fail(valueError(v.error()));
    *target = T(*v);
    return {};
  };
}

}  // namespace

void FlagSet::add(std::string name, std::string usage, std::string def, std::string typeName,
                  std::function<Result<>(std::string_view)> set) {
  // A name registered twice stops the program here, at start-up, before emplace could silently
  // keep the first flag and drop the second.
  if (flags_.contains(name)) {
    std::fprintf(stderr, "%s flag redefined: %s\n", program_.c_str(), name.c_str());
    std::abort();
  }
  Flag f;
  f.usage = std::move(usage);
  f.def = std::move(def);
  // Both marks are read from typeName, so they must be set before it is moved away below; name is
  // moved last for the same reason.
  f.isBool = typeName.empty();
  f.isString = typeName == "string";
  f.typeName = std::move(typeName);
  f.set = std::move(set);
  flags_.emplace(std::move(name), std::move(f));
}

void FlagSet::String(std::string name, std::string* target, std::string def, std::string usage) {
  *target = def;
  // def is moved into the flag here, which is why the target takes its copy first.
  add(std::move(name), std::move(usage), std::move(def), "string", [target](std::string_view s) -> Result<> {
    *target = std::string(s);
    return {};
  });
}

void FlagSet::Bool(std::string name, bool* target, bool def, std::string usage) {
  *target = def;
  add(std::move(name), std::move(usage), def ? "true" : "false", "", [target](std::string_view s) -> Result<> {
    // Just these two spellings pass; "1" or "TRUE" is refused with the same reason that valueError
    // gives for a malformed number.
    if (s != "true" && s != "false") return Fail("parse error");
    *target = s == "true";
    return {};
  });
}

void FlagSet::Int(std::string name, int64_t* target, int64_t def, std::string usage) {
  *target = def;
  add(std::move(name), std::move(usage), std::to_string(def), "int", setter(target, ParseInt));
}

void FlagSet::Int(std::string name, int* target, int def, std::string usage) {
  // The 32-bit range check is left to ParseInt32, so an int of another size would not match it;
  // -small=2147483648 is refused, not wrapped.
  static_assert(sizeof(int) == sizeof(int32_t));
  *target = def;
  add(std::move(name), std::move(usage), std::to_string(def), "int", setter(target, ParseInt32));
}

void FlagSet::Uint(std::string name, uint64_t* target, uint64_t def, std::string usage) {
  *target = def;
  add(std::move(name), std::move(usage), std::to_string(def), "uint", setter(target, ParseUint));
}

void FlagSet::Float(std::string name, double* target, double def, std::string usage) {
  *target = def;
  add(std::move(name), std::move(usage), FormatFloat(def), "float",
      setter(target, [](std::string_view s) { return ParseFloat(s); }));
}

// True only for flags whose value the last Parse accepted; a flag left at its default gives false,
// and one given twice is simply listed twice.
bool FlagSet::Set(std::string_view name) const {
  for (const auto& g : given_) {
    if (g == name) return true;
  }
  return false;
}

std::string FlagSet::Usage() const {
  std::string out = Sprintf("Usage of %s:\n", program_);
  for (const auto& [name, f] : flags_) {
    std::string line = "  -" + name;
    // Only a boolean with a one-letter name stays within the four characters tested next: "  -x"
    // has 4, "  -z string" has 11.
    if (!f.typeName.empty()) line += " " + f.typeName;
    // A short name keeps its help on the same line.
    line += line.size() <= 4 ? "\t" : "\n    \t";
    for (char c : f.usage) line += c == '\n' ? std::string("\n    \t") : std::string(1, c);
    // Compares the default's stored text, so a number counts as zero when it prints as "0"; such
    // defaults are left out of the help.
    const bool zero = f.isBool ? f.def == "false" : f.isString ? f.def.empty() : f.def == "0";
    if (!zero) line += f.isString ? Sprintf(" (default %q)", f.def) : Sprintf(" (default %s)", f.def);
    out += line + "\n";
  }
  return out;
}

Result<bool> FlagSet::parseOne(const std::vector<std::string>& args, size_t& at) {
  const std::string& s = args[at];
  // A lone "-" is an ordinary argument, and at stays on it so that it ends up in Args.
  if (s.size() < 2 || s[0] != '-') return false;
  size_t dashes = 1;
  if (s[1] == '-') {
    dashes = 2;
    if (s.size() == 2) {  // "--" ends the flags and is dropped
      at++;
      return false;
    }
  }
  std::string_view name = std::string_view(s).substr(dashes);
  if (name.empty() || name[0] == '-' || name[0] == '=') return Failf("bad flag syntax: %s", s);
  at++;
  bool hasValue = false;
  std::string_view value;
  // Splits at the first "=", so "--name=a=b" gives the value "a=b". hasValue keeps "-name=", an
  // empty value, apart from "-name", which still needs one.
  if (size_t eq = name.find('='); eq != std::string_view::npos) {
    value = name.substr(eq + 1);
    name = name.substr(0, eq);
    hasValue = true;
  }
  auto it = flags_.find(name);
  if (it == flags_.end()) {
    // Asked only after the lookup failed, so a program may define its own -h or -help.
    if (name == "help" || name == "h") return Fail(errHelp());
    return Failf("flag provided but not defined: -%s", name);
  }
  const Flag& f = it->second;
  if (f.isBool) {
    // A boolean does not look at the next argument: "-on false" sets it to true and leaves "false"
    // to end the flags.
    if (!hasValue) value = "true";
    if (auto r = f.set(value); !r) return Failf("invalid boolean value %q for -%s: %w", value, name, r.error());
  } else {
    if (!hasValue) {
      if (at >= args.size()) return Failf("flag needs an argument: -%s", name);
      // The next argument is taken whatever it looks like, even "-verbose" or an empty string.
      value = args[at++];
    }
    if (auto r = f.set(value); !r) return Failf("invalid value %q for flag -%s: %w", value, name, r.error());
  }
  given_.emplace_back(name);
  return true;
}

FlagSet::Outcome FlagSet::Parse(const std::vector<std::string>& args, std::string* out) {
  // Forgets the earlier run's names and arguments, but the targets keep whatever that run stored
  // in them.
  given_.clear();
  rest_.clear();
  size_t at = 0;
  while (at < args.size()) {
    auto more = parseOne(args, at);
    if (!more) {
      if (more.error().Is(errHelp())) {
        *out = Usage();
        return Outcome::Help;
      }
      *out = more.error().Message() + "\n" + Usage();
      // Flags before the bad one have already changed their targets, while rest_ is still empty.
      return Outcome::Bad;
    }
    if (!*more) break;
  }
  rest_.assign(args.begin() + std::ptrdiff_t(at), args.end());
  return Outcome::Ok;
}

int FlagSet::Report(Outcome outcome, const std::string& text) {
  if (outcome == Outcome::Ok) return -1;
  std::fputs(text.c_str(), stderr);
  return outcome == Outcome::Help ? 0 : 2;
}

}  // namespace base
