# Shared by fuzz.sh and check.sh: configures a clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer on every target, and libFuzzer's coverage hooks so the fuzz targets see
# into the library. The normal GCC build in build/ is not touched.
configure_sanitizer_build() {
    local build_dir="$1"
    shift
    if [ -f "$build_dir/build.ninja" ]; then
        return 0
    fi
    # clang 14 cannot emit the function-type check together with coverage hooks in coroutines
    # ("Cannot represent a difference across sections"); that one check is left out.
    local flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function"
    flags+=" -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build_dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DQUORVEL_FUZZ=ON -DQUORVEL_BUILD_BENCHMARKS=OFF "$@"
}
