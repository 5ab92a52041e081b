"""Rebuilds a page from its sheet and template exactly as a loader would, for checks and review."""
import numpy as np

PAPER = (0.93, 0.96, 1.0)            # the review tint of the region that is the paper around the drawing
TINTS = [(0.99, 0.60, 0.60), (0.55, 0.80, 1.00), (0.65, 0.92, 0.55), (1.00, 0.85, 0.45), (0.80, 0.65, 1.00),
         (0.50, 0.92, 0.85), (1.00, 0.68, 0.88), (0.85, 0.85, 0.50), (0.98, 0.75, 0.55), (0.62, 0.70, 0.98),
         (0.80, 0.95, 0.70), (0.90, 0.60, 0.75)]


def sprite_pixels(sheet, sprite):
    r = sprite["rect"]
    top = sheet.shape[0] - r["y"] - r["height"]
    return sheet[top:top + r["height"], r["x"]:r["x"] + r["width"]]


def page_canvas(template):
    """The page's world bounds (x0, y0, x1, y1), from its nodes' rectangles."""
    xs, ys = [], []
    for node in template["root"]["children"]:
        s = node["spriteRenderer"]["sprite"]
        ppu = s["pixelsPerUnit"]
        x, y = node["localPosition"][:2]
        w, h = s["rect"]["width"] / ppu, s["rect"]["height"] / ppu
        xs += [x - w * s["pivot"]["x"], x + w * (1 - s["pivot"]["x"])]
        ys += [y - h * s["pivot"]["y"], y + h * (1 - s["pivot"]["y"])]
    return min(xs), min(ys), max(xs), max(ys)


def placed_nodes(template, sheet, layer="Default"):
    """(node, sprite pixels, left, top) of one sorting layer in draw order, in page pixels; and the page size."""
    x0, y0, x1, y1 = page_canvas(template)
    ppu = template["pixelsPerUnit"]
    size = int(round((x1 - x0) * ppu)), int(round((y1 - y0) * ppu))
    nodes = [n for n in template["root"]["children"] if n["spriteRenderer"]["sortingLayer"] == layer]
    nodes.sort(key=lambda n: n["spriteRenderer"]["sortingOrder"])
    placed = []
    for node in nodes:
        s = node["spriteRenderer"]["sprite"]
        px = sprite_pixels(sheet, s)
        h, w = px.shape[:2]
        left = int(round((node["localPosition"][0] - x0) * ppu - w * s["pivot"]["x"]))
        top = int(round((y1 - node["localPosition"][1]) * ppu - h * (1 - s["pivot"]["y"])))
        placed.append((node, px, left, top))
    return placed, size


def is_outline(node):
    return "outline" in node["name"].lower()


def region_labels(template, sheet):
    """Page-sized map of the top-most paintable part under each pixel (1, 2, … in draw order; 0 none)."""
    placed, (width, height) = placed_nodes(template, sheet)
    labels = np.zeros((height, width), np.int32)
    parts = [p for p in placed if not is_outline(p[0])]
    for index, (_, px, left, top) in enumerate(parts, start=1):
        h, w = px.shape[:2]
        window = labels[top:top + h, left:left + w]
        window[px[..., 3] > 127] = index
    return labels


def compose(template, sheet, tint_parts=False, layer="Default"):
    """Draws the nodes of one sorting layer in sorting order onto a white page (RGB float array).

    With `tint_parts`, each paintable part shows in its own colour, the paper around the drawing (the
    part that spans the whole page) in a pale one."""
    placed, (width, height) = placed_nodes(template, sheet, layer)
    out = np.ones((height, width, 3), np.float32)
    tint_index = 0
    for node, px, left, top in placed:
        px = px.astype(np.float32) / 255
        h, w = px.shape[:2]
        rgb = px[..., :3]
        if tint_parts and not is_outline(node):
            tint = PAPER if (w, h) == (width, height) else TINTS[tint_index % len(TINTS)]
            tint_index += (w, h) != (width, height)
            rgb = rgb * np.array(tint, np.float32)
        a = px[..., 3:4]
        region = out[top:top + h, left:left + w]
        region[:] = rgb * a + region * (1 - a)
    return out
