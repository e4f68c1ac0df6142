"""The site domain is compiled into a string literal, so configuring must refuse any value that could
end or change that literal, and must pass every good one through byte for byte."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CMAKE, SOURCE = sys.argv[1], sys.argv[2]

REFUSED = [
    (b"", "is empty"),
    (b"a" * 254, "is 254 bytes long"),
    (b"exa mple.org", "contains a blank"),
    (b'example.org"; int x = "', "contains a double quote"),
    (b"example'org", "contains a single quote"),
    (b"example.org\\", "contains a backslash"),
    (b"example.org\\x41", "contains a backslash"),
    (b"example\norg", "control character (byte 0x0a)"),
    (b"example\torg", "control character (byte 0x09)"),
    (b"example\x01org", "control character (byte 0x01)"),
    (b"example\x7forg", "control character (byte 0x7f)"),
    (b"\xff\xfe.org", "is not valid UTF-8"),
    (b"\xd0.org", "is not valid UTF-8"),
]

ACCEPTED = [
    b"example.org",
    "пример.рф".encode(),
    "ёлка.новый-год.рус".encode(),
    b"xn--e1afmkfd.xn--p1ai",
    b"a" * 253,
]


def configure(domain: bytes, build: str) -> subprocess.CompletedProcess:
    return subprocess.run([CMAKE.encode(), b"-S", SOURCE.encode(), b"-B", build.encode(), b"-DSITE_DOMAIN=" + domain],
                          capture_output=True)


class SiteDomainSetting(unittest.TestCase):
    def test_refuses_values_that_could_break_the_literal(self):
        for domain, reason in REFUSED:
            with self.subTest(domain=domain), tempfile.TemporaryDirectory() as build:
                result = configure(domain, build)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(reason, result.stderr.decode(errors="replace"))

    def test_passes_good_values_through_unchanged(self):
        for domain in ACCEPTED:
            with self.subTest(domain=domain), tempfile.TemporaryDirectory() as build:
                result = configure(domain, build)
                self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
                header = pathlib.Path(build, "scene", "generated", "site_domain.h").read_bytes()
                self.assertIn(b'#define SITE_DOMAIN "' + domain + b'"\n', header)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
