#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks what it declares and holds, unpacks it
# into a temporary root and starts the unpacked binary offscreen until it has drawn its first frame.
#   installed_package_test.sh <build folder>
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
work="$(mktemp -d)"
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
check() { # description, then the command that must succeed
    local description="$1"
    shift
    if "$@"; then
        echo "PASS   : $description"
        passed=$((passed + 1))
    else
        echo "FAIL!  : $description"
        failed=$((failed + 1))
    fi
}

cmake --build "$build_dir" --target quorvel >/dev/null
(cd "$build_dir" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/out/quorvel_*.deb)"

depends="$(dpkg-deb --field "$deb" Depends)"
declares() { [[ ", $depends," == *", $1 "* || ", $depends," == *", $1,"* ]]; }
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libsodium23 libzip4 libyaml-cpp0.7 \
               qt6-qpa-plugins qt6-image-formats-plugins fonts-noto-color-emoji qt6-translations-l10n; do
    check "the package depends on $package" declares "$package"
done

dpkg-deb -x "$deb" "$work/root"
root="$work/root"
check "the binary is installed" test -x "$root/usr/bin/quorvel"
check "the desktop entry is installed" test -f "$root/usr/share/applications/org.quorvel.Quorvel.desktop"
check "the AppStream metadata is installed" test -f "$root/usr/share/metainfo/org.quorvel.Quorvel.metainfo.xml"
for size in 16 32 48 64 128 256; do
    check "the ${size}px icon is installed" test -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/quorvel.png"
done
check "the scalable icon is installed" test -f "$root/usr/share/icons/hicolor/scalable/apps/quorvel.svg"
check "the change log is installed" test -f "$root/usr/share/doc/quorvel/CHANGELOG.md"
if command -v desktop-file-validate >/dev/null; then
    check "the desktop entry is valid" desktop-file-validate "$root/usr/share/applications/org.quorvel.Quorvel.desktop"
fi
if command -v appstreamcli >/dev/null; then
    check "the AppStream metadata is valid" \
        appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorvel.Quorvel.metainfo.xml"
fi
unresolved() { ! ldd "$root/usr/bin/quorvel" | grep -q "not found"; }
check "every library of the binary resolves" unresolved

# The unpacked program runs on its own: no build folder, no source tree.
data="$work/data"
FERL_DATA_DIR="$data" QT_QPA_PLATFORM=offscreen FERL_UPDATES_URL="http://127.0.0.1:9" \
    "$root/usr/bin/quorvel" >"$work/app.out" 2>&1 &
app_pid=$!
first_frame() { grep -qs "\[app\] start update service after first frame" "$data"/logs/ferl-*.log; }
for _ in $(seq 1 120); do
    if first_frame || ! kill -0 "$app_pid" 2>/dev/null; then break; fi
    sleep 0.25
done
check "the installed binary draws its first frame" first_frame
running() { kill -0 "$app_pid" 2>/dev/null; }
check "the installed binary keeps running" running
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""
if [ "$failed" -ne 0 ]; then
    cat "$work/app.out" "$data"/logs/ferl-*.log 2>/dev/null || true
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
