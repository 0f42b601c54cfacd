#!/usr/bin/env python3
"""Compiles every source file of src/ for the Windows target in syntax-only mode.

No Windows build of the toolkit exists on these machines, but its headers choose their Windows branches from the
target's predefined macros, so the cross compiler can check every Windows-only line of the program against them.
The flags of each file come from the Linux build's compile commands; the Linux-only parts of them (the mkspec, the
position-independent code flag) are swapped for the Windows ones.

    windows_check.py <build folder> <compiler> [jobs] [source file...]

With source files given, only those of them that belong to src/ are checked.
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

# What the real Windows build defines or the Windows code expects before <windows.h>.
WINDOWS_DEFINES = ["-DUNICODE", "-D_UNICODE", "-DWIN32_LEAN_AND_MEAN", "-DNOMINMAX", "-D_WIN32_WINNT=0x0A00"]

# Headers of libraries that live directly in /usr/include: the whole folder would bring the host's C library,
# which clashes with the cross compiler's, so each gets a folder of its own.
LIBRARY_HEADERS = ["zip.h", "zlib.h", "zconf.h", "sodium.h", "sodium", "yaml-cpp", "nlohmann"]
ARCH_HEADERS = ["zipconf.h"]


def library_include_folder(root: Path) -> Path:
    root.mkdir(parents=True, exist_ok=True)
    for name in LIBRARY_HEADERS:
        source = Path("/usr/include") / name
        if source.exists() and not (root / name).exists():
            (root / name).symlink_to(source)
    for name in ARCH_HEADERS:
        source = Path("/usr/include/x86_64-linux-gnu") / name
        if not source.exists():
            source = Path("/usr/include") / name
        if source.exists() and not (root / name).exists():
            (root / name).symlink_to(source)
    return root


def windows_arguments(command: str, source: Path, compiler: str, libraries: Path) -> list[str]:
    arguments = shlex.split(command)
    result = [compiler, "-fsyntax-only", "-fcoroutines", "-std=c++20"]
    skip_next = False
    for index, argument in enumerate(arguments[1:], start=1):
        if skip_next:
            skip_next = False
            continue
        if argument in ("-o", "-c"):
            skip_next = True
            continue
        if argument == "-isystem":
            folder = arguments[index + 1].replace("mkspecs/linux-g++", "mkspecs/win32-g++")
            result += ["-isystem", folder]
            skip_next = True
            continue
        if argument.startswith(("-D", "-I", "-W")) and argument != "-Werror":
            result.append(argument)
    return result + WINDOWS_DEFINES + ["-isystem", str(libraries), str(source)]


def main() -> int:
    build = Path(sys.argv[1]).resolve()
    compiler = sys.argv[2]
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else os.cpu_count() or 1
    chosen = {Path(path).resolve() for path in sys.argv[4:]}
    root = build.parent if (build.parent / "src").is_dir() else Path.cwd()
    source_root = (root / "src").resolve()
    entries = json.loads((build / "compile_commands.json").read_text())
    files = {}
    for entry in entries:
        path = Path(entry["file"]).resolve()
        if source_root in path.parents and path.suffix == ".cpp" and (not chosen or path in chosen):
            files[path] = entry["command"]
    if not files:
        print("windows check: no source files of src/ in the compile commands", file=sys.stderr)
        return 2
    # Files the Linux build leaves out (the Windows-only ones) are checked with the flags of a file beside them.
    for path in sorted(source_root.rglob("*.cpp")):
        path = path.resolve()
        if path in files or (chosen and path not in chosen):
            continue
        sibling = next((command for other, command in files.items() if other.parent == path.parent), None)
        if sibling is not None:
            files[path] = sibling
    with tempfile.TemporaryDirectory() as temporary:
        libraries = library_include_folder(Path(temporary) / "libraries")

        def check(item):
            path, command = item
            completed = subprocess.run(windows_arguments(command, path, compiler, libraries), cwd=build,
                                       capture_output=True, text=True)
            return path, completed.returncode, completed.stderr

        failed = []
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            for path, code, errors in pool.map(check, sorted(files.items())):
                if code != 0 or "error" in errors:
                    failed.append(path)
                    sys.stdout.write(errors)
    relative = [str(path.relative_to(root)) for path in failed]
    print(f"windows check: {len(files)} files, {len(failed)} with errors" +
          (": " + ", ".join(relative) if relative else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
