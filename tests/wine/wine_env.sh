# Sourced by the Wine tests: a fresh Wine prefix under a temporary folder,
# set up so that Wine asks to install nothing, and ended on exit.
#   wine_start    creates the prefix (about 15 s), or copies the fresh one
#                 that tests/wine/make_prefix made in PELKONV_WINE_TEMPLATE
#                 (a few seconds; script/test makes it while it builds)
#   wine_stop     ends the Wine server and removes the folder
wine_root=$(mktemp -d "${TMPDIR:-/tmp}/pelkonv-wine-XXXXXX")
export WINEPREFIX=$wine_root/prefix
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export WINEARCH=win64

wine_start() {
  if [ -n "${PELKONV_WINE_TEMPLATE:-}" ]; then
    cp -a --reflink=auto "$PELKONV_WINE_TEMPLATE" "$WINEPREFIX"
    return
  fi
  wine wineboot -i >/dev/null 2>&1
  wineserver -w
}

wine_stop() {
  wineserver -k 2>/dev/null || true
  rm -rf "$wine_root"
}
