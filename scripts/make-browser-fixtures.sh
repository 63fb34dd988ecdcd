#!/usr/bin/env bash
# Makes the browser fixtures of tests/fixtures/browsers from real browsers:
# Chromium and Firefox ESR (installed from Debian when missing) visit three
# pages of a local server in headless mode with throwaway profiles, and the
# small files they write are copied, databases as compact copies.
# Every request goes to 127.0.0.1: the server is both browsers' proxy and
# refuses every host but a.test, b.test and c.test, and every tunnel.
#   make-browser-fixtures.sh [output folder]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$repo/tests/fixtures/browsers}

missing=()
for p in chromium firefox-esr sqlite3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=$([ "$(id -u)" -eq 0 ] || echo sudo)
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
python3 "$repo/scripts/browser-fixture-server.py" "$work/port" 300 &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
pages=(http://a.test/ http://b.test/ http://c.test/)
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME"

# Chromium: one run per page; each ends by itself and writes its databases.
chrome=$work/chrome
for page in "${pages[@]}"; do
  timeout 60 chromium --headless=new --no-sandbox --disable-gpu --no-first-run --user-data-dir="$chrome" \
    --proxy-server="127.0.0.1:$port" --proxy-bypass-list='<-loopback>' \
    --host-resolver-rules='MAP * ~NOTFOUND, EXCLUDE 127.0.0.1' --disable-background-networking \
    --disable-component-update --disable-sync --disable-default-apps --dump-dom "$page" >/dev/null 2>&1
done

# Firefox: a profile of its own with the proxy set before its first start;
# it runs until the pages are in, then is asked to quit.
timeout 60 firefox-esr --headless -CreateProfile fixture >/dev/null 2>&1
ffroot=$XDG_CONFIG_HOME/mozilla/firefox
[ -d "$ffroot" ] || ffroot=$HOME/.mozilla/firefox
profile=$(ls -d "$ffroot"/*.fixture)
cat >"$profile/user.js" <<PREFS
user_pref("network.proxy.type", 1);
user_pref("network.proxy.http", "127.0.0.1");
user_pref("network.proxy.http_port", $port);
user_pref("network.proxy.ssl", "127.0.0.1");
user_pref("network.proxy.ssl_port", $port);
user_pref("network.proxy.no_proxies_on", "");
user_pref("network.proxy.allow_hijacking_localhost", true);
user_pref("network.trr.mode", 5);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("app.update.enabled", false);
user_pref("app.normandy.enabled", false);
user_pref("toolkit.telemetry.enabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("browser.safebrowsing.downloads.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("browser.search.update", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("services.settings.server", "http://127.0.0.1:$port/none");
PREFS
timeout 60 firefox-esr --headless -P fixture --no-remote "${pages[@]}" >/dev/null 2>&1 &
firefox=$!
for _ in $(seq 40); do
  sleep 1
  [ "$(sqlite3 "file:$profile/places.sqlite?mode=ro" "SELECT count(*) FROM moz_places WHERE url LIKE 'http://_.test/'" 2>/dev/null || echo 0)" = 3 ] && break
done
sleep 3
kill -TERM "$firefox" 2>/dev/null || true
wait "$firefox" 2>/dev/null || true

# A compact copy of a database, in the rollback-journal mode, readable alone.
copy_db() {
  mkdir -p "$(dirname "$2")"
  rm -f "$2"
  sqlite3 "$1" "VACUUM INTO '$2'"
  sqlite3 "$2" "PRAGMA journal_mode=DELETE" >/dev/null
}
rm -rf "$out"
mkdir -p "$out/chromium/Default/Cache/Cache_Data" "$out/firefox/profile" "$out/firefox/cache2/entries"
cp "$chrome/Local State" "$out/chromium/"
copy_db "$chrome/Default/Cookies" "$out/chromium/Default/Cookies"
copy_db "$chrome/Default/History" "$out/chromium/Default/History"
find "$chrome/Default/Cache/Cache_Data" -maxdepth 1 -type f -size -16k -exec cp {} "$out/chromium/Default/Cache/Cache_Data/" \;
# Chromium keeps bookmarks in a JSON file of their own, never in History.
cat >"$out/chromium/Default/Bookmarks" <<'JSON'
{"roots":{"bookmark_bar":{"children":[{"id":"4","name":"a.test","type":"url","url":"http://a.test/"}],
"id":"1","name":"Bookmarks bar","type":"folder"},"other":{"children":[],"id":"2","name":"Other","type":"folder"},
"synced":{"children":[],"id":"3","name":"Mobile","type":"folder"}},"version":1}
JSON

sed 's/^Path=/Path=Profiles\//' "$ffroot/profiles.ini" >"$out/firefox/profiles.ini"
copy_db "$profile/cookies.sqlite" "$out/firefox/profile/cookies.sqlite"
copy_db "$profile/places.sqlite" "$out/firefox/profile/places.sqlite"
# The page of a.test bookmarked on the toolbar, as Firefox's own bookmarking
# writes it (the place then counts the bookmark as a reference).
sqlite3 "$out/firefox/profile/places.sqlite" <<'SQL'
INSERT INTO moz_bookmarks (type, fk, parent, position, title, dateAdded, lastModified, guid, syncStatus, syncChangeCounter)
  SELECT 1, p.id, t.id, (SELECT count(*) FROM moz_bookmarks WHERE parent = t.id), 'a.test',
         strftime('%s','now') * 1000000, strftime('%s','now') * 1000000, 'fixtureA1234', 1, 1
  FROM moz_places p, moz_bookmarks t WHERE p.url = 'http://a.test/' AND t.guid = 'toolbar_____';
UPDATE moz_places SET foreign_count = foreign_count + 1 WHERE url = 'http://a.test/';
VACUUM;
SQL
cache2=$XDG_CACHE_HOME/mozilla/firefox/$(basename "$profile")/cache2
find "$cache2/entries" -type f -size -16k | head -n 6 | xargs -r cp -t "$out/firefox/cache2/entries/"
echo "browser fixtures written to $out:"
(cd "$out" && find . -type f -printf '%8s  %p\n' | sort -k2)
