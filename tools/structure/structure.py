#!/usr/bin/env python3
"""Structure figures of the program folder (cmd/native by default).

Prints, for the record named by --record (default `game`):
  - its fields and methods, as declared in its header;
  - the files that include its header directly, and the compile units that
    reach it through any chain of project headers;
  - the largest circle of calls between the folder's files: each header and
    its source count as one file, tests are left out, and a call counts when
    it resolves by name: a qualified call `rec::f(`, a call `x.f(`/`x->f(` to
    a method that one of the folder's records defines (for a name that the
    tree's other headers also declare, only on a receiver named `g`, `g_` or
    `game_`, the record's names in the folder), or an unqualified
    `f(` to a free function of the folder or a method of a record whose
    methods the calling file defines. Calls through an interface (a name
    declared virtual in the folder) do not count;
  - the longest function outside tests and the lines of the folder.

A rough count from the text, not a compiler's: use the same script for the
before and after of a change.  Run from the repository's root:
  python3 tools/structure/structure.py [--dir cmd/native] [--record game]
"""
import argparse
import collections
import os
import re
import sys

KEYWORDS = {
    "if", "for", "while", "switch", "return", "sizeof", "catch", "static_assert", "decltype", "alignof",
    "TRY", "TRY_ASSIGN", "defined", "noexcept", "requires", "new", "delete", "throw", "co_return", "void",
    "int", "bool", "double", "char", "auto", "const", "operator",
}
# Words before a call that are not a type.
DECL_FREE = {"return", "co_return", "else", "throw", "case", "co_await", "co_yield", "new", "delete", "do"}
# Methods of the standard library that share a name with a record's method.
STD = {"load", "store", "wait", "reset", "get", "clear", "size", "empty", "swap", "close", "copy", "find", "erase",
       "insert", "begin", "end", "front", "back", "value", "release", "join", "count", "contains", "emplace"}


# The names the folder gives the record in its functions' parameters.
RECORD_NAMES = {"g", "g_", "game_"}


def outside_names(folder):
  """Names declared as functions in the tree's headers outside folder."""
  names = set()
  for top in ("native", "internal", "platform", "testkit"):
    for root, _, fs in os.walk(top):
      for f in fs:
        if f.endswith(".h"):
          with open(os.path.join(root, f), encoding="utf-8", errors="replace") as h:
            names.update(re.findall(r"\b([A-Za-z_]\w*)\s*\(", strip(h.read())))
  return names


def strip(text):
  """Text with comments, strings and characters blanked, lines kept."""
  out, i, n = [], 0, len(text)
  while i < n:
    c = text[i]
    if text.startswith("//", i):
      j = text.find("\n", i)
      j = n if j < 0 else j
      i = j
    elif text.startswith("/*", i):
      j = text.find("*/", i + 2)
      j = n if j < 0 else j + 2
      out.append("\n" * text.count("\n", i, j))
      i = j
    elif c == '"' and text.startswith('R"', i - 1) and i > 0:
      m = re.match(r'"([^(]*)\(', text[i:])
      end = text.find(")" + m.group(1) + '"', i) if m else -1
      j = n if end < 0 else end + len(m.group(1)) + 2
      out.append('""' + "\n" * text.count("\n", i, j))
      i = j
    elif c in "\"'":
      j = i + 1
      while j < n and text[j] != c:
        j += 2 if text[j] == "\\" else 1
      out.append(c + c)
      i = j + 1
    else:
      out.append(c)
      i += 1
  return "".join(out)


def unit(path):
  base = os.path.basename(path)
  return re.sub(r"\.(h|cpp)$", "", base)


def is_test(path):
  base = os.path.basename(path)
  return base.endswith("_test.cpp") or "_test_support" in base or base.endswith("_test.h")


def includes(path):
  with open(path, encoding="utf-8") as f:
    return re.findall(r'^\s*#\s*include\s+"([^"]+)"', f.read(), re.M)


def record_body(text, record):
  m = re.search(r"^(struct|class)\s+" + record + r"\b[^;{]*\{", text, re.M)
  if not m:
    return None
  depth, i = 1, m.end()
  while depth and i < len(text):
    depth += {"{": 1, "}": -1}.get(text[i], 0)
    i += 1
  return text[m.end():i - 1]


def members(body):
  """Fields and methods declared at the top level of a record's body."""
  flat, depth = [], 0
  for c in body:
    if c == "{":
      depth += 1
      flat.append("{" if depth == 1 else "")
    elif c == "}":
      depth -= 1
      flat.append("};" if depth == 0 else "")
    else:
      flat.append(c if depth == 0 else "")
  fields = methods = 0
  for stmt in "".join(flat).replace("{};", ";").split(";"):
    s = " ".join(stmt.split())
    if not s or s.startswith(("using ", "public:", "private:", "friend ", "static_assert", "enum ", "struct ",
                              "class ")):
      s = re.sub(r"^(public|private|protected):\s*", "", s)
      if not s or s.startswith(("using ", "friend ", "static_assert", "enum ", "struct ", "class ")):
        continue
    s = re.sub(r"^(public|private|protected):\s*", "", s)
    head = s.split("=")[0] if "(" not in s.split("=")[0] or "{" in s else s
    if re.search(r"\boperator\b|\w\s*\(", head) and not re.search(r"[\w>]\s+\w+\s*\{", s.split("(")[0]):
      methods += 1
    else:
      fields += 1
  return fields, methods


def functions(text):
  """(qualified name, first line, length in lines) of each function defined."""
  found = []
  for m in re.finditer(r"(?:([A-Za-z_]\w*)::)?(~?[A-Za-z_]\w*)\s*\(([^;{}]*?)\)\s*(?:const\s*)?(?:noexcept\s*)?"
                       r"(?:override\s*)?(?:->\s*[^{;]+)?\{", text):
    name = m.group(2)
    if name in KEYWORDS:
      continue
    before = text[max(0, m.start() - 1):m.start()]
    if before in ".>":
      continue
    depth, i = 1, m.end()
    while depth and i < len(text):
      depth += {"{": 1, "}": -1}.get(text[i], 0)
      i += 1
    line = text.count("\n", 0, m.start()) + 1
    found.append((m.group(1), name, line, text.count("\n", m.start(), i) + 1, m.start(), i))
  # Lambdas and blocks inside a function are part of it, not functions.
  top, end = [], -1
  for f in sorted(found, key=lambda f: f[4]):
    if f[4] >= end:
      top.append(f)
      end = f[5]
  return top


def main():
  ap = argparse.ArgumentParser()
  ap.add_argument("--dir", default="cmd/native")
  ap.add_argument("--record", default="game")
  ap.add_argument("--header", default=None)
  ap.add_argument("--circle", action="store_true", help="list the files of the largest circle")
  ap.add_argument("--touch", action="append", default=[],
                  help="a header: count the units of the program and its test program that include it")
  args = ap.parse_args()
  folder = args.dir.rstrip("/")
  header = args.header or folder + "/" + args.record + ".h"
  files = sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith((".h", ".cpp")))
  texts = {}
  for p in files:
    with open(p, encoding="utf-8") as f:
      texts[p] = f.read()
  code = {p: strip(t) for p, t in texts.items()}

  body = record_body(code.get(header, ""), args.record)
  if body is not None:
    fields, methods = members(body)
    print(f"{args.record}: {fields} fields, {methods} methods")

  direct = [p for p in files if header in includes(p)]
  print(f"{header} included directly by {len(direct)} files")
  # Units reaching the header through any project header (all of the tree's
  # headers are followed, not only the folder's).
  memo = {}

  def reaches(path, seen=()):
    if path in memo:
      return memo[path]
    if path == header:
      return True
    if not os.path.exists(path) or path in seen:
      return False
    memo[path] = any(reaches(i, seen + (path,)) for i in includes(path))
    return memo[path]

  units = [p for p in files if p.endswith(".cpp") and reaches(p)]
  print(f"compile units of {folder} reaching it through any header: {len(units)}")

  # The units the program and its test program compile, as a touched header
  # rebuilds them: the folder's files and the libraries' sources (not their
  # tests, which are other programs).
  if args.touch:
    tree = [p for p in files if p.endswith(".cpp")]
    for top in ("internal", "native", "platform", "testkit"):
      for root, _, fs in os.walk(top):
        tree += [os.path.join(root, f) for f in fs
                 if f.endswith(".cpp") and not f.endswith(("_test.cpp", "_fuzz.cpp", "_bench.cpp"))]
    graph = {}

    def deps(path):
      if path not in graph:
        graph[path] = set()
        if os.path.exists(path):
          for i in includes(path):
            graph[path].add(i)
            graph[path] |= deps(i)
      return graph[path]

    for h in args.touch:
      print(f"units including {h}: {sum(1 for p in tree if h in deps(p))}")

  # Calls between the folder's files.
  prod = [p for p in files if not is_test(p)]
  defined = collections.defaultdict(set)  # (record or "", name) -> units
  records_of = collections.defaultdict(set)  # unit -> records whose methods it defines
  virtual = set()
  static_free = collections.defaultdict(set)
  for p in prod:
    u = unit(p)
    c = code[p]
    virtual.update(re.findall(r"\bvirtual\b[^;(]*?\b(\w+)\s*\(", c))
    for rec, name, line, length, s, e in functions(c):
      if rec:
        defined[(rec, name)].add(u)
        records_of[u].add(rec)
      else:
        defined[("", name)].add(u)
    # In-class method definitions and declarations of the folder's records.
    for m in re.finditer(r"^(?:struct|class)\s+(\w+)[^;{]*\{", c, re.M):
      body = record_body(c[m.start():], m.group(1)) or ""
      records_of[u].add(m.group(1))
      for rec, name, *_ in functions(body):
        if not rec:
          defined[(m.group(1), name)].add(u)
  elsewhere = outside_names(folder)
  # A free function is reached from elsewhere only through its header; one
  # the calling file defines itself is its own.
  declared = collections.defaultdict(set)
  local = collections.defaultdict(set)
  for p in prod:
    if p.endswith(".h"):
      declared[unit(p)].update(re.findall(r"\b([A-Za-z_]\w*)\s*\(", code[p]))
    for rec, name, *_ in functions(code[p]):
      if not rec:
        local[unit(p)].add(name)
  by_name = collections.defaultdict(set)
  for (rec, name), us in defined.items():
    if rec:
      by_name[name] |= us
  edges = collections.defaultdict(set)
  for p in prod:
    u = unit(p)
    c = code[p]
    for m in re.finditer(r"(::|\.|->)?\s*\b([A-Za-z_]\w*)\s*\(", c):
      sep, name = m.group(1), m.group(2)
      if name in KEYWORDS or name in virtual:
        continue
      # A declaration or a definition, not a call: a type before the name.
      if not sep:
        before = re.search(r"(\w+|[>&*\]])\s*$", c[:m.start(2)])
        if before and before.group(1) not in DECL_FREE and re.search(r"[\w>&*\]]\s+$", c[:m.start(2)]):
          continue
      targets = set()
      if sep == "::":
        rec = re.search(r"(\w+)\s*::\s*$", c[:m.start() + 2])
        if rec:
          targets = defined.get((rec.group(1), name), set())
      elif sep in (".", "->"):
        receiver = re.search(r"(\w+)\s*(?:\.|->)\s*$", c[:m.start() + len(sep)])
        if receiver and receiver.group(1) in RECORD_NAMES:
          targets = defined.get((args.record, name), set())
        elif name not in STD and name not in elsewhere:
          targets = by_name.get(name, set())
      elif name in local[u] or any(u in defined.get((rec, name), ()) for rec in records_of[u]):
        continue
      else:
        # Inside a record's methods its own methods hide free functions.
        for rec in records_of[u]:
          targets |= defined.get((rec, name), set())
        if not targets:
          targets = {t for t in defined.get(("", name), set()) if name in declared[t]}
      for t in targets:
        if t != u:
          edges[u].add(t)

  # Strongly connected parts (Tarjan).
  index, low, stack, on, parts, counter = {}, {}, [], set(), [], [0]
  sys.setrecursionlimit(10000)

  def visit(v):
    index[v] = low[v] = counter[0]
    counter[0] += 1
    stack.append(v)
    on.add(v)
    for w in edges[v]:
      if w not in index:
        visit(w)
        low[v] = min(low[v], low[w])
      elif w in on:
        low[v] = min(low[v], index[w])
    if low[v] == index[v]:
      part = []
      while True:
        w = stack.pop()
        on.discard(w)
        part.append(w)
        if w == v:
          break
      parts.append(part)

  for v in sorted({unit(p) for p in prod}):
    if v not in index:
      visit(v)
  biggest = max(parts, key=len)
  print(f"largest circle of calls: {len(biggest)} files")
  if args.circle:
    print("  " + " ".join(sorted(biggest)))

  longest = max(((length, f"{rec + '::' if rec else ''}{name}", p)
                 for p in prod for rec, name, line, length, s, e in functions(code[p])))
  print(f"longest function outside tests: {longest[1]} ({longest[2]}), {longest[0]} lines")
  total = sum(t.count("\n") for t in texts.values())
  outside = sum(texts[p].count("\n") for p in prod)
  print(f"lines of {folder}: {total} ({outside} outside tests)")


if __name__ == "__main__":
  main()
