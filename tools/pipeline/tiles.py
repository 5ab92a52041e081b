"""Gallery tile pictures: every page of assets/pages drawn once, small, as its tile shows it.

Runs over whatever pages exist, after they are built, so the pages stage stays free to change how it
makes them. A tile would otherwise need the page's whole sheet decoded to show a picture this small.
"""
import glob
import json
import os

import numpy as np
from PIL import Image

import compose
import out

# Twice the picture area of a tile at the reference resolution, so a tile stays sharp on a
# high-density screen; the app scales it down once more on its worker when the screen is smaller.
MAX_WIDTH = 280
MAX_HEIGHT = 408


def tile_picture(template, sheet):
    """The page's default layer in sorting order on a transparent ground, as an RGBA PIL image."""
    x0, y0, x1, y1 = compose.page_canvas(template)
    ppu = template["pixelsPerUnit"]
    width, height = int(round((x1 - x0) * ppu)), int(round((y1 - y0) * ppu))
    rgb = np.zeros((height, width, 3), np.float32)
    alpha = np.zeros((height, width, 1), np.float32)
    nodes = [n for n in template["root"]["children"] if n["active"] and n["spriteRenderer"]
             and n["spriteRenderer"]["sortingLayer"] == "Default"]
    nodes.sort(key=lambda n: n["spriteRenderer"]["sortingOrder"])
    for node in nodes:
        s = node["spriteRenderer"]["sprite"]
        px = compose.sprite_pixels(sheet, s).astype(np.float32) / 255
        h, w = px.shape[:2]
        left = int(round((node["localPosition"][0] - x0) * ppu - w * s["pivot"]["x"]))
        top = int(round((y1 - node["localPosition"][1]) * ppu - h * (1 - s["pivot"]["y"])))
        tint = np.array(node["spriteRenderer"]["color"], np.float32)
        a = px[..., 3:4] * tint[3]
        region_rgb = rgb[top:top + h, left:left + w]
        region_a = alpha[top:top + h, left:left + w]
        # Premultiplied "over", turned back to straight alpha at the end.
        region_rgb[:] = px[..., :3] * tint[:3] * a + region_rgb * (1 - a)
        region_a[:] = a + region_a * (1 - a)
    straight = np.where(alpha > 0, rgb / np.maximum(alpha, 1e-6), 0)
    pixels = np.concatenate([straight, alpha], axis=2)
    image = Image.fromarray(np.clip(np.rint(pixels * 255), 0, 255).astype(np.uint8), "RGBA")
    image.thumbnail((MAX_WIDTH, MAX_HEIGHT), Image.LANCZOS)
    return image


def build(assets_dir):
    tiles_dir = os.path.join(assets_dir, "tiles")
    templates = sorted(p for p in glob.glob(os.path.join(assets_dir, "pages", "*.json"))
                       if not p.endswith(".colored.json"))
    assert templates, "build the pages before their tiles"
    for path in templates:
        with open(path, encoding="utf-8") as f:
            template = json.load(f)
        sheet = np.asarray(Image.open(os.path.join(assets_dir, template["sheet"])).convert("RGBA"))
        picture = tile_picture(template, sheet)
        out.write_png(os.path.join(tiles_dir, template["name"] + ".png"), picture)
        print("  tile %-24s %3dx%d" % (template["name"], picture.width, picture.height))
