#!/usr/bin/env python3
"""The folder-cycle check, run over small made-up source trees."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # leaves no cache in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import check_folder_cycles  # noqa: E402


class FolderCycleCheck(unittest.TestCase):
    def run_check(self, files, *args):
        """Writes {path under src/: [included paths]} and runs the check; returns (exit code, output)."""
        with tempfile.TemporaryDirectory() as root:
            for path, includes in files.items():
                file = Path(root, "src", path)
                file.parent.mkdir(parents=True, exist_ok=True)
                file.write_text("".join(f'#include "{each}"\n' for each in includes) + "#include <QString>\n")
            output = io.StringIO()
            with contextlib.redirect_stdout(output):
                code = check_folder_cycles.main(["--root", root, *args])
            return code, output.getvalue()

    def test_cases(self):
        cases = [
            ("one-way dependency passes",
             {"core/features/phrases/Phrase.h": ["core/features/labels/Label.h"],
              "core/features/labels/Label.h": ["core/features/labels/domain/Scope.h", "core/common/Clock.h"]},
             [], 0, []),
            ("two folders including each other",
             {"core/features/labels/data/Repo.cpp": ["core/features/phrases/data/Cascade.h"],
              "core/features/phrases/Phrase.h": ["core/features/labels/Label.h"]},
             [], 1, ["labels, phrases", "core/features/labels/data/Repo.cpp includes core/features/phrases/data/Cascade.h"]),
            ("a circle through three folders",
             {"core/features/a/A.h": ["core/features/b/B.h"],
              "core/features/b/B.h": ["core/features/c/C.h"],
              "core/features/c/C.cpp": ["core/features/a/A.h"],
              "core/features/d/D.h": ["core/features/a/A.h"]},
             [], 1, ["a, b, c include each other", "c -> a"]),
            ("only the layer asked for",
             {"ui/features/home/Home.cpp": ["ui/features/images/Grid.h"],
              "ui/features/images/Grid.cpp": ["ui/features/home/Home.h"]},
             ["--layer", "core"], 0, []),
            ("the ui layer by default",
             {"ui/features/home/Home.cpp": ["ui/features/images/Grid.h"],
              "ui/features/images/Grid.cpp": ["ui/features/home/Home.h"]},
             [], 1, ["ui/features: home, images"]),
        ]
        for name, files, args, expected_code, expected_lines in cases:
            with self.subTest(name):
                code, output = self.run_check(files, *args)
                self.assertEqual(code, expected_code, output)
                for line in expected_lines:
                    self.assertIn(line, output)

    def test_include_written_beside_the_file_with_a_spaced_directive(self):
        with tempfile.TemporaryDirectory() as root:
            home = Path(root, "src/ui/features/home")
            images = Path(root, "src/ui/features/images")
            home.mkdir(parents=True)
            images.mkdir(parents=True)
            (home / "Home.h").write_text('#  include "../images/Grid.h"\n')
            (images / "Grid.h").write_text('#include "ui/features/home/Home.h"\n')
            output = io.StringIO()
            with contextlib.redirect_stdout(output):
                code = check_folder_cycles.main(["--root", root])
            self.assertEqual(code, 1, output.getvalue())


if __name__ == "__main__":
    unittest.main()
