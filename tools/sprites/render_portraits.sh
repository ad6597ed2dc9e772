#!/usr/bin/env bash
# Renders the motorcycle and rider pictures from their 3D models under a virtual display, then
# refreshes the sprite catalog entries and the icon groups.
#   tools/sprites/render_portraits.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
ninja -C "$build" harrowdale_portraits
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "$root/tools/with-xvfb.sh" "$build/tools/harrowdale_portraits" \
  "$root/assets" "$root/assets/Project_Assets/FetchableBundleRes/Sprites"
python3 "$here/make_sprites.py"
python3 "$root/tools/make_asset_groups.py"
