"""Renders the sheets in art/ to pixels, and writes pixels in the phone's formats.

A sheet is an SVG file whose children are shared <defs> and one <svg id width height> for each picture. A picture may
have these attributes:

    data-states="pressed disabled"   it is drawn again for each state, with that class set around it (see style.css)
    data-depth="16"                  it is stored as RGB565, as the photos that take its place are

In sheets, skins and the style sheet, @NAME@ stands for the value of THEME_NAME in Theme.cmake.
"""

import copy
import pathlib
import re
import struct
import subprocess
import xml.etree.ElementTree as ET
from dataclasses import dataclass

DEVICE = pathlib.Path(__file__).resolve().parent.parent
SVG = "{http://www.w3.org/2000/svg}"
ET.register_namespace("", SVG.strip("{}"))


def read_themed(path, colour):
    """The file's text with the theme filled in. `colour` spells six hexadecimal digits as the file wants them."""
    theme = dict(re.findall(r'set\(THEME_(\w+) +"?([^")]+)', (DEVICE / "Theme.cmake").read_text()))
    return re.sub(r"@(\w+)@", lambda m: theme["FACE"] if m[1] == "FACE" else colour(theme[m[1]]), path.read_text())


def read_vector_source(name):
    return read_themed(DEVICE / "art" / name, lambda digits: "#" + digits)


@dataclass
class Picture:
    width: int
    height: int
    rgba: bytes
    depth: int = 24

    @property
    def alpha(self):
        return self.rgba[3::4]

    @property
    def is_opaque(self):
        return min(self.alpha) == 255

    def mask(self):
        """White where the picture is opaque."""
        return Picture(self.width, self.height, bytes(a for a in self.alpha for _ in range(4)), self.depth)

    def rgb565(self):
        channels = zip(self.rgba[0::4], self.rgba[1::4], self.rgba[2::4])
        pixels = (r >> 3 << 11 | g >> 2 << 5 | b >> 3 for r, g, b in channels)
        return struct.pack(f"<{self.width * self.height}H", *pixels)

    def bgr(self):
        pixels = bytearray(self.width * self.height * 3)
        for channel in range(3):
            pixels[channel::3] = self.rgba[2 - channel::4]
        return bytes(pixels)

    def bmp(self):
        plain, bitfields = 0, 3
        pixels, kind, masks = ((self.rgb565(), bitfields, struct.pack("<3I", 0xF800, 0x07E0, 0x001F))
                               if self.depth == 16 else (self.bgr(), plain, b""))
        pitch = self.width * self.depth // 8
        rows = b"".join(pixels[y * pitch:(y + 1) * pitch] + bytes(-pitch % 4) for y in reversed(range(self.height)))
        info = struct.pack("<IiiHHII16x", 40, self.width, self.height, 1, self.depth, kind, len(rows)) + masks
        start = 14 + len(info)
        return struct.pack("<2sI4xI", b"BM", start + len(rows), start) + info + rows


def _rasterise(document):
    png = subprocess.run(["rsvg-convert"], input=ET.tostring(document), stdout=subprocess.PIPE, check=True).stdout
    return subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=png, stdout=subprocess.PIPE,
                          check=True).stdout


def render(sheet_text):
    """The sheet's pictures by name; a state's picture is named "picture_state"."""
    sheet = ET.fromstring(sheet_text)
    column = ET.Element(SVG + "svg")
    ET.SubElement(column, SVG + "style").text = read_vector_source("style.css")
    column.extend(sheet.findall(SVG + "defs"))

    places, top = {}, 0
    for picture in sheet.findall(SVG + "svg"):
        for state in ["", *picture.get("data-states", "").split()]:
            group = ET.SubElement(column, SVG + "g", {"class": state, "transform": f"translate(0 {top})"})
            group.append(copy.deepcopy(picture))
            width, height = int(picture.get("width")), int(picture.get("height"))
            depth = int(picture.get("data-depth", 24))
            places[f"{picture.get('id')}_{state}".rstrip("_")] = (top, width, height, depth)
            top += height

    column_width = max(width for _, width, _, _ in places.values())
    column.attrib.update(width=str(column_width), height=str(top))
    pixels, pitch = _rasterise(column), column_width * 4
    return {name: Picture(width, height,
                          b"".join(pixels[y * pitch:y * pitch + width * 4] for y in range(top, top + height)), depth)
            for name, (top, width, height, depth) in places.items()}
