#!/usr/bin/env bash
# Renders the application icon's PNG sizes, and the Windows .ico made of them, from its SVG source. Run it after changing
# assets/icons/quorvel.svg and commit the PNGs: the build and the package use them as they are.
#   scripts/render_icons.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
icons="$root/assets/icons"

if ! command -v rsvg-convert >/dev/null; then
    echo "rsvg-convert is missing: scripts/deps.sh installs it (librsvg2-bin)" >&2
    exit 1
fi

for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio \
        --output "$icons/quorvel-$size.png" "$icons/quorvel.svg"
    echo "$icons/quorvel-$size.png"
done

# The Windows executable carries its icon as a resource; Explorer and the taskbar pick the size.
if ! command -v convert >/dev/null; then
    echo "convert is missing: scripts/deps.sh installs it (imagemagick)" >&2
    exit 1
fi
convert "$icons"/quorvel-{16,32,48,64,128,256}.png "$icons/quorvel.ico"
echo "$icons/quorvel.ico"
