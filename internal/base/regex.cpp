// Regex over RE2. The compiled program is shared between copies: RE2 is
// safe to match from several threads at once.
#include "internal/base/regex.h"

#include <re2/re2.h>

#include <cstdio>
#include <cstdlib>

#include "internal/base/format.h"

namespace base {

// RE2 cannot be copied, so Compile builds it in place inside a shared Impl, and the header needs
// no RE2 include.
struct Regex::Impl {
  explicit Impl(std::string_view pattern, const RE2::Options& opt)
      : re(re2::StringPiece(pattern.data(), pattern.size()), opt) {}
  RE2 re;
};

namespace {

RE2::Options regexOptions() {
  RE2::Options opt;
  // Compile reports a bad pattern in its Result, so RE2 need not log it as well.
  opt.set_log_errors(false);
  return opt;
}

std::optional<std::vector<std::string>> find(const RE2& re, std::string_view s, RE2::Anchor anchor) {
  // RE2 does not count group 0, the whole match, hence the + 1: "(a)|(b)" gives 3.
  const int n = re.NumberOfCapturingGroups() + 1;
  std::vector<re2::StringPiece> groups(n);
  if (!re.Match(re2::StringPiece(s.data(), s.size()), 0, s.size(), anchor, groups.data(), n)) {
    return std::nullopt;
  }
  std::vector<std::string> out;
  out.reserve(n);
  // A group that took no part has null data and becomes an empty string, just like one that
  // matched empty text. The copies keep the result independent of s.
  for (const auto& g : groups) out.emplace_back(g.data() ? std::string(g.data(), g.size()) : std::string());
  return out;
}

}  // namespace

Result<Regex> Regex::Compile(std::string_view pattern) {
  auto impl = std::make_shared<Impl>(pattern, regexOptions());
  if (!impl->re.ok()) return Failf("invalid regexp %q: %s", pattern, impl->re.error());
  Regex r;
  r.impl_ = std::move(impl);
  return r;
}

Regex Regex::Must(std::string_view pattern) {
  auto r = Compile(pattern);
  if (!r) {
    std::fprintf(stderr, "%s\n", r.error().Message().c_str());
    std::abort();
  }
  return *std::move(r);
}

// Asking for no groups spares RE2 the work of locating the match.
bool Regex::Match(std::string_view s) const {
  return impl_->re.Match(re2::StringPiece(s.data(), s.size()), 0, s.size(), RE2::UNANCHORED, nullptr, 0);
}

bool Regex::FullMatch(std::string_view s) const {
  return impl_->re.Match(re2::StringPiece(s.data(), s.size()), 0, s.size(), RE2::ANCHOR_BOTH, nullptr, 0);
}

std::optional<std::vector<std::string>> Regex::Find(std::string_view s) const {
  return find(impl_->re, s, RE2::UNANCHORED);
}

// The anchoring takes part in the choice of match: "a|ab" on "ab" gives "ab" here, where Find
// gives "a".
std::optional<std::vector<std::string>> Regex::FindFull(std::string_view s) const {
  return find(impl_->re, s, RE2::ANCHOR_BOTH);
}

int Regex::Groups() const { return impl_->re.NumberOfCapturingGroups(); }

}  // namespace base
