"""Renders a page's art from its OpenMoji colour SVG: the line art the regions come from, and the colour art.

Every page is framed the same way (the drawing's larger side is DRAWING_UNITS world units, centred on a
page at least MIN_SHORT_UNITS on its short side), and every stroke is re-scaled so that a line is
LINE_UNITS wide in world units: lines look equally thick on every page whatever the emoji's size."""
import copy
import math

import numpy as np
from scipy import ndimage

import svgrender

PAGE_UNITS = 8.4            # the larger side of a page, world units
DRAWING_UNITS = 8.0         # the drawing's larger side; the rest is paper a child can paint too
MIN_SHORT_UNITS = 6.3       # pages are never narrower than this, so a bus gets sky and road
LINE_UNITS = 0.26           # width of an outline stroke on every page, world units
OPENMOJI_STROKE = 2.0       # the stroke width OpenMoji draws its outlines with, SVG units
MAX_BRIDGE_UNITS = 1.6      # longest gap in a drawing's outer edge that is closed with a line, world units
BUILDER_GAP_SHARE = 0.015   # the page builder closes gaps this share of the page's short side wide
FINGER_UNITS = 0.075        # 6 screen pixels at the default framing (80 pixels per world unit)
DARK_LUMINANCE = 0.12       # fills darker than this are drawn as line art (black shapes stay black)

_SHAPES = {"path", "line", "polyline", "polygon", "circle", "ellipse", "rect"}


def _even(n):
    return n + (n & 1)


def _luminance(hex_colour):
    h = hex_colour.lstrip("#")
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    r, g, b = (int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def _is_dark_fill(el):
    fill = el.get("fill", "")
    return fill.startswith("#") and _luminance(fill) < DARK_LUMINANCE


def _scaled_strokes(el, factor):
    """A copy of a line element whose stroke widths are multiplied by `factor`."""
    out = copy.deepcopy(el)
    for node in out.iter():
        if node.get("stroke-width") is not None:
            node.set("stroke-width", "%.4f" % (float(node.get("stroke-width")) * factor))
        elif svgrender.tag(node) in _SHAPES and node.get("stroke", "none") != "none":
            node.set("stroke-width", "%.4f" % factor)  # SVG's default width is 1
    return out


def closing_lines(alpha, shape, width, max_length, narrowest):
    """Coverage to lay over the line art: lines that close the drawing's outer edge where its own lines
    leave it open, and paper too narrow to paint.

    OpenMoji outlines are drawn with open ends; the colour shapes show what a child sees as one closed
    thing. Along the outer edge of the whole coloured shape, a line is drawn wherever no line runs, but
    only in short pieces that join lines at their ends: a gap, not a colour shape that strays from the
    drawing."""
    ink = alpha > 0.5
    silhouette = ndimage.binary_fill_holes(shape | ink)
    band = silhouette & (ndimage.distance_transform_edt(silhouette) <= width)
    # Colour that pokes out along a line by a little is no gap.
    reach = ndimage.distance_transform_edt(~ink)
    gap = band & (reach > width * 0.25)
    labels, count = ndimage.label(gap, np.ones((3, 3), bool))
    keep = np.zeros(count + 1, bool)
    if count:
        index = range(1, count + 1)
        lengths = ndimage.sum(gap, labels, index) / width
        touches = ndimage.maximum(band & ~gap, ndimage.grey_dilation(labels, size=(3, 3)), index)
        keep[1:] = (lengths <= max_length) & (touches > 0)
    chosen = keep[labels]
    grown = ndimage.distance_transform_edt(~chosen) <= width
    mask = (band & grown).astype(np.float32)
    added = np.maximum(mask, ndimage.gaussian_filter(mask, 0.6))
    # Paper narrower than `narrowest` pixels (slits where lines nearly meet, the tips of sharp corners)
    # and pockets smaller than a line is wide become line: what is left of the paper is made of discs
    # that wide, and only its edges keep the lines' soft fringe.
    r = int(math.ceil(narrowest / 2)) + 1
    disc = np.add.outer(np.arange(-r, r + 1) ** 2, np.arange(-r, r + 1) ** 2) <= r * r
    paper = ndimage.binary_opening((alpha < 0.05) & (added < 0.05), disc, border_value=1)
    pockets, count = ndimage.label(paper)
    if count:
        sizes = ndimage.sum(paper, pockets, range(1, count + 1))
        small = np.zeros(count + 1, bool)
        small[1:] = sizes < width * width
        paper &= ~small[pockets]
    blank = (alpha < 0.05) & (added < 0.05)
    fringe = (ndimage.distance_transform_edt(~paper) <= 2) & ~blank
    return np.where(paper | fringe, added, 1.0).astype(np.float32)


class PageArt:
    """The rendered art of one page at `ppu` pixels per world unit."""

    def __init__(self, hexcode, ppu, bridge_units=MAX_BRIDGE_UNITS):
        root, fills, lines = svgrender.load_emoji(hexcode)
        x0, y0, x1, y1 = svgrender.content_box(root, fills + lines)
        extent = max(x1 - x0, y1 - y0)
        units_per_svg = DRAWING_UNITS / extent
        scale = units_per_svg * ppu                     # pixels per SVG unit
        long_px = _even(int(round(PAGE_UNITS * ppu)))
        short_px = _even(int(math.ceil(max(MIN_SHORT_UNITS, min(x1 - x0, y1 - y0) * units_per_svg
                                           + PAGE_UNITS - DRAWING_UNITS) * ppu)))
        short_px = min(short_px, long_px)
        self.width, self.height = (long_px, short_px) if x1 - x0 >= y1 - y0 else (short_px, long_px)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.view = (cx - self.width / scale / 2, cy - self.height / scale / 2, self.width / scale,
                     self.height / scale)
        self.ppu = ppu
        factor = LINE_UNITS / (OPENMOJI_STROKE * units_per_svg)
        self.line_elements = [_scaled_strokes(el, factor) for el in lines] + [el for el in fills if _is_dark_fill(el)]
        self.colour_elements = fills + self.line_elements
        self.root = root
        self.bridge_units = bridge_units

    def _render(self, elements):
        doc = svgrender.svg_document(self.root, elements, self.view, self.width, self.height)
        return svgrender.rasterize(doc, self.width, self.height)

    def shape(self):
        """Where the drawing is: its colour shapes and lines (bool)."""
        return self._render(self.colour_elements)[..., 3] > 0.5

    def line_art(self):
        """Black lines with their coverage in alpha, on transparent paper (RGBA uint8)."""
        alpha = self._render(self.line_elements)[..., 3]
        # Nothing narrower than a finger, nor than the gaps the page builder closes (its trapped ball
        # cannot reach into corners tighter than that, which would leave slivers), is left to paint.
        narrowest = max(FINGER_UNITS * self.ppu, BUILDER_GAP_SHARE * min(self.width, self.height))
        alpha = np.maximum(alpha, closing_lines(alpha, self.shape(), LINE_UNITS * self.ppu,
                                                self.bridge_units * self.ppu, narrowest))
        out = np.zeros((self.height, self.width, 4), np.uint8)
        out[..., 3] = np.clip(np.rint(alpha * 255), 0, 255).astype(np.uint8)
        return out

    def colour_art(self):
        """The drawing in its own colours on white paper (RGBA uint8, opaque)."""
        layer = self._render(self.colour_elements)
        a = layer[..., 3:4]
        rgb = layer[..., :3] * a + (1 - a)
        out = np.full((self.height, self.width, 4), 255, np.uint8)
        out[..., :3] = np.clip(np.rint(rgb * 255), 0, 255).astype(np.uint8)
        return out
