"""Rebuilds a page from its sheet and template exactly as a loader would, for checks and review."""
import colorsys

import numpy as np


def sprite_pixels(sheet, sprite):
    r = sprite["rect"]
    top = sheet.shape[0] - r["y"] - r["height"]
    return sheet[top:top + r["height"], r["x"]:r["x"] + r["width"]]


def page_canvas(template, ppu_scale=1.0):
    """Size in pixels of the page, from its nodes' world bounds at the sheet's resolution."""
    xs, ys = [], []
    for node in template["root"]["children"]:
        s = node["spriteRenderer"]["sprite"]
        ppu = s["pixelsPerUnit"]
        x, y = node["localPosition"][:2]
        w, h = s["rect"]["width"] / ppu, s["rect"]["height"] / ppu
        xs += [x - w * s["pivot"]["x"], x + w * (1 - s["pivot"]["x"])]
        ys += [y - h * s["pivot"]["y"], y + h * (1 - s["pivot"]["y"])]
    return min(xs), min(ys), max(xs), max(ys)


def compose(template, sheet, tint_parts=False, layer="Default"):
    """Draws the nodes of one sorting layer in sorting order onto a white page (RGB float array)."""
    x0, y0, x1, y1 = page_canvas(template)
    ppu = template["pixelsPerUnit"]
    width, height = int(round((x1 - x0) * ppu)), int(round((y1 - y0) * ppu))
    out = np.ones((height, width, 3), np.float32)
    nodes = [n for n in template["root"]["children"] if n["spriteRenderer"]["sortingLayer"] == layer]
    nodes.sort(key=lambda n: n["spriteRenderer"]["sortingOrder"])
    paint = [n for n in nodes if "outline" not in n["name"].lower()]
    for node in nodes:
        s = node["spriteRenderer"]["sprite"]
        px = sprite_pixels(sheet, s).astype(np.float32) / 255
        h, w = px.shape[:2]
        left = int(round((node["localPosition"][0] - x0) * ppu - w * s["pivot"]["x"]))
        top = int(round((y1 - node["localPosition"][1]) * ppu - h * (1 - s["pivot"]["y"])))
        rgb = px[..., :3]
        if tint_parts and node in paint:
            hue = (paint.index(node) * 0.618034) % 1.0
            rgb = rgb * np.array(colorsys.hsv_to_rgb(hue, 0.35, 1.0), np.float32)
        a = px[..., 3:4]
        region = out[top:top + h, left:left + w]
        region[:] = rgb * a + region * (1 - a)
    return out
