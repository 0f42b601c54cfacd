#!/usr/bin/env bash
# Starts Quorvel under Xvfb on a data folder filled with sample phrases, tags and images and saves
# PNG screenshots of the main window in the light and the dark theme, in phrase and image mode,
# into screenshots/, and of the dialogs the title bar opens. Builds what it needs first. The
# application is started through the same start-up code as the program (tools/sample_library).
# A second set shows a library of the size people really keep (10,000 phrases up to several
# paragraphs long, 70 tags, camera-sized photographs) at the smallest window, a laptop's and a
# full-HD screen, in both themes: real-<width>x<height>-<theme>[-images].png.
#   scripts/screenshot.sh [output folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QUORVEL_BUILD_DIR:-$root/build}"
out_dir="${1:-$root/screenshots}"
settle_seconds="${QUORVEL_SCREENSHOT_WAIT:-3}"

ninja -C "$build_dir" -j2 quorvel_shell_preview quorvel_sample_library phrase_editor_preview >/dev/null
mkdir -p "$out_dir"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shoot() { # theme mode name [button to click]
    local data="$work/$1-$2-$3"
    QT_QPA_PLATFORM=offscreen "$build_dir/tools/sample_library/quorvel_sample_library" "$data" "$1" "$2"
    # No update server is reachable from here: the check fails quietly instead of waiting.
    FERL_DATA_DIR="$data" FERL_UPDATES_URL="http://127.0.0.1:9" \
        xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
            "$1" $4 &
            app=$!
            sleep "$2"
            import -window root "$3"
            kill "$app"
            wait "$app" 2>/dev/null || true
        ' _ "$build_dir/tools/sample_library/quorvel_shell_preview" "$settle_seconds" "$out_dir/$3.png" "${4:-}"
    echo "$out_dir/$3.png"
}

# The large library at one window size: the screen is the window's size, and the window is moved and
# sized to fill it (there is no window manager under Xvfb to do it).
shoot_sized() { # theme mode width height name
    local data="$work/large-$1-$2"
    if [ ! -d "$data" ]; then
        cp -r "$work/large" "$data"
        QT_QPA_PLATFORM=offscreen "$build_dir/tools/sample_library/quorvel_sample_library" "$data" "$1" "$2"
    fi
    FERL_DATA_DIR="$data" FERL_UPDATES_URL="http://127.0.0.1:9" \
        xvfb-run -a -s "-screen 0 $3x$4x24" bash -c '
            "$1" &
            app=$!
            sleep "$2"
            window="$(xdotool search --pid "$app" --onlyvisible 2>/dev/null | head -1)"
            if [ -n "$window" ]; then
                xdotool windowmove "$window" 0 0 windowsize "$window" "$4" "$5"
            fi
            sleep 1
            import -window root "$3"
            kill "$app"
            wait "$app" 2>/dev/null || true
        ' _ "$build_dir/tools/sample_library/quorvel_shell_preview" "$settle_seconds" "$out_dir/$5.png" "$3" "$4"
    echo "$out_dir/$5.png"
}

shoot light phrases main-light
shoot dark phrases main-dark
shoot light images main-light-images
shoot dark images main-dark-images
shoot light phrases dialog-reset-usage-light titleBarResetUsage
shoot dark phrases dialog-reset-usage-dark titleBarResetUsage

# The phrase editor in edit mode, with its statistics, drawn by its own preview program.
editor_shots="$work/phrase-editor"
mkdir -p "$editor_shots"
QT_QPA_PLATFORM=offscreen "$build_dir/tests/ui/features/phrases/phrase_editor_preview" "$editor_shots" >/dev/null
cp "$editor_shots/phrase-editor-edit-light.png" "$out_dir/phrase-editor.png"
echo "$out_dir/phrase-editor.png"

QT_QPA_PLATFORM=offscreen "$build_dir/tools/sample_library/quorvel_sample_library" "$work/large" light phrases large
for theme in light dark; do
    for size in 700x480 1280x800 1920x1080; do
        shoot_sized "$theme" phrases "${size%x*}" "${size#*x}" "real-$size-$theme"
    done
    shoot_sized "$theme" images 1280 800 "real-1280x800-$theme-images"
done
