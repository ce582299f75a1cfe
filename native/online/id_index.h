// The lists the game server grows one entry at a time: the cap of each,
// with the one log line of a burst of dropped entries, and the index by id
// that stands beside an ordered list so that adding to a long list scans
// none of it. The lists themselves stay plain vectors in arrival order,
// which is the order the windows show them in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "internal/base/log.h"

namespace online {

// The cap of one list. The first entry dropped at the cap is logged and
// the rest of that burst is dropped quietly; the line comes again only
// once the list has fallen back to half its cap, so that a server that
// removes one entry and adds two cannot log one line per packet.
class ListCap {
 public:
  constexpr ListCap(size_t cap, std::string_view what) : cap_(cap), what_(what) {}

  size_t cap() const { return cap_; }
  // Whether a list of size entries takes one more; a refusal is logged as
  // above.
  bool admits(size_t size) {
    if (size < cap_) return true;
    if (!warned_) base::Logf("game server: more than %d %s, the new ones dropped", cap_, what_);
    warned_ = true;
    return false;
  }
  // Notes the size of the list after it shrank or was replaced.
  void shrunk(size_t size) {
    if (size <= cap_ / 2) warned_ = false;
  }
  // Cuts a list that came whole in one packet to the cap.
  template <class T>
  void cut(std::vector<T>& list) {
    if (list.size() > cap_) {
      (void)admits(list.size());
      list.erase(list.begin() + ptrdiff_t(cap_), list.end());
    }
    shrunk(list.size());
  }

 private:
  size_t cap_;
  std::string_view what_;
  bool warned_ = false;
};

// The cap of a list of entries with ids, and the position of each id in
// it. The index follows the list through put and erase; a list replaced or
// resized by other code (a new list from one packet, a copy, a test) is
// seen by its size or its storage having changed, and an entry whose id
// was changed in place when its old id is looked for; the index is then
// built again. A copy of the index starts empty: the frame's snapshot
// copies these records and never adds to them.
class IDIndex {
 public:
  IDIndex(size_t cap, std::string_view what) : cap_(cap, what) {}
  IDIndex(const IDIndex& o) : cap_(o.cap_) {}
  IDIndex& operator=(const IDIndex& o) {
    cap_ = o.cap_;
    forget();
    return *this;
  }

  ListCap& cap() { return cap_; }

  // The position of the first entry whose id is id; npos when none has.
  template <class T, class Id>
  size_t find(const std::vector<T>& list, int64_t id, Id idOf) {
    sync(list, idOf);
    auto it = at_.find(id);
    if (it == at_.end()) return npos;
    if (it->second < list.size() && idOf(list[it->second]) == id) return it->second;
    // An entry changed in place by other code: the index is out of date.
    forget();
    sync(list, idOf);
    it = at_.find(id);
    return it == at_.end() ? npos : it->second;
  }

  // Replaces the entry with the same id in place, or appends the entry
  // while the cap allows; false when it was dropped.
  template <class T, class Id>
  bool put(std::vector<T>& list, T entry, Id idOf) {
    const int64_t id = idOf(entry);
    if (size_t at = find(list, id, idOf); at != npos) {
      list[at] = std::move(entry);
      return true;
    }
    if (!cap_.admits(list.size())) return false;
    at_.emplace(id, list.size());
    list.push_back(std::move(entry));
    mark(list);
    return true;
  }

  // Removes every entry whose id is id.
  template <class T, class Id>
  void erase(std::vector<T>& list, int64_t id, Id idOf) {
    for (size_t at = find(list, id, idOf); at != npos; at = find(list, id, idOf)) eraseAt(list, at, idOf);
  }

  // Removes the entry at position at, which must be in the list.
  template <class T, class Id>
  void eraseAt(std::vector<T>& list, size_t at, Id idOf) {
    sync(list, idOf);
    const int64_t id = idOf(list[at]);
    list.erase(list.begin() + ptrdiff_t(at));
    for (auto& [_, pos] : at_) pos -= pos > at ? 1 : 0;
    if (auto first = at_.find(id); first != at_.end() && first->second == at) {
      // The first entry of the id went: a later one of the same id, from a
      // list received whole, takes its place.
      at_.erase(first);
      for (size_t k = at; k < list.size(); ++k) {
        if (idOf(list[k]) == id) {
          at_.emplace(id, k);
          break;
        }
      }
    }
    mark(list);
    cap_.shrunk(list.size());
  }

  // Cuts a list that came whole in one packet to the cap.
  template <class T>
  void cut(std::vector<T>& list) {
    cap_.cut(list);
    forget();
  }

  static constexpr size_t npos = size_t(-1);

 private:
  template <class T, class Id>
  void sync(const std::vector<T>& list, Id idOf) {
    if (data_ == list.data() && size_ == list.size()) return;
    at_.clear();
    for (size_t k = 0; k < list.size(); ++k) at_.emplace(idOf(list[k]), k);
    mark(list);
    cap_.shrunk(list.size());
  }
  template <class T>
  void mark(const std::vector<T>& list) {
    data_ = list.data();
    size_ = list.size();
  }
  void forget() {
    at_.clear();
    data_ = nullptr;
    size_ = npos;
  }

  ListCap cap_;
  std::unordered_map<int64_t, size_t> at_;
  const void* data_ = nullptr;
  size_t size_ = npos;
};

}  // namespace online
