"""scripts/run must work on a machine that has only the run packages: it builds the program alone,
in a tree of its own, and nothing it compiles or links comes from a package outside the run list
and what those packages depend on. The run path is followed in a copy of the source tree, as a
fresh clone or a release tarball would be, so the developer's own trees stay untouched."""

import fnmatch
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(sys.argv[1])
# What scripts/test installs on top of the run packages; none of it may be needed to run.
TEST_ONLY_PACKAGES = ["GTest", "benchmark", "X11", "Python3"]


def package_list(path: pathlib.Path) -> list[str]:
    return [word for line in path.read_text().splitlines() for word in line.split("#")[0].split()]


def run_closure(packages: list[str]) -> set[str]:
    """The run packages and every installed package they depend on, virtual ones resolved."""
    listing = subprocess.run(
        ["apt-cache", "depends", "--recurse", "--installed", "--no-recommends", "--no-suggests", "--no-conflicts",
         "--no-breaks", "--no-replaces", "--no-enhances", *packages],
        capture_output=True, text=True, check=True).stdout
    names = {line.strip("<>") for line in listing.splitlines() if line and not line[0].isspace()}
    return {name.split(":")[0] for name in names}


def owners(paths: set[str]) -> dict[str, str]:
    """The Debian package each file comes from, by its path or, for links, by where it leads; "" for
    a file no package holds."""
    def search(names: list[str]) -> dict[str, str]:
        listing = subprocess.run(["dpkg", "-S", *names], capture_output=True, text=True).stdout
        found = {}
        for line in listing.splitlines():
            packages, path = line.split(": ", 1)
            found[path] = packages.split(",")[0].split(":")[0].strip()
        return found

    found = search(sorted(paths))
    resolved = {path: str(pathlib.Path(path).resolve()) for path in paths if path not in found}
    found_resolved = search(sorted(set(resolved.values()))) if resolved else {}
    return {path: found.get(path) or found_resolved.get(resolved.get(path, ""), "") for path in paths}


def system_files_used(build: pathlib.Path) -> set[str]:
    """Every file outside the trees that the compiler read or the linker took, from the depfiles,
    the link command and the program's shared libraries."""
    files = set()
    for depfile in build.rglob("*.o.d"):
        text = depfile.read_text().replace("\\\n", " ")
        files.update(word for word in text.split() if word.startswith("/usr/"))
    for link in build.rglob("link.txt"):
        files.update(word for word in link.read_text().split() if word.startswith("/usr/") and pathlib.Path(word).is_file())
    libraries = subprocess.run(["ldd", str(build / "games" / "new-year-greeting")],
                               capture_output=True, text=True, check=True).stdout
    files.update(re.findall(r"=> (/\S+)", libraries))
    return files


def ignored_output(source: pathlib.Path):
    """What a fresh checkout or a release tarball lacks: git's own files and the build output that
    .gitignore names. Read without git, which a tarball's machine need not have; the file uses only
    globs, "/" in front for the top of the tree and "/" behind for folders."""
    ignore_file = source / ".gitignore"
    patterns = [line.strip() for line in ignore_file.read_text().splitlines()] if ignore_file.is_file() else []
    patterns = [pattern for pattern in patterns if pattern and not pattern.startswith("#")]

    def ignore(folder: str, names: list[str]) -> set[str]:
        at_top = pathlib.Path(folder) == source
        skipped = {".git"}
        for pattern in patterns:
            anchored, folders_only = pattern.startswith("/"), pattern.endswith("/")
            glob = pattern.strip("/")
            if anchored and not at_top:
                continue
            skipped.update(name for name in names if fnmatch.fnmatchcase(name, glob)
                           and (not folders_only or pathlib.Path(folder, name).is_dir()))
        return skipped

    return ignore


class RunPath(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.clone = pathlib.Path(cls.work.name, "clone")
        shutil.copytree(SOURCE, cls.clone, ignore=ignored_output(SOURCE), symlinks=True)
        disabled = [f"-DCMAKE_DISABLE_FIND_PACKAGE_{name}=ON" for name in TEST_ONLY_PACKAGES]
        cls.result = subprocess.run(["sh", "scripts/build", *disabled], cwd=cls.clone, capture_output=True, text=True)
        cls.build = cls.clone / "build-run"

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_builds_the_program_without_the_test_tools(self):
        self.assertEqual(self.result.returncode, 0, self.result.stdout[-3000:] + self.result.stderr[-3000:])
        self.assertTrue((self.build / "games" / "new-year-greeting").is_file())
        self.assertFalse((self.clone / "build").exists(), "the run path wrote into the test tree")

    def test_configures_no_test_or_benchmark_target(self):
        targets = subprocess.run(["cmake", "--build", str(self.build), "--target", "help"],
                                 capture_output=True, text=True, check=True).stdout
        for name in ["_tests", "benchmark", "x11_harness", "side_by_side", "greeting_floor", "fakes"]:
            self.assertNotIn(name, targets)

    def test_needs_only_the_run_packages_and_their_dependencies(self):
        allowed = run_closure(package_list(self.clone / "scripts" / "packages-run.txt"))
        used = owners(system_files_used(self.build))
        self.assertTrue(used, "no system file was seen: the build left no depfiles to read")
        outside = {path: package for path, package in used.items() if package not in allowed}
        self.assertEqual(outside, {}, "files from packages outside the run list and its dependencies")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
