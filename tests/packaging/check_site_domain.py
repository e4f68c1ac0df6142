"""Checks that a manual page, a metainfo file and an xscreensaver description name the site domain
they were built for.

Usage: check_site_domain.py MAN_PAGE METAINFO SAVER_DESCRIPTION DOMAIN
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

man_page, metainfo, saver_description, domain = sys.argv[1:]


def words(text):
    # Justified lines space words unevenly; only the words matter.
    return " ".join(text.split())


failures = []

environment = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="200")
rendered = subprocess.run(["man", "-E", "UTF-8", "-l", man_page], env=environment,
                          check=True, capture_output=True, text=True).stdout
for phrase in (f"“С Новым Годом на {domain}!”", f"this copy was built for {domain}."):
    if phrase not in words(rendered):
        failures.append(f"{man_page} does not say {phrase!r}")

for xml, tag in ((metainfo, "description"), (saver_description, "_description")):
    description = ElementTree.parse(xml).getroot().find(tag)
    if f"this build greets {domain}." not in words("".join(description.itertext())):
        failures.append(f"{xml} does not say which site this build greets ({domain})")

if failures:
    sys.exit("\n".join(failures))
