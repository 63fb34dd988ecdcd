#!/usr/bin/env bash
# Builds the benchmark programs and runs them under Wine; they print figures.
#   bench.sh [files for the temporary-files scan, default 200000]
#            [files for the duplicate and snapshot benchmarks, default 1000000]
#            [files for the keyword scan, default 50000]
#            [cookies for the browser cookie scan, default 50000]
# The registry benchmark reads the prefix's own registry.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/build.sh" windows >/dev/null
. "$repo/scripts/wine-env.sh"
nx_start_wine
bench=$NX_BUILD/windows/bench
"$repo/scripts/wine-run" "$bench/nx_bench_tempfiles.exe" "${1:-200000}"

# "Neatrix.exe -Scan" with Shortcuts, Temporary files and Duplicate files over
# the same tree on W:, against the Temporary-files scan alone, each from start
# to end and the best of three.
settings='HKCU\Software\Neatrix\Settings'
wine reg add "$settings" /v ScanDrives /d W /f >/dev/null 2>&1
wine reg add "$settings" /v Logg /t REG_DWORD /d 0 /f >/dev/null 2>&1
unattended() {  # the FullScan setting
  wine reg add "$settings" /v FullScan /d "$1" /f >/dev/null 2>&1
  local best= secs
  for round in 1 2 3; do
    secs=$( { /usr/bin/time -f "%e" "$repo/scripts/wine-run" "$NX_BUILD/windows/bin/Neatrix.exe" -Scan >/dev/null; } 2>&1 | tail -n 1)
    best=$(awk -v a="$secs" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
  done
  echo "$best"
}
alone=$(unattended 001)
three=$(unattended 101000000000000100)
awk -v a="$alone" -v t="$three" 'BEGIN { printf "Neatrix.exe -Scan, temporary files alone: %.2f s; with shortcuts and duplicate files too: %.2f s; ratio %.2f\n", a, t, (a > 0 ? t / a : 0) }'
# The result list's window would otherwise stop at its notice of the settings
# that only these lines wrote.
wine reg delete 'HKCU\Software\Neatrix' /f >/dev/null 2>&1 || true
"$repo/scripts/wine-run" "$bench/nx_bench_registry.exe"
"$repo/scripts/wine-run" "$bench/nx_bench_resultlist.exe"

# The keyword scan against grep over the same tree, each the best of three.
keyword=$("$repo/scripts/wine-run" "$bench/nx_bench_keyword.exe" "${3:-50000}" | tr -d '\r')
echo "$keyword" | grep -v '^keyword-scan-seconds'
scan=$(echo "$keyword" | awk '/^keyword-scan-seconds/ { print $2 }')
grep_best=
for round in 1 2 3; do
  secs=$( { /usr/bin/time -f "%e" grep -rli NXNEEDLE "$NX_WINE/drives/k/tree" >/dev/null; } 2>&1 | tail -n 1)
  grep_best=$(awk -v a="$secs" -v b="$grep_best" 'BEGIN { print (b == "" || a < b) ? a : b }')
done
awk -v s="$scan" -v g="$grep_best" \
  'BEGIN { printf "grep -rli over the same tree: %.3f s; keyword scan / grep: %.2f\n", g, (g > 0 ? s / g : 0) }'

files=${2:-1000000}
data=$NX_WINE/drives/w/snapshots-$files
if [ ! -f "$data/newer.ndsf" ]; then
  mkdir -p "$data"
  "$repo/scripts/wine-run" "$bench/nx_bench_snapshots.exe" generate "W:\\snapshots-$files" "$files"
fi
# The plain tools on the same lines: time in seconds and peak memory in KiB.
measure() { /usr/bin/time -f "%e %M" bash -c "$1" 2>&1 >/dev/null | tail -n 1; }

"$repo/scripts/wine-run" "$bench/nx_bench_snapshots.exe" group "W:\\snapshots-$files"
read -r secs kib < <(measure "LC_ALL=C sort -f '$data/lines.txt' | awk -F ';;;' '\$1 == key { if (!shown) print first; print; shown = 1; next } { key = \$1; first = \$0; shown = 0 }' | wc -l")
echo "baseline 'LC_ALL=C sort -f | uniq -D' grouping (awk on the key): $secs s; peak $((kib / 1024)) MiB"

"$repo/scripts/wine-run" "$bench/nx_bench_snapshots.exe" compare "W:\\snapshots-$files"
read -r secs kib < <(measure "cd '$data' && tail -n +3 older.ndsf | LC_ALL=C sort -f > older.sorted && tail -n +3 newer.ndsf | LC_ALL=C sort -f > newer.sorted && LC_ALL=C comm -3 --nocheck-order older.sorted newer.sorted | wc -l; rm -f older.sorted newer.sorted")
echo "baseline 'sort -f' of both files plus 'comm -3': $secs s; peak $((kib / 1024)) MiB"

# Today's browsers' cookies: the Cookies scan over 20 profiles against the
# sqlite3 shell reading the same tables, each the best of three.
cookies=$("$repo/scripts/wine-run" "$bench/nx_bench_cookies.exe" "${4:-50000}" | tr -d '\r')
echo "$cookies" | grep -v '^cookie-'
scan=$(echo "$cookies" | awk '/^cookie-scan-seconds/ { print $2 }')
databases=()
while read -r windows; do
  databases+=("$(WINEPREFIX=$WINEPREFIX winepath -u "$windows" 2>/dev/null)")
done < <(echo "$cookies" | awk '/^cookie-database/ { sub(/^cookie-database /, ""); print }')
sqlite_best=
for round in 1 2 3; do
  secs=$( { /usr/bin/time -f "%e" bash -c 'for db in "$@"; do sqlite3 -readonly "$db" "SELECT lower(ltrim(host_key, '"'"'.'"'"')) AS site, count(*), sum(length(name) + length(value) + length(encrypted_value)), max(last_access_utc), max(expires_utc) FROM cookies GROUP BY site ORDER BY site" >/dev/null; done' _ "${databases[@]}"; } 2>&1 | tail -n 1)
  sqlite_best=$(awk -v a="$secs" -v b="$sqlite_best" 'BEGIN { print (b == "" || a < b) ? a : b }')
done
awk -v s="$scan" -v q="$sqlite_best" -v n="${#databases[@]}" \
  'BEGIN { printf "sqlite3 over the same %d databases: %.3f s; cookie scan / sqlite3: %.2f\n", n, q, (q > 0 ? s / q : 0) }'

# Grouping a million candidates: what it holds at its peak against the text
# of its lines, and its time against 'sort -f | uniq -D' on that text. Then
# the same with one name outside ASCII among them, as on most disks, and
# with one that has a ";", which makes all candidates one list.
grouping=$NX_WINE/drives/w/grouping-1000000
if [ ! -f "$grouping/lines.txt" ]; then
  mkdir -p "$grouping"
  "$repo/scripts/wine-run" "$bench/nx_bench_grouping.exe" generate 'W:\grouping-1000000\lines.txt' 1000000
fi
{ cat "$grouping/lines.txt"; printf 'caf\xc3\xa9.txt;;1;;1;;;C:\\x\\\n'; } >"$grouping/lines-accented.txt"
{ cat "$grouping/lines.txt"; printf 'a;b.txt;;1;;1;;;C:\\x\\\n'; } >"$grouping/lines-semicolon.txt"
for variant in lines lines-accented lines-semicolon; do
  echo "grouping $variant.txt:"
  figures=$("$repo/scripts/wine-run" "$bench/nx_bench_grouping.exe" group "W:\\grouping-1000000\\$variant.txt" | tr -d '\r')
  echo "$figures" | grep -v '^grouping-seconds'
  ours=$(echo "$figures" | awk '/^grouping-seconds/ { print $2 }')
  read -r secs kib < <(measure "LC_ALL=C sort -f '$grouping/$variant.txt' | uniq -D")
  awk -v o="$ours" -v s="$secs" \
    'BEGIN { printf "sort -f | uniq -D on the same text: %.3f s; grouping / sort -f | uniq -D: %.2f\n", s, (s > 0 ? o / s : 0) }'
done

# Duplicates by content against the bare walk reading every file, and the
# groups against xxhsum's 128-bit digests of every non-empty file.
content=$NX_WINE/drives/w/content-spread-50000
if [ ! -d "$content" ]; then
  "$repo/scripts/wine-run" "$bench/nx_bench_content.exe" generate 'W:\content-spread-50000' 50000
fi
"$repo/scripts/wine-run" "$bench/nx_bench_content.exe" scan 'W:\content-spread-50000' 'W:\content-groups.txt' | tr -d '\r'
expected=$(cd "$content" && find . -type f -size +0c -print0 | xargs -0 xxhsum -H2 |
  awk '{ hash = $1; sub(/^[^ ]+  \.\//, ""); files[hash] = files[hash] (files[hash] == "" ? "" : "\n") $0; count[hash]++ }
       END { for (h in files) if (count[h] > 1) { print files[h]; print "--" } }' |
  awk 'BEGIN { RS = "--\n" } NF { n = split($0, f, "\n"); m = 0; for (i = 1; i <= n; i++) if (f[i] != "") g[++m] = f[i];
       for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (g[j] < g[i]) { t = g[i]; g[i] = g[j]; g[j] = t }
       line = g[1]; for (i = 2; i <= m; i++) line = line " " g[i]; print line; delete g }' | LC_ALL=C sort)
ours=$(tr -d '\r' < "$NX_WINE/drives/w/content-groups.txt" |
  awk '{ n = split($0, f, " "); for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (f[j] < f[i]) { t = f[i]; f[i] = f[j]; f[j] = t }
         line = f[1]; for (i = 2; i <= n; i++) line = line " " f[i]; print line }' | LC_ALL=C sort)
[ "$expected" = "$ours" ] && same=yes || same=no
echo "groups equal to xxhsum -H2 of every file grouped by digest: $same ($(echo "$ours" | grep -c .) groups)"
