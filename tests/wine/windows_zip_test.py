"""The .zip the greeting for Windows ships in: the program, linked so that it needs nothing Windows
lacks, the same program named as a screen saver, a read-me that names the site the build greets and
says how to install the screen saver, and the licence, both with Windows line ends."""

import pathlib
import subprocess
import sys
import tempfile
import unittest
import zipfile

ZIP, SOURCE, DOMAIN = sys.argv[1:4]
# Everything sits in one folder named like the .zip itself.
FOLDER = pathlib.Path(ZIP).stem
# What every Windows has: the program links everything else in.
SYSTEM_DLLS = {"GDI32.dll", "KERNEL32.dll", "msvcrt.dll", "USER32.dll", "WINMM.dll"}


class WindowsZip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.zip = zipfile.ZipFile(ZIP)

    @classmethod
    def tearDownClass(cls):
        cls.zip.close()

    def test_holds_the_program_its_screen_saver_a_read_me_and_the_licence_in_one_versioned_folder(self):
        self.assertEqual(sorted(self.zip.namelist()),
                         [f"{FOLDER}/LICENSE.txt", f"{FOLDER}/README.txt", f"{FOLDER}/new-year-greeting.exe",
                          f"{FOLDER}/new-year-greeting.scr"])

    def test_screen_saver_is_the_program_itself(self):
        self.assertEqual(self.zip.read(f"{FOLDER}/new-year-greeting.scr"), self.zip.read(f"{FOLDER}/new-year-greeting.exe"))

    def test_program_is_a_windows_gui_program_needing_only_system_dlls(self):
        with tempfile.TemporaryDirectory() as unpacked:
            program = self.zip.extract(f"{FOLDER}/new-year-greeting.exe", unpacked)
            headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", program], check=True, capture_output=True,
                                     text=True).stdout
        self.assertRegex(headers, r"Subsystem\s+00000002\s+\(Windows GUI\)")
        dlls = {line.split(":", 1)[1].strip() for line in headers.splitlines() if "DLL Name:" in line}
        self.assertTrue(dlls, "no imports found")
        self.assertLessEqual(dlls, SYSTEM_DLLS)

    def test_read_me_names_the_site_and_the_screen_saver_with_windows_line_ends(self):
        read_me = self.zip.read(f"{FOLDER}/README.txt")
        self.assertIn(f"This build greets {DOMAIN}.\r\n".encode(), read_me)
        self.assertIn(b"new-year-greeting.scr", read_me)
        self.assertNotIn(b"\n", read_me.replace(b"\r\n", b""))

    def test_licence_is_the_projects_with_windows_line_ends(self):
        licence = pathlib.Path(SOURCE, "LICENSE").read_bytes()
        self.assertEqual(self.zip.read(f"{FOLDER}/LICENSE.txt"), licence.replace(b"\n", b"\r\n"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
