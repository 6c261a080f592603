"""make_skins.py FOLDER: makes the journal's skin files and their bitmaps from skins/ and art/.

The sources are skin files with comments and two shorthands, none of which reach the phone:

    art="name"                 the picture of that name: sets the images and masks of all its states, and the size
    only="map", only="plain"   the element belongs to that variant alone ("portrait" and "landscape" in the main skin)
"""

import pathlib
import sys
import xml.etree.ElementTree as ET

import artwork

# Skin file: its source, and the variant.
SKINS = {
    "vg_skin_p.xml": ("main", "portrait"),
    "vg_skin_l.xml": ("main", "landscape"),
    "vg_skin_cv_p.xml": ("category", None),
    "vg_skin_lv_p.xml": ("list", None),
    "vg_skin_dv_p.xml": ("detail", "plain"),
    "vg_skin_dv2_p.xml": ("detail", "map"),
    "vg_skin_ev_p.xml": ("editor", "plain"),
    "vg_skin_ev2_p.xml": ("editor", "map"),
    "vg_skin_pv_p.xml": ("postcard", "plain"),
    "vg_skin_pv2_p.xml": ("postcard", "map"),
}

STATE_ATTRIBUTES = {"": "img", "_pressed": "img_pressed", "_disabled": "img_disable", "_focused": "img_selected"}


def write_bitmaps(pictures, folder):
    for name, picture in pictures.items():
        (folder / f"vg_{name}.bmp").write_bytes(picture.bmp())
        if not picture.is_opaque:
            (folder / f"vg_{name}_mask.bmp").write_bytes(picture.mask().bmp())


def use_art(element, name, pictures):
    element.attrib.setdefault("w", str(pictures[name].width))
    element.attrib.setdefault("h", str(pictures[name].height))
    for state, attribute in STATE_ATTRIBUTES.items():
        if picture := pictures.get(name + state):
            element.set(attribute, f"vg_{name}{state}.bmp")
            if not picture.is_opaque:
                element.set(attribute + "_mask", f"vg_{name}{state}_mask.bmp")


def skin(source, variant, pictures):
    text = artwork.read_themed(artwork.DEVICE / "skins" / f"{source}.xml",
                               lambda digits: ",".join(map(str, bytes.fromhex(digits))))
    root = ET.fromstring(text)
    for parent in list(root.iter()):
        parent[:] = [child for child in parent if child.attrib.pop("only", variant) == variant]
    for element in root.iter():
        if name := element.attrib.pop("art", None):
            use_art(element, name, pictures)
    ET.indent(root)
    return ET.tostring(root, encoding="unicode") + "\n"


def main(folder):
    pictures = {}
    for source in sorted({source for source, _ in SKINS.values()}):
        pictures |= artwork.render(artwork.read_vector_source(f"{source}.svg"))
    write_bitmaps(pictures, folder)
    for name, (source, variant) in SKINS.items():
        (folder / name).write_text(skin(source, variant, pictures), encoding="utf-8")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]))
