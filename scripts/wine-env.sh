# Sourced by every script that runs a Windows program. The prefix, its home
# and XDG folders live inside the build tree so nothing reaches the real home.
nx_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export NX_REPO=$nx_repo
export NX_BUILD=${NX_BUILD:-$nx_repo/build}
export NX_WINE=$NX_BUILD/wine
# "test": null display driver for in-process window tests; "run": X display.
export NX_PREFIX_KIND=${NX_PREFIX_KIND:-test}
export WINEPREFIX=$NX_WINE/prefix-$NX_PREFIX_KIND
export HOME=$NX_WINE/home
export XDG_DATA_HOME=$HOME/.local/share
export XDG_CONFIG_HOME=$HOME/.config
export XDG_CACHE_HOME=$HOME/.cache
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No crash debugger: a program that crashes ends at once instead of
# waiting in a debugger that nobody attaches to.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
unset WINELOADER WINESERVER

# For scripts that run programs and then end: starts the prefix's server and,
# when this script started it, stops it again with everything Wine started in
# it once the script exits (traps that need more call nx_stop_own_wine).
nx_start_wine() {
  nx_own_wine=1
  "$NX_REPO/scripts/wine-prefix.sh" running && nx_own_wine=0
  trap nx_stop_own_wine EXIT
  "$NX_REPO/scripts/wine-prefix.sh" start >/dev/null
}
nx_stop_own_wine() {
  if [ "${nx_own_wine:-0}" = 1 ]; then "$NX_REPO/scripts/wine-prefix.sh" stop; fi
}
