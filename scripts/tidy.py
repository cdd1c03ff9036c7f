#!/usr/bin/env python3
"""Runs clang-tidy over the project's sources in a compile database, in parallel.

A source that passed is remembered under a key made of everything its result depends on: the
clang-tidy version (not the processor it names), the .clang-tidy files, the compile command, the
contents of the source and of every project file it includes (the include list is Ninja's, from
the last build), and for each system header it includes the Debian package that header comes from,
with the package's version (dpkg-query). The key does not depend on the system headers' bytes, so
another machine with the same package versions has the same keys; a system header that no package
owns counts by its contents. Nor does the key depend on where the tree is checked out: the source
root and the build folder stand in paths and commands as placeholders. A source whose key is
unchanged is not checked again. A source without a current include list is always checked.

A unity build compiles several sources as one: its compile database names the generated unity
source. Each source it includes is checked on its own, with the unity source's command; its include
list is the unity source's, without the other sources of the batch.

The keys of the sources that passed are kept in two places: build/debug/tidy-cache (one empty file
per key, for switching between branches) and the committed PASSED list (one line per source: its
path with placeholders and its key), which is rewritten after every run, so that a clean clone and
CI check only what changed since the list was last written. Lines of sources that are gone from
the build are dropped.

Called by scripts/check.sh; see `scripts/check.sh --help`.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time
from pathlib import Path

CLANG_TIDY = "clang-tidy-14"
# Flags that GCC knows and clang may not must not stop the check.
EXTRA_ARGS = ["-Wno-unknown-warning-option"]
SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx", ".c")
HEADER_SUFFIXES = (".h", ".hpp", ".hh", ".inl")
CACHE_DAYS = 14
PASSED = Path("tools/tidy-passed.txt")
ROOT_MARK = "<root>"
BUILD_MARK = "<build>"
NOISE = re.compile(r"^(\d+ warnings? generated\.|Suppressed \d+ warnings|Use -header-filter=)")


def posix_regex_escape(text):
    return "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in text)


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, type=Path)
    parser.add_argument("--build", required=True, type=Path, help="the build with compile_commands.json")
    parser.add_argument("--dirs", required=True, help="space-separated top folders checked by default")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--no-cache", action="store_true")
    parser.add_argument("files", nargs="*", type=Path, help="sources, or headers (their sources are checked)")
    return parser.parse_args()


def load_database(build):
    path = build / "compile_commands.json"
    if not path.is_file():
        sys.exit(f"tidy: {path} is missing; build the debug preset first "
                 "(cmake --preset debug && cmake --build --preset debug)")
    entries = {}
    for entry in json.loads(path.read_text()):
        file = Path(entry["directory"], entry["file"]).resolve()
        entries[file] = entry
    return entries


def arguments_of(entry):
    return entry.get("arguments") or shlex.split(entry["command"])


def object_of(entry):
    words = arguments_of(entry)
    for i, word in enumerate(words[:-1]):
        if word == "-o":
            return words[i + 1]
    return None


UNITY_MEMBER = re.compile(r'^#include "(.+)"[ \t]*$', re.MULTILINE)


def is_unity_source(file):
    return file.parent.name == "Unity" and file.name.startswith("unity_")


def expand_unity(database):
    """The database with each unity source replaced by the sources it includes, each with the unity
    source's command (without its object file: that names the batch, not the source), and for each
    such source the unity source's entry and the batch's sources."""
    entries = {}
    batches = {}
    for file, entry in database.items():
        members = []
        if is_unity_source(file):
            try:
                members = [Path(m).resolve() for m in UNITY_MEMBER.findall(file.read_text())]
            except OSError:
                members = []
        if not members:
            entries[file] = entry
            continue
        words = arguments_of(entry)
        for member in members:
            arguments = []
            i = 0
            while i < len(words):
                if words[i] == "-o" and i + 1 < len(words):
                    i += 2
                    continue
                arguments.append(str(member) if words[i] in (entry["file"], str(file)) else words[i])
                i += 1
            entries[member] = {"directory": entry["directory"], "file": str(member), "arguments": arguments}
            batches[member] = (entry, members)
    return entries, batches


def without_pch(entry):
    """The entry without GCC's precompiled header, which clang cannot read (every source includes
    what the precompiled header holds itself), and without GCC's --param tuning, which clang does
    not know."""
    words = arguments_of(entry)
    result = []
    i = 0
    while i < len(words):
        if words[i] == "-include" and i + 1 < len(words) and words[i + 1].endswith("cmake_pch.hxx"):
            i += 2
            continue
        if words[i] != "-Winvalid-pch" and not words[i].startswith("--param="):
            result.append(words[i])
        i += 1
    entry = {k: v for k, v in entry.items() if k not in ("command", "arguments")}
    entry["arguments"] = result
    return entry


def tidy_database(build, database):
    """The folder with the compile database clang-tidy reads: a copy of the build's with the
    sources of unity batches in their place, without what only GCC reads."""
    folder = build / "tidy-database"
    folder.mkdir(exist_ok=True)
    text = json.dumps([without_pch(e) for e in database.values()], indent=1)
    path = folder / "compile_commands.json"
    if not path.is_file() or path.read_text() != text:
        path.write_text(text)
    return folder


def ninja_deps(build):
    """Object file -> the files it was built from, for objects whose list is current."""
    result = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True, text=True)
    deps = {}
    if result.returncode != 0:
        return deps
    current = None
    for line in result.stdout.splitlines():
        if line and not line.startswith(" "):
            target, _, status = line.partition(": ")
            current = target if status.endswith("(VALID)") else None
            if current is not None:
                deps[current] = []
        elif line.strip() and current is not None:
            deps[current].append(os.path.normpath(os.path.join(build, line.strip())))
    return deps


class Hasher:
    """Hashes of file contents, with the given (path, placeholder) pairs replaced in them: files the
    build writes (the precompiled header's list, embedded resources) may name the tree's folders."""

    def __init__(self, marks):
        self._files = {}
        self._marks = [(path.encode(), mark.encode()) for path, mark in marks]

    def file(self, path):
        if path not in self._files:
            try:
                data = Path(path).read_bytes()
                for text, mark in self._marks:
                    data = data.replace(text, mark)
                self._files[path] = hashlib.sha256(data).hexdigest()
            except OSError:
                self._files[path] = "missing"
        return self._files[path]


def dpkg_owners(paths):
    """Path -> the packages that own it, each as "name version", for the paths dpkg knows; empty
    without dpkg."""
    owners = {}
    wanted = set(paths)
    try:
        ordered = sorted(wanted)
        for start in range(0, len(ordered), 400):
            done = subprocess.run(["dpkg-query", "-S", *ordered[start:start + 400]], capture_output=True, text=True)
            for line in done.stdout.splitlines():
                names, separator, path = line.rpartition(": ")
                if separator and path in wanted and not line.startswith("diversion "):
                    owners[path] = [name.strip() for name in names.split(",")]
        packages = sorted({name for names in owners.values() for name in names})
        versions = {}
        if packages:
            done = subprocess.run(["dpkg-query", "-W", "-f=${binary:Package} ${Version}\n", *packages],
                                  capture_output=True, text=True)
            for line in done.stdout.splitlines():
                name, _, version = line.partition(" ")
                versions[name] = version
                versions[name.partition(":")[0]] = version
    except OSError:
        return {}
    return {path: [f"{name} {versions.get(name, versions.get(name.partition(':')[0], '?'))}" for name in names]
            for path, names in owners.items()}


class SystemPackages:
    """The Debian packages that system files come from, with their versions, asked of dpkg once for
    all the files given to lookup()."""

    def __init__(self, query=dpkg_owners):
        self._query = query
        self._owners = {}

    def lookup(self, paths):
        wanted = sorted({str(p) for p in paths} - self._owners.keys())
        if wanted:
            found = self._query(wanted)
            for path in wanted:
                self._owners[path] = sorted(found.get(path, []))

    def of(self, path):
        """"name version" of each package owning path, or an empty list."""
        return self._owners.get(str(path), [])


class KeyMaker:
    """The key a source's clang-tidy result is kept under (see the top of this file)."""

    def __init__(self, root, build, version, header_filter, packages):
        self.root = Path(root)
        self.build = Path(build)
        # clang-tidy --version names the machine's processor, which does not change its findings.
        self._version = "\n".join(line for line in version.splitlines() if not line.strip().startswith("Host CPU"))
        self._header_filter = header_filter
        self._packages = packages
        self._hasher = Hasher([(str(build), BUILD_MARK), (str(root), ROOT_MARK)])

    def portable(self, text):
        """Text with the build folder and the source root replaced by placeholders."""
        return text.replace(str(self.build), BUILD_MARK).replace(str(self.root), ROOT_MARK)

    def is_system(self, path):
        path = Path(path)
        return not path.is_relative_to(self.root) and not path.is_relative_to(self.build)

    def prepare(self, include_lists):
        """Asks dpkg about every system file of these include lists at once."""
        self._packages.lookup({i for included in include_lists if included for i in included if self.is_system(i)})

    def key(self, source, entry, included):
        if included is None:
            return None
        h = hashlib.sha256()
        command = self.portable(json.dumps(entry, sort_keys=True))
        for part in [self._version, self.portable(self._header_filter), *EXTRA_ARGS, command]:
            h.update(part.encode() + b"\0")
        for config in tidy_configs(self.root, Path(source)):
            h.update(f"{self.portable(str(config))}\0{self._hasher.file(config)}\0".encode())
        # A compiled precompiled header is binary and holds the build's paths; the header it is made
        # from, and the headers that header includes, stand for it.
        for path in sorted({str(source), *(i for i in included if not i.endswith(".gch"))}, key=self.portable):
            owners = self._packages.of(path) if self.is_system(path) else []
            what = "\0".join(owners) if owners else self._hasher.file(path)
            h.update(f"{self.portable(path)}\0{what}\0".encode())
        return h.hexdigest()


def tidy_configs(root, source):
    """The .clang-tidy files clang-tidy may read for a source, nearest last."""
    configs = []
    folder = source.parent
    while True:
        if (folder / ".clang-tidy").is_file():
            configs.append(folder / ".clang-tidy")
        if folder == root or folder == folder.parent:
            break
        folder = folder.parent
    return configs


def read_passed(path):
    """Source (with placeholders) -> the key it passed with, from the committed list."""
    passed = {}
    if path.is_file():
        for line in path.read_text().splitlines():
            name, _, key = line.strip().rpartition(" ")
            if name and not line.startswith("#"):
                passed[name] = key
    return passed


def write_passed(path, passed):
    text = ("# clang-tidy passed these sources with these keys (scripts/tidy.py rewrites this file).\n"
            + "".join(f"{name} {key}\n" for name, key in sorted(passed.items())))
    if not path.is_file() or path.read_text() != text:
        path.write_text(text)


def main():
    args = parse_args()
    root = args.root.resolve()
    build = args.build.resolve()
    database, batches = expand_unity(load_database(build))
    deps = ninja_deps(build)
    header_filter = "^" + posix_regex_escape(str(root)) + "/(src|tools|tests|bench|fuzz)/"

    # The project's sources, and the build's header checks (a source holding one #include each).
    own = {f: e for f, e in database.items() if f.is_relative_to(root) and not f.is_relative_to(root / "build")}
    header_checks = {f: e for f, e in database.items() if f.is_relative_to(build) and "header_check" in f.parts}
    includes = {f: deps.get(object_of(e) or "") for f, e in {**own, **header_checks}.items() if f not in batches}
    for source, (unity, members) in batches.items():
        others = {str(m) for m in members if m != source}
        batch = deps.get(object_of(unity) or "")
        includes[source] = None if batch is None else [i for i in batch if i not in others]

    def checked_header(check):
        """The project header a header check includes."""
        return next((Path(d) for d in includes[check] or [] if d.endswith(HEADER_SUFFIXES)), None)

    chosen = set()
    if args.files:
        for given in args.files:
            path = given.resolve()
            if path in own:
                chosen.add(path)
            elif path.suffix in SOURCE_SUFFIXES:
                sys.exit(f"tidy: {given} is not in {build}/compile_commands.json")
            elif path.suffix in HEADER_SUFFIXES:
                users = {f for f in own if str(path) in (includes[f] or [])}
                users = users or {f for f in header_checks if checked_header(f) == path}
                if not users:
                    sys.exit(f"tidy: no source in the debug build includes {given}")
                chosen |= users
            # Other files (CMakeLists.txt, scripts) have nothing to check.
    else:
        tops = [root / d for d in args.dirs.split()]
        chosen = {f for f in own if any(f.is_relative_to(t) for t in tops)}
        # A header that none of these sources includes is checked through its header check.
        covered = {d for f in chosen for d in includes[f] or []}
        for check in header_checks:
            header = checked_header(check)
            if header and any(header.is_relative_to(t) for t in tops) and str(header) not in covered:
                chosen.add(check)
    sources = sorted(chosen)

    version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, text=True, check=True).stdout
    maker = KeyMaker(root, build, version, header_filter, SystemPackages())
    portable = maker.portable
    maker.prepare(includes.get(s) for s in sources)
    cache = build / "tidy-cache"
    cache.mkdir(exist_ok=True)

    keys = {s: maker.key(s, database[s], includes.get(s)) for s in sources}
    passed_path = root / PASSED
    passed = read_passed(passed_path)
    todo = []
    for source in sources:
        stamp = cache / keys[source] if keys[source] else None
        if stamp is not None and not args.no_cache and (stamp.exists() or passed.get(portable(str(source))) == keys[source]):
            stamp.touch()
        else:
            todo.append(source)

    tidy_db = tidy_database(build, database)
    colour = ["--use-color"] if sys.stdout.isatty() else []

    def run(source):
        command = [CLANG_TIDY, "-p", str(tidy_db), "--quiet", f"--header-filter={header_filter}", *colour,
                   *(f"--extra-arg={a}" for a in EXTRA_ARGS), str(source)]
        done = subprocess.run(command, capture_output=True, text=True)
        return source, done

    start = time.monotonic()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for source, done in pool.map(run, todo):
            relative = source.relative_to(root)
            if done.returncode == 0:
                if keys[source]:
                    (cache / keys[source]).touch()
                continue
            passed.pop(portable(str(source)), None)
            failed.append(relative)
            print(f"--- clang-tidy {relative}", flush=True)
            # clang-tidy's counts of what it hid in system headers are noise here.
            err = "\n".join(line for line in done.stderr.splitlines() if not NOISE.match(line))
            sys.stdout.write(done.stdout + (err + "\n" if err.strip() else ""))
            sys.stdout.flush()

    # The committed list: every source checked now with the key it passed with (or none), and no
    # lines for sources that are no longer built.
    for source in sources:
        if keys[source]:
            passed[portable(str(source))] = keys[source]
    for source in failed:
        passed.pop(portable(str(root / source)), None)
    known = {portable(str(f)) for f in database}
    write_passed(passed_path, {name: key for name, key in passed.items() if name in known})

    # Old entries from sources long since changed go.
    cutoff = time.time() - CACHE_DAYS * 86400
    for stamp in cache.iterdir():
        if stamp.stat().st_mtime < cutoff:
            stamp.unlink(missing_ok=True)

    seconds = time.monotonic() - start
    print(f"tidy: {len(sources)} sources, {len(sources) - len(todo)} unchanged since they passed, "
          f"{len(todo)} checked in {seconds:.0f} s with {args.jobs} jobs; "
          + (f"{len(failed)} with findings: {' '.join(map(str, failed))}" if failed else "no findings"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
