"""Checks that the icon is an SVG document on a square canvas, as icon themes expect.

Usage: check_icon.py ICON
"""
import sys
import xml.etree.ElementTree as ElementTree

root = ElementTree.parse(sys.argv[1]).getroot()
if root.tag != "{http://www.w3.org/2000/svg}svg":
    sys.exit(f"{sys.argv[1]}: the root element is {root.tag}, not an SVG one")
view_box = root.get("viewBox", "").replace(",", " ").split()
if len(view_box) != 4:
    sys.exit(f"{sys.argv[1]}: no viewBox, so the icon cannot be scaled")
width, height = (float(n) for n in view_box[2:])
if width <= 0 or width != height:
    sys.exit(f"{sys.argv[1]}: the canvas is {width} by {height}, not square")
