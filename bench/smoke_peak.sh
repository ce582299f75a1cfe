#!/bin/sh
# The peak memory of the demo smoke run: `native -smoke` in the demo world
# under a 1200x900 virtual display, its resident set read from /proc every
# 10 ms. Prints the peak resident set (VmHWM) in MB and, from the moment the
# resident set was highest, the mappings holding the most of it.
#   bench/smoke_peak.sh <build folder> [runs]
# The build folder holds cmd/native/native and tools/demoworld/demoworld
# (Release, without the sanitizers).
set -eu
if [ "${1:-}" = --inside ]; then
  exe=$2 out=$3
  "$exe" -smoke >"$out/smoke.log" 2>&1 &
  pid=$!
  best=0 hwm=0
  while kill -0 $pid 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null || true)
    high=$(awk '/^VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null || true)
    if [ -n "$rss" ] && [ "$rss" -gt "$best" ]; then
      best=$rss
      cp /proc/$pid/smaps "$out/smaps.peak" 2>/dev/null || true
    fi
    if [ -n "$high" ] && [ "$high" -gt "$hwm" ]; then
      hwm=$high
      echo "$hwm" >"$out/hwm"
    fi
    sleep 0.01
  done
  wait $pid
  exit $?
fi
build=$(cd "$1" && pwd)
runs=${2:-3}
self=$(cd "$(dirname "$0")" && pwd)/smoke_peak.sh
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/tools/demoworld/demoworld" "$out/world" >/dev/null
i=0
while [ $i -lt "$runs" ]; do
  rm -rf "$out/home" "$out/hwm"
  mkdir -p "$out/home"
  (cd "$out/world" && XDG_CONFIG_HOME="$out/home/config" XDG_CACHE_HOME="$out/home/cache" \
    xvfb-run -a -s "-screen 0 1200x900x24" "$self" --inside "$build/cmd/native/native" "$out")
  grep -q "sprites, 0 missing" "$out/smoke.log" || { cat "$out/smoke.log" >&2; exit 1; }
  echo "peak RSS $(awk '{printf "%.1f", $1 / 1000}' "$out/hwm") MB"
  i=$((i + 1))
done
# Where the highest sample's resident set was, by mapping (kB).
awk '/^[0-9a-f]+-[0-9a-f]+ / {name = $6 == "" ? "[anon]" : $6} /^Rss:/ {rss[name] += $2}
     END {for (n in rss) if (rss[n] >= 1024) printf "%8d kB  %s\n", rss[n], n}' "$out/smaps.peak" | sort -rn | head -15
