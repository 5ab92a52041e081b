"""Turns one OpenMoji colour SVG into a colouring page: a packed sprite sheet and its templates."""
import math

import numpy as np
from PIL import Image
from scipy import ndimage

import pack
import svgrender

PAGE_UNITS = 8.4            # the larger side of a page, world units
PPU_CHOICES = tuple(range(150, 99, -5))
SHEET_HEIGHT = 2048         # every sheet has this height, so brush sizes mean the same on every page
SHEET_MAX_WIDTH = 2048
PAD = 2                     # transparent pixels inside each rectangle around its shape
GAP = 2                     # transparent pixels between rectangles
PAGE_MARGIN = 6             # pixels around the content in the page raster
ERODE_UNITS = 0.05          # a region must stay this far from its border to count as paintable area
MIN_AREA_UNITS2 = 0.12      # paintable area (after erosion) below which a region is merged away
NEIGHBOUR_UNITS = 0.2       # how far a tiny region looks for the neighbour that takes it
DARK_LUMINANCE = 0.12       # fills darker than this belong to the outline
HOLE_GROW_PX = 3            # enclosed gaps grow under the outline so no seam shows


def _even(n):
    return n + (n & 1)


def _content_box(root, fills, lines):
    lo = 8
    img = svgrender.rasterize(svgrender.svg_document(root, fills + lines, (0, 0, 72, 72), 72 * lo, 72 * lo),
                              72 * lo, 72 * lo)
    ys, xs = np.nonzero(img[..., 3] > 0.01)
    return xs.min() / lo, ys.min() / lo, (xs.max() + 1) / lo, (ys.max() + 1) / lo


def _over(layers):
    """Composites straight-alpha RGBA float layers in order; returns (rgb, alpha)."""
    h, w = layers[0].shape[:2]
    prem = np.zeros((h, w, 3), np.float32)
    alpha = np.zeros((h, w), np.float32)
    for layer in layers:
        a = layer[..., 3]
        prem = layer[..., :3] * a[..., None] + prem * (1 - a[..., None])
        alpha = a + alpha * (1 - a)
    rgb = np.where(alpha[..., None] > 0, prem / np.maximum(alpha[..., None], 1e-6), 0)
    return rgb, alpha


def _window(mask, margin):
    """Slices of the mask's bounding box grown by `margin`, clipped to the array."""
    ys, xs = np.nonzero(mask)
    m = int(math.ceil(margin)) + 1
    return (slice(max(ys.min() - m, 0), ys.max() + 1 + m), slice(max(xs.min() - m, 0), xs.max() + 1 + m))


def _grow(mask, radius):
    """The mask dilated by a disc of `radius` pixels."""
    out = np.zeros_like(mask)
    if mask.any():
        win = _window(mask, radius)
        out[win] = ndimage.distance_transform_edt(~mask[win]) <= radius
    return out


def _luminance(layer):
    a = layer[..., 3]
    total = a.sum()
    if total <= 0:
        return 1.0
    rgb = (layer[..., :3] * a[..., None]).reshape(-1, 3).sum(0) / total
    return float(0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2])


class Region:
    def __init__(self, members, layers, is_hole=False):
        self.members = members      # indices of fill elements, in paint order
        self.layers = layers        # RGBA float layers composited to make the region
        self.is_hole = is_hole


def _split_by_outline(region, visible, line_mask, paintable_area, min_area):
    """Cuts a region along the outline's strokes into the areas a child sees as separate shapes.

    Every pixel of the region goes to the nearest large area, so the pieces tile the region exactly
    and their borders run under the strokes."""
    _, alpha = _over(region.layers)
    inside = alpha > 0
    labels, count = ndimage.label((alpha > 0.5) & ~line_mask)
    seeds = [c for c in range(1, count + 1) if paintable_area((labels == c) & visible) >= min_area]
    if len(seeds) < 2:
        return [region]
    seed_map = np.zeros(labels.shape, np.int32)
    for n, c in enumerate(seeds, start=1):
        seed_map[labels == c] = n
    win = _window(inside, 1)
    _, (iy, ix) = ndimage.distance_transform_edt(seed_map[win] == 0, return_indices=True)
    owner = np.zeros(labels.shape, np.int32)
    owner[win] = seed_map[win][iy, ix]
    pieces = []
    for n in range(1, len(seeds) + 1):
        keep = (owner == n) & inside
        layers = [np.where(keep[..., None], layer, 0).astype(np.float32) for layer in region.layers]
        pieces.append(Region(region.members, layers))
    return pieces


def analyse(hexcode, ppu):
    """Renders the emoji at `ppu` and returns the page raster size, the regions and the outline alpha."""
    root, fills, lines = svgrender.load_emoji(hexcode)
    x0, y0, x1, y1 = _content_box(root, fills, lines)
    bw, bh = x1 - x0, y1 - y0
    scale = PAGE_UNITS * ppu / max(bw, bh)
    width = _even(math.ceil(bw * scale)) + 2 * PAGE_MARGIN
    height = _even(math.ceil(bh * scale)) + 2 * PAGE_MARGIN
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    view = (cx - width / scale / 2, cy - height / scale / 2, width / scale, height / scale)

    def render(elements):
        return svgrender.rasterize(svgrender.svg_document(root, elements, view, width, height), width, height)

    line_layer = render(lines)
    outline_layers = [line_layer]
    fill_layers = []
    for index, el in enumerate(fills):
        layer = render([el])
        if layer[..., 3].max() < 0.05:
            continue
        if _luminance(layer) < DARK_LUMINANCE:
            outline_layers.append(layer)
        else:
            fill_layers.append((index, layer))
    outline_alpha = _over(outline_layers)[1]

    erode = ERODE_UNITS * ppu
    min_area = MIN_AREA_UNITS2 * ppu * ppu

    def paintable_area(mask):
        if not mask.any():
            return 0
        win = _window(mask, 1)
        return int((ndimage.distance_transform_edt(mask[win]) > erode).sum())

    # Visible share of each fill: what is not covered by fills above it or by the outline.
    above = outline_alpha.copy()
    visible = [None] * len(fill_layers)
    for k in range(len(fill_layers) - 1, -1, -1):
        a = fill_layers[k][1][..., 3]
        visible[k] = (a * (1 - above)) > 0.5
        above = a + above * (1 - a)

    tiny = [paintable_area(v) < min_area for v in visible]
    regions = {k: Region([fill_layers[k][0]], [fill_layers[k][1]]) for k in range(len(fill_layers)) if not tiny[k]}
    reach = NEIGHBOUR_UNITS * ppu
    for k in range(len(fill_layers)):
        if not tiny[k]:
            continue
        grown = _grow(visible[k], reach)
        scores = [(int((grown & visible[j]).sum()), -j) for j in regions]
        if scores and max(scores)[0] > 0:
            j = -max(scores)[1]
            regions[j].members.append(fill_layers[k][0])
            regions[j].layers.append(fill_layers[k][1])
    line_mask = outline_alpha > 0.5
    ordered = []
    for k in sorted(regions):
        r = regions[k]
        pairs = sorted(zip(r.members, r.layers), key=lambda p: p[0])
        merged = Region([p[0] for p in pairs], [p[1] for p in pairs])
        ordered += _split_by_outline(merged, visible[k], line_mask, paintable_area, min_area)

    # Areas enclosed by the outline that no fill paints become regions of their own.
    covered = np.zeros((height, width), bool)
    for _, layer in fill_layers:
        covered |= layer[..., 3] > 0.5
    free = outline_alpha < 0.5
    labels, count = ndimage.label(free)
    border = set(np.unique(np.concatenate([labels[0], labels[-1], labels[:, 0], labels[:, -1]])))
    enclosed = free & ~np.isin(labels, list(border)) & ~covered
    holes = []
    hole_labels, hole_count = ndimage.label(enclosed)
    for h in range(1, hole_count + 1):
        mask = hole_labels == h
        if paintable_area(mask) < min_area:
            continue
        grown = _grow(mask, HOLE_GROW_PX) & ~covered
        layer = np.zeros((height, width, 4), np.float32)
        layer[..., :3] = 1.0
        layer[..., 3] = grown.astype(np.float32)
        holes.append(Region([], [layer], is_hole=True))
    return width, height, holes + ordered, outline_alpha


def _crop_box(alpha8):
    ys, xs = np.nonzero(alpha8)
    x0, y0 = xs.min() - PAD, ys.min() - PAD
    x1, y1 = xs.max() + 1 + PAD, ys.max() + 1 + PAD
    x1 += (x1 - x0) & 1
    y1 += (y1 - y0) & 1
    return x0, y0, x1, y1


def _crop(img, box):
    """Crops with zero fill outside the image."""
    x0, y0, x1, y1 = box
    h, w = img.shape[:2]
    out = np.zeros((y1 - y0, x1 - x0) + img.shape[2:], img.dtype)
    sx0, sy0, sx1, sy1 = max(x0, 0), max(y0, 0), min(x1, w), min(y1, h)
    out[sy0 - y0:sy1 - y0, sx0 - x0:sx1 - x0] = img[sy0:sy1, sx0:sx1]
    return out


def _to8(v):
    return np.clip(np.rint(v * 255), 0, 255).astype(np.uint8)


class Sprite:
    def __init__(self, name, pixels, box, order, layer):
        self.name, self.pixels, self.box, self.order, self.layer = name, pixels, box, order, layer
        self.sheet_pos = None


def build_sprites(hexcode, ppu, twins):
    width, height, regions, outline_alpha = analyse(hexcode, ppu)
    sprites, colored = [], []
    suffix = "Base" if twins else ""
    for i, region in enumerate(regions, start=1):
        rgb, alpha = _over(region.layers)
        a8 = _to8(alpha)
        if not a8.any():
            continue
        box = _crop_box(a8)
        base = np.zeros((height, width, 4), np.uint8)
        base[..., :3] = 255
        base[..., 3] = a8
        name = "Region%02d" % i
        sprites.append(Sprite(name + suffix, _crop(base, box), box, i, "Default"))
        if twins:
            col = np.zeros((height, width, 4), np.uint8)
            col[..., :3] = _to8(rgb)
            col[..., 3] = a8
            colored.append(Sprite(name + "Color", _crop(col, box), box, i, "Colored"))
    o8 = _to8(outline_alpha)
    outline = np.zeros((height, width, 4), np.uint8)
    outline[..., 3] = o8
    obox = _crop_box(o8)
    sprites.append(Sprite("Outline", _crop(outline, obox), obox, len(regions) + 1, "Default"))
    return width, height, sprites, colored


def build_page(name, hexcode, twins):
    """Returns (sheet RGBA uint8 array, template dict, colored template dict or None, ppu)."""
    candidates = list(PPU_CHOICES)
    placed = None
    while candidates:
        ppu = candidates.pop(0)
        width, height, sprites, colored = build_sprites(hexcode, ppu, twins)
        every = sprites + colored
        sizes = [(s.pixels.shape[1], s.pixels.shape[0]) for s in every]
        placed = pack.pack(sizes, SHEET_MAX_WIDTH, SHEET_HEIGHT, GAP)
        if placed is not None:
            break
        # Skip the resolutions whose scaled-down rectangles would not fit either.
        while candidates:
            f = candidates[0] / ppu
            scaled = [(int(w * f) + 2, int(h * f) + 2) for w, h in sizes]
            if pack.pack(scaled, SHEET_MAX_WIDTH, SHEET_HEIGHT, GAP) is not None:
                break
            candidates.pop(0)
    if placed is None:
        raise RuntimeError("%s does not fit in a %dx%d sheet" % (name, SHEET_MAX_WIDTH, SHEET_HEIGHT))
    used = max(x + w for (x, _), (w, _) in zip(placed, sizes)) + GAP
    sheet_w = min(SHEET_MAX_WIDTH, (used + 3) // 4 * 4)
    sheet = np.zeros((SHEET_HEIGHT, sheet_w, 4), np.uint8)
    for s, (x, y) in zip(every, placed):
        h, w = s.pixels.shape[:2]
        sheet[y:y + h, x:x + w] = s.pixels
        s.sheet_pos = (x, y)

    def node(s):
        x, y = s.sheet_pos
        h, w = s.pixels.shape[:2]
        bx0, by0, bx1, by1 = s.box
        cx, cy = (bx0 + bx1) // 2, (by0 + by1) // 2
        return {
            "name": s.name,
            "tag": "Untagged",
            "active": True,
            "localPosition": [(cx - width // 2) / ppu, (height // 2 - cy) / ppu, 0.0],
            "spriteRenderer": {
                "sprite": {
                    "rect": {"x": x, "y": SHEET_HEIGHT - y - h, "width": w, "height": h},
                    "pivot": {"x": 0.5, "y": 0.5},
                    "pixelsPerUnit": ppu,
                },
                "sortingLayer": s.layer,
                "sortingOrder": s.order,
                "color": [1.0, 1.0, 1.0, 1.0],
            },
            "children": [],
        }

    def template(children):
        return {
            "name": name,
            "sheet": "pages/%s.png" % name,
            "sheetWidth": sheet_w,
            "sheetHeight": SHEET_HEIGHT,
            "pixelsPerUnit": ppu,
            "root": {"name": name, "tag": "Untagged", "active": True, "localPosition": [0.0, 0.0, 0.0],
                     "spriteRenderer": None, "children": children},
        }

    main = template([node(s) for s in sprites])
    colored_template = None
    if twins:
        parts, outline = sprites[:-1], sprites[-1]
        children = []
        for b, c in zip(parts, colored):
            children += [node(b), node(c)]
        # Twins draw on "Colored", above "Default"; the outline has to stay above them.
        top = node(outline)
        top["spriteRenderer"]["sortingLayer"] = "Colored"
        children.append(top)
        colored_template = template(children)
        main["coloredVersion"] = "pages/%s.colored.json" % name
    return sheet, main, colored_template, ppu


def save_sheet(sheet, path):
    Image.fromarray(sheet, "RGBA").save(path, optimize=True)
