"""Splits OpenMoji colour SVGs into their regions and renders them with rsvg-convert."""
import copy
import hashlib
import os
import subprocess
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image

SVG_NS = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVG_NS)

TOOLS_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OPENMOJI_DIR = os.path.join(TOOLS_DIR, "node_modules", "openmoji")
CACHE_DIR = os.path.join(TOOLS_DIR, ".cache", "render")


def tag(el):
    return el.tag.split("}")[-1]


def emoji_svg_path(hexcode):
    return os.path.join(OPENMOJI_DIR, "color", "svg", hexcode + ".svg")


def load_emoji(hexcode):
    """Returns (root, fill_elements, line_elements): the fill regions in paint order and the outline."""
    root = ET.parse(emoji_svg_path(hexcode)).getroot()
    fills, lines = [], []
    for child in list(root):
        if tag(child) != "g":
            continue
        gid = child.get("id", "")
        target = lines if gid.startswith("line") else fills
        for el in child:
            target.append(el)
    return root, fills, lines


def content_box(root, elements):
    """The box, in SVG units, that the rendered elements cover (to an eighth of a unit)."""
    lo = 8
    img = rasterize(svg_document(root, elements, (0, 0, 72, 72), 72 * lo, 72 * lo), 72 * lo, 72 * lo)
    ys, xs = np.nonzero(img[..., 3] > 0.01)
    return xs.min() / lo, ys.min() / lo, (xs.max() + 1) / lo, (ys.max() + 1) / lo


def svg_document(root, elements, view_box, width, height, wrapper_attrs=None):
    """A standalone SVG holding only `elements`, cropped to `view_box` and sized in pixels."""
    doc = ET.Element("{%s}svg" % SVG_NS)
    doc.set("viewBox", " ".join(_fmt(v) for v in view_box))
    doc.set("width", str(width))
    doc.set("height", str(height))
    for child in root:
        if tag(child) == "defs":
            doc.append(copy.deepcopy(child))
    parent = doc
    if wrapper_attrs:
        parent = ET.SubElement(doc, "{%s}g" % SVG_NS, wrapper_attrs)
    for el in elements:
        parent.append(copy.deepcopy(el))
    return ET.tostring(doc, encoding="unicode")


def _fmt(v):
    return ("%.6f" % v).rstrip("0").rstrip(".")


def rasterize(svg_text, width, height):
    """Renders SVG text to an RGBA float array in 0..1 (straight alpha), cached by content."""
    key = hashlib.sha256(("%dx%d\n" % (width, height) + svg_text).encode()).hexdigest()
    path = os.path.join(CACHE_DIR, key[:2], key + ".png")
    if not os.path.exists(path):
        png = subprocess.run(
            ["rsvg-convert", "-f", "png", "-w", str(width), "-h", str(height)],
            input=svg_text.encode(), stdout=subprocess.PIPE, check=True).stdout
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".%d.tmp" % os.getpid()
        with open(tmp, "wb") as f:
            f.write(png)
        os.replace(tmp, path)
    with Image.open(path) as im:
        im = im.convert("RGBA")
        if im.size != (width, height):
            raise RuntimeError("rsvg-convert gave %s, expected %dx%d" % (im.size, width, height))
        return np.asarray(im, dtype=np.float32) / 255.0


def render_emoji_png(hexcode, size, extra_elements=None):
    """The whole emoji as an RGBA image of size x size pixels (for icons)."""
    root = ET.parse(emoji_svg_path(hexcode)).getroot()
    elements = [c for c in root if tag(c) != "defs"]
    if extra_elements:
        elements += extra_elements
    text = svg_document(root, elements, (0, 0, 72, 72), size, size)
    return rasterize(text, size, size)
