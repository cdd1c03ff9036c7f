#!/usr/bin/env python3
"""The clang-tidy cache key (scripts/tidy.py): what changes a source's key and what does not.

Usage: TidyKeyTest.py SCRIPTS_FOLDER
"""

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else str(Path(__file__).resolve().parents[2] / "scripts"))
import tidy  # noqa: E402


class FakeDpkg:
    """Owners by path, as dpkg_owners returns them; counts the queries."""

    def __init__(self, owners):
        self.owners = owners
        self.queries = 0

    def __call__(self, paths):
        self.queries += 1
        return {p: self.owners[p] for p in paths if p in self.owners}


class Tree:
    """A source tree with a build folder and a folder of "system" headers outside both."""

    def __init__(self, base):
        self.root = base / "tree"
        self.build = self.root / "build" / "debug"
        self.system = base / "usr" / "include"
        for folder in (self.root / "src" / "core", self.root / "src" / "engine", self.build, self.system):
            folder.mkdir(parents=True)
        self.write(self.root / ".clang-tidy", "Checks: 'bugprone-*'\n")
        self.write(self.root / "src/core/Board.h", "struct Board {};\n")
        self.write(self.root / "src/engine/Clock.h", "struct Clock {};\n")
        self.write(self.root / "src/core/Board.cpp", '#include "core/Board.h"\n#include <vector>\n')
        self.write(self.root / "src/engine/Clock.cpp", '#include "engine/Clock.h"\n#include <vector>\n')
        self.write(self.system / "vector", "// the standard library's vector\n")
        self.write(self.system / "local.h", "// a header no package owns\n")
        self.packages = {str(self.system / "vector"): ["libstdc++-12-dev:amd64 12.2.0-14"]}

    @staticmethod
    def write(path, text):
        Path(path).write_text(text)

    def sources(self):
        board = self.root / "src/core/Board.cpp"
        clock = self.root / "src/engine/Clock.cpp"
        return {
            board: [str(board), str(self.root / "src/core/Board.h"), str(self.system / "vector"),
                    str(self.system / "local.h")],
            clock: [str(clock), str(self.root / "src/engine/Clock.h"), str(self.system / "vector")],
        }

    def keys(self, flags="-std=c++20", version="LLVM version 14.0.6\n  Host CPU: (unknown)", root=None):
        root = root or self.root
        build = root / "build" / "debug"
        maker = tidy.KeyMaker(root, build, version, f"^{root}/(src)/", tidy.SystemPackages(FakeDpkg(self.packages)))
        sources = {Path(str(s).replace(str(self.root), str(root))): [i.replace(str(self.root), str(root)) for i in inc]
                   for s, inc in self.sources().items()}
        maker.prepare(sources.values())
        result = {}
        for source, included in sources.items():
            entry = {"directory": str(build), "file": str(source),
                     "arguments": ["/usr/bin/c++", f"-I{root}/src", flags, "-c", str(source)]}
            result[source.name] = maker.key(source, entry, included)
        return result


class KeyTest(unittest.TestCase):
    def setUp(self):
        self.base = Path(tempfile.mkdtemp())
        self.tree = Tree(self.base)
        self.before = self.tree.keys()

    def tearDown(self):
        shutil.rmtree(self.base)

    def changed(self, after):
        return sorted(name for name in self.before if self.before[name] != after[name])

    def test_what_a_change_invalidates(self):
        cases = [
            ("a project header changes its includers only",
             lambda t: t.write(t.root / "src/core/Board.h", "struct Board { int size; };\n"), None, ["Board.cpp"]),
            ("a source changes itself only",
             lambda t: t.write(t.root / "src/engine/Clock.cpp", '#include "engine/Clock.h"\n// now\n'), None,
             ["Clock.cpp"]),
            ("a package's new version changes every includer of its headers",
             lambda t: t.packages.update({str(t.system / "vector"): ["libstdc++-12-dev:amd64 12.2.0-15"]}), None,
             ["Board.cpp", "Clock.cpp"]),
            ("a packaged header's bytes at the same version change nothing",
             lambda t: t.write(t.system / "vector", "// the same package on another machine\n"), None, []),
            ("a header no package owns counts by its bytes",
             lambda t: t.write(t.system / "local.h", "// edited by hand\n"), None, ["Board.cpp"]),
            (".clang-tidy changes every source",
             lambda t: t.write(t.root / ".clang-tidy", "Checks: 'performance-*'\n"), None, ["Board.cpp", "Clock.cpp"]),
            ("the compile flags change every source", lambda t: None, {"flags": "-std=c++23"},
             ["Board.cpp", "Clock.cpp"]),
            ("clang-tidy's version changes every source", lambda t: None,
             {"version": "LLVM version 15.0.7\n  Host CPU: (unknown)"}, ["Board.cpp", "Clock.cpp"]),
            ("the processor clang-tidy names changes nothing", lambda t: None,
             {"version": "LLVM version 14.0.6\n  Host CPU: znver3"}, []),
        ]
        for name, change, options, expected in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                change(self.tree)
                self.assertEqual(self.changed(self.tree.keys(**(options or {}))), expected)

    def test_key_is_the_same_wherever_the_tree_is_checked_out(self):
        moved = self.base / "elsewhere"
        shutil.copytree(self.tree.root, moved)
        self.assertEqual(self.tree.keys(root=moved), self.before)

    def test_dpkg_is_asked_once_for_all_system_headers(self):
        query = FakeDpkg(self.tree.packages)
        packages = tidy.SystemPackages(query)
        maker = tidy.KeyMaker(self.tree.root, self.tree.build, "v", "f", packages)
        maker.prepare(self.tree.sources().values())
        for source, included in self.tree.sources().items():
            maker.key(source, {"file": str(source)}, included)
        self.assertEqual(query.queries, 1)
        self.assertEqual(packages.of(self.tree.system / "local.h"), [])

    def test_source_without_an_include_list_has_no_key(self):
        maker = tidy.KeyMaker(self.tree.root, self.tree.build, "v", "f", tidy.SystemPackages(FakeDpkg({})))
        self.assertIsNone(maker.key(self.tree.root / "src/core/Board.cpp", {}, None))


class UnityTest(unittest.TestCase):
    def test_unity_source_stands_for_its_members_with_its_command(self):
        with tempfile.TemporaryDirectory() as folder:
            base = Path(folder)
            unity = base / "build/src/core/CMakeFiles/core.dir/Unity/unity_0_cxx.cxx"
            unity.parent.mkdir(parents=True)
            a, b = base / "src/core/A.cpp", base / "src/core/B.cpp"
            unity.write_text(f'/* generated by CMake */\n\n#include "{a}"\n\n#include "{b}"\n')
            other = base / "src/core/C.cpp"
            database = {
                unity: {"directory": str(base / "build"), "file": str(unity),
                        "command": f"/usr/bin/c++ -Isrc -o core.dir/Unity/unity_0_cxx.cxx.o -c {unity}"},
                other: {"directory": str(base / "build"), "file": str(other), "command": f"/usr/bin/c++ -c {other}"},
            }
            entries, batches = tidy.expand_unity(database)
            self.assertEqual(sorted(entries), sorted([a, b, other]))
            self.assertEqual(entries[a]["arguments"], ["/usr/bin/c++", "-Isrc", "-c", str(a)])
            self.assertEqual(entries[other], database[other])
            self.assertEqual(batches[b][1], [a, b])
            self.assertEqual(tidy.object_of(batches[a][0]), "core.dir/Unity/unity_0_cxx.cxx.o")


if __name__ == "__main__":
    unittest.main(verbosity=2)
