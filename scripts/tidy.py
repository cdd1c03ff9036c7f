#!/usr/bin/env python3
"""Runs clang-tidy over the project's sources in a compile database, in parallel.

A source that passed is remembered under a key made of everything its result depends on: the
clang-tidy version, the .clang-tidy files, the compile command and the contents of the source and
of every header it includes (the include list is Ninja's, from the last build). A source whose key
is unchanged is not checked again. A source without a current include list is always checked.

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


def object_of(entry):
    words = entry.get("arguments") or shlex.split(entry["command"])
    for i, word in enumerate(words[:-1]):
        if word == "-o":
            return words[i + 1]
    return None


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
            deps[current].append(os.path.normpath(line.strip()))
    return deps


class Hasher:
    def __init__(self):
        self._files = {}

    def file(self, path):
        if path not in self._files:
            try:
                self._files[path] = hashlib.sha256(Path(path).read_bytes()).hexdigest()
            except OSError:
                self._files[path] = "missing"
        return self._files[path]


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


def main():
    args = parse_args()
    root = args.root.resolve()
    build = args.build.resolve()
    database = load_database(build)
    deps = ninja_deps(build)
    header_filter = "^" + posix_regex_escape(str(root)) + "/(src|tools|tests|bench|fuzz)/"

    # The project's sources, and the build's header checks (a source holding one #include each).
    own = {f: e for f, e in database.items() if f.is_relative_to(root) and not f.is_relative_to(root / "build")}
    header_checks = {f: e for f, e in database.items() if f.is_relative_to(build) and "header_check" in f.parts}
    includes = {f: deps.get(object_of(e) or "") for f, e in {**own, **header_checks}.items()}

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
    hasher = Hasher()
    cache = build / "tidy-cache"
    cache.mkdir(exist_ok=True)

    def key_of(source):
        included = includes.get(source)
        if args.no_cache or included is None:
            return None
        h = hashlib.sha256()
        for part in [version, header_filter, *EXTRA_ARGS, json.dumps(database[source], sort_keys=True)]:
            h.update(part.encode() + b"\0")
        for config in tidy_configs(root, source):
            h.update(f"{config}\0{hasher.file(config)}\0".encode())
        for path in [str(source), *sorted(included)]:
            h.update(f"{path}\0{hasher.file(path)}\0".encode())
        return h.hexdigest()

    keys = {s: key_of(s) for s in sources}
    todo = []
    for source in sources:
        stamp = cache / keys[source] if keys[source] else None
        if stamp is not None and stamp.exists():
            stamp.touch()
        else:
            todo.append(source)

    colour = ["--use-color"] if sys.stdout.isatty() else []

    def run(source):
        command = [CLANG_TIDY, "-p", str(build), "--quiet", f"--header-filter={header_filter}", *colour,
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
            failed.append(relative)
            print(f"--- clang-tidy {relative}", flush=True)
            # clang-tidy's counts of what it hid in system headers are noise here.
            err = "\n".join(line for line in done.stderr.splitlines() if not NOISE.match(line))
            sys.stdout.write(done.stdout + (err + "\n" if err.strip() else ""))
            sys.stdout.flush()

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
