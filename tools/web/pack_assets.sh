#!/usr/bin/env bash
# The baked assets as the browser page packs them: a copy of a desktop build's baked folder in which
# the atlas pages are reduced to 256-colour palettes with alpha (pngquant, Debian's package), which
# takes them from about 18 MB to about 7 MB of the page's download. The page draws its 540 x 960
# canvas at half the art's 1080 x 1920 reference size, so the dithering of the palette is averaged
# away on screen. Backgrounds and loading pictures are large smooth gradients, where a palette shows
# bands: they are copied as they are, as is everything else the game reads.
#
# OUT_DIR/start holds what the first screens read (sounds, loading pictures, the Splash atlas: the
# page's zoomix.data), OUT_DIR/later the other atlases and the world backgrounds, which the page
# fetches while the splash runs (zoomix-later.data; the loading scene waits for them).
#
#   tools/web/pack_assets.sh BAKED_DIR OUT_DIR [quantize|copy]
#
# "copy" packs the pages unchanged. A page pngquant cannot make smaller is kept as it is; any other
# failure of pngquant stops the build with the page named.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 BAKED_DIR OUT_DIR [quantize|copy]" >&2
  exit 2
fi
baked="$1"
out="$2"
mode="${3:-quantize}"
case "$mode" in quantize|copy) ;; *) echo "pack_assets: mode must be quantize or copy, not \"$mode\"" >&2; exit 2 ;; esac
if [ ! -d "$baked/atlases" ]; then
  echo "pack_assets: $baked/atlases does not exist: bake the assets first" >&2
  exit 1
fi

rm -rf "$out"
mkdir -p "$out"
# Everything the game reads: not the bake's stamp files, nor its list of every picture (pictures.json,
# for the tools and the tests).
(cd "$baked" && find . -type f ! -name '*.baked' ! -name '.baked' ! -path './pictures.json' -print0) |
while IFS= read -r -d '' f; do
  case "$f" in
    ./atlases/Splash.*) part=start ;;
    ./atlases/*|./backgrounds/*) part=later ;;
    *) part=start ;;
  esac
  mkdir -p "$out/$part/$(dirname "$f")"
  cp "$baked/$f" "$out/$part/$f"
done

if [ "$mode" = copy ]; then
  exit 0
fi
if ! command -v pngquant >/dev/null 2>&1; then
  echo "pack_assets: pngquant is not installed (scripts/bootstrap-web installs it)" >&2
  exit 1
fi
before=0
after=0
for page in "$out"/start/atlases/*.png "$out"/later/atlases/*.png; do
  size=$(stat -c %s "$page")
  before=$((before + size))
  rc=0
  pngquant --speed 3 --skip-if-larger --strip --force --output "$page.q" "$page" || rc=$?
  case "$rc" in
    0) mv "$page.q" "$page" ;;
    98|99) rm -f "$page.q" ;;  # no smaller, or not within quality: the page stays as baked
    *) echo "pack_assets: pngquant failed ($rc) on $page" >&2; exit 1 ;;
  esac
  after=$((after + $(stat -c %s "$page")))
done
echo "pack_assets: atlas pages $((before / 1024)) KB -> $((after / 1024)) KB"
