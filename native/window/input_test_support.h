// Frames of input for tests, made as the window makes them: each stroke
// goes through the window's message handling, so the record holds its
// Text, Pressed, Clicked and Events in the order the strokes came.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/utf8.h"
#include "native/window/state.h"

namespace window::testing {

// Typed text, a key pressed and released, or a left click.
struct stroke {
  enum kind { text, key, click };
  kind k = text;
  std::string typed;
  int64_t code = 0;
  stroke(const char* s) : typed(s) {}  // NOLINT: a text is the common stroke
  stroke(kind what, int64_t c = 0) : k(what), code(c) {}
};
inline stroke Key(int64_t code) { return {stroke::key, code}; }
inline stroke Click() { return {stroke::click}; }

// One frame of the strokes, on top of base (size, pointer, held buttons).
inline Input Frame(std::initializer_list<stroke> strokes, const Input& base = {}) {
  state s;
  s.input = base;
  s.input.Text.clear();
  s.input.Events.clear();
  for (const stroke& st : strokes) {
    switch (st.k) {
      case stroke::text:
        for (char16_t unit : base::ToUTF16(st.typed)) windowProc(s, WM_CHAR, unit);
        break;
      case stroke::key:
        windowProc(s, WM_KEYDOWN, uint64_t(st.code));
        windowProc(s, WM_KEYUP, uint64_t(st.code));
        break;
      case stroke::click:
        windowProc(s, WM_LBUTTONDOWN, 0);
        windowProc(s, WM_LBUTTONUP, 0);
        break;
    }
  }
  beginFrame(s);
  return s.input;
}

// A frame's walk as a readable list: text runs as themselves, keys as
// <code>, the click as *, the paste as ^.
inline std::vector<std::string> Walked(const Input& in) {
  std::vector<std::string> out;
  Walk(in, [&](const Step& st) {
    switch (st.kind) {
      case Event::Typed: out.emplace_back(st.text); break;
      case Event::Key: out.push_back("<" + std::to_string(st.key) + ">"); break;
      case Event::Click: out.emplace_back("*"); break;
      case Event::Paste: out.emplace_back("^"); break;
    }
  });
  return out;
}

}  // namespace window::testing
