"""Checks an xscreensaver module's description as xscreensaver-settings reads it: well-formed XML,
found by the module's name, a <screensaver> named for it with a label, the one argument the host
must pass (--root) and a description, in the tags and attributes xscreensaver's own files use.

Usage: check_saver_description.py DESCRIPTION MODULE
"""
import os
import sys
import xml.etree.ElementTree as ElementTree

path, module = sys.argv[1:]

# Every tag xscreensaver-settings reads inside <screensaver>; it drops any other without a word.
KNOWN_TAGS = {"command", "fullcommand", "_description", "boolean", "number", "select", "string",
              "file", "hgroup", "vgroup", "xscreensaver-text", "xscreensaver-image",
              "xscreensaver-updater", "video"}

try:
    saver = ElementTree.parse(path).getroot()
except (OSError, ElementTree.ParseError) as error:
    sys.exit(f"{path}: {error}")

failures = []
if os.path.basename(path) != f"{module}.xml":
    failures.append(f"{path}: xscreensaver-settings looks for {module}.xml")
if saver.tag != "screensaver":
    failures.append(f"{path}: the root is <{saver.tag}>, not <screensaver>")
if set(saver.attrib) != {"name", "_label"}:
    failures.append(f"{path}: <screensaver> has {sorted(saver.attrib)}, not name and _label")
if saver.get("name") != module:
    failures.append(f"{path}: <screensaver> is named {saver.get('name')!r}, not {module!r}")
if not saver.get("_label", "").strip():
    failures.append(f"{path}: <screensaver> has no label")
if unknown := {child.tag for child in saver} - KNOWN_TAGS:
    failures.append(f"{path}: xscreensaver knows no {sorted(unknown)}")

commands = [command.attrib for command in saver.iter("command")]
if commands != [{"arg": "--root"}]:
    failures.append(f"{path}: the commands are {commands}, not one with arg=\"--root\"")

description = saver.find("_description")
if description is None or not "".join(description.itertext()).strip():
    failures.append(f"{path}: there is no description")

if failures:
    sys.exit("\n".join(failures))
