"""Stamp shapes, glitter and pattern textures and the colour swatch icons, all generated."""
import math
import os

import numpy as np
from PIL import Image

import out
import svgrender

STAMP_SIZE = 256
TILE_SIZE = 256
ICON_SIZE = 128

# The crayon box: 24 bright colours in palette order.
CRAYONS = [
    ("Red", "#e8262b"), ("Tomato", "#ff5a36"), ("Orange", "#ff8c1a"), ("Sunflower", "#ffc21a"),
    ("Yellow", "#ffe930"), ("Lime", "#b5e33a"), ("Grass", "#4cc24a"), ("Leaf", "#1e8f4e"),
    ("Teal", "#14b8a6"), ("Aqua", "#3fd6f0"), ("Sky", "#4aa8ff"), ("Blue", "#2457e6"),
    ("Navy", "#23307a"), ("Lavender", "#b49cff"), ("Violet", "#8a4fe0"), ("Magenta", "#d63ad0"),
    ("Pink", "#ff6fb5"), ("Rose", "#ffb3d1"), ("Peach", "#ffc8a0"), ("Tan", "#d9a066"),
    ("Brown", "#8b5a2b"), ("Grey", "#9aa0a6"), ("Black", "#222222"), ("White", "#ffffff"),
]

GLITTERS = [
    ("Gold", "#f5c542"), ("Silver", "#c9d1d9"), ("Pink", "#ff7ac8"), ("Blue", "#4a9dff"),
    ("Green", "#4cd16e"), ("Purple", "#a86bff"), ("Rainbow", None),
]

PATTERNS = ["Stripes", "Dots", "Stars", "Hearts", "Rainbow", "Checks", "Waves", "Flowers"]


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))


def _rgba_white(alpha):
    img = np.zeros(alpha.shape + (4,), np.uint8)
    img[..., :3] = 255
    img[..., 3] = np.clip(np.rint(alpha * 255), 0, 255).astype(np.uint8)
    return Image.fromarray(img, "RGBA")


def _radius(size):
    c = (size - 1) / 2
    y, x = np.mgrid[0:size, 0:size]
    return np.hypot(x - c, y - c) / (size / 2)


def _value_noise(rng, size, cells):
    """Tileable smooth noise in 0..1."""
    grid = rng.random((cells, cells))
    t = np.arange(size) * cells / size
    i0 = np.floor(t).astype(int)
    f = t - i0
    f = f * f * (3 - 2 * f)
    i1 = (i0 + 1) % cells
    rows = grid[i0] * (1 - f)[:, None] + grid[i1] * f[:, None]
    return rows[:, i0] * (1 - f)[None, :] + rows[:, i1] * f[None, :]


def stamps(rng):
    r = _radius(STAMP_SIZE)
    edge = 2.0 / (STAMP_SIZE / 2)
    hard = np.clip((0.94 - r) / edge + 0.5, 0, 1)
    soft = np.clip(1 - r / 0.95, 0, 1) ** 1.6
    noise = 0.55 * _value_noise(rng, STAMP_SIZE, 64) + 0.45 * _value_noise(rng, STAMP_SIZE, 16)
    body = np.clip((0.92 - r) / 0.12, 0, 1)
    # Mostly solid with small holes: one stroke reads as its colour, the holes give the wax its grain.
    grain = body * np.clip((noise - 0.2) / 0.2, 0, 1)
    dots = np.zeros((STAMP_SIZE, STAMP_SIZE))
    y, x = np.mgrid[0:STAMP_SIZE, 0:STAMP_SIZE]
    for _ in range(260):
        ang, rad = rng.random() * 2 * math.pi, math.sqrt(rng.random()) * 0.9
        cx = STAMP_SIZE / 2 + math.cos(ang) * rad * STAMP_SIZE / 2
        cy = STAMP_SIZE / 2 + math.sin(ang) * rad * STAMP_SIZE / 2
        dot = 1.5 + rng.random() * 3.0
        dots = np.maximum(dots, np.clip(dot - np.hypot(x - cx, y - cy) + 0.5, 0, 1) * (0.6 + 0.4 * rng.random()))
    return {"hard-round": hard, "soft-round": soft, "grain": grain, "spray-dots": dots}


def _hsv(h, s, v):
    import colorsys
    return colorsys.hsv_to_rgb(h % 1.0, s, v)


def glitter(rng, colour):
    """A tileable glitter: flakes of varying brightness with a few star sparkles."""
    n = TILE_SIZE
    base = np.zeros((n, n, 3))
    hue = _value_noise(rng, n, 4)
    if colour is None:
        rgb = np.stack([np.array(_hsv(h, 0.75, 1.0)) for h in np.linspace(0, 1, 64, endpoint=False)])
        # One turn of the hue circle per tile along the diagonal, so that the colours meet across the edges.
        idx = (((np.arange(n)[None, :] + np.arange(n)[:, None]) / n * 64).astype(int) + (hue * 16).astype(int)) % 64
        base = rgb[idx]
    else:
        base[:] = hex_rgb(colour)
    flakes = _value_noise(rng, n, 128)
    coarse = _value_noise(rng, n, 32)
    shade = 0.55 + 0.45 * flakes + 0.25 * (coarse - 0.5)
    img = np.clip(base * shade[..., None], 0, 1)
    y, x = np.mgrid[0:n, 0:n]
    for _ in range(40):
        cx, cy, size = rng.random() * n, rng.random() * n, 2 + rng.random() * 5
        dx = np.minimum(np.abs(x - cx), n - np.abs(x - cx))
        dy = np.minimum(np.abs(y - cy), n - np.abs(y - cy))
        star = np.clip(1 - np.minimum(dx * dy, 9) / 9, 0, 1) * np.clip(1 - np.hypot(dx, dy) / (size * 2.2), 0, 1)
        img = img + (1 - img) * star[..., None]
    out_img = np.ones((n, n, 4))
    out_img[..., :3] = img
    return Image.fromarray(np.clip(np.rint(out_img * 255), 0, 255).astype(np.uint8), "RGBA")


def _tiled_svg(defs_and_shapes, background):
    """An SVG of one tile; shapes are drawn at their place and wrapped copies so the tile repeats."""
    n = TILE_SIZE
    uses = []
    for dx in (-n, 0, n):
        for dy in (-n, 0, n):
            uses.append('<g transform="translate(%d %d)">%s</g>' % (dx, dy, defs_and_shapes))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect width="%d" height="%d" fill="%s"/>%s</svg>') % (n, n, n, n, n, n, background, "".join(uses))


STAR = "M0,-1 L0.2245,-0.309 L0.9511,-0.309 L0.3633,0.118 L0.5878,0.809 L0,0.382 L-0.5878,0.809 L-0.3633,0.118 L-0.9511,-0.309 L-0.2245,-0.309 Z"
HEART = "M0,0.9 C-0.1,0.8 -1,0.25 -1,-0.3 C-1,-0.75 -0.55,-1 -0.25,-0.85 C-0.1,-0.78 0,-0.65 0,-0.55 C0,-0.65 0.1,-0.78 0.25,-0.85 C0.55,-1 1,-0.75 1,-0.3 C1,0.25 0.1,0.8 0,0.9 Z"


def pattern_svg(name):
    n = TILE_SIZE
    rainbow = ["#ff595e", "#ff924c", "#ffca3a", "#8ac926", "#1982c4", "#6a4c93"]
    if name == "Stripes":
        bands = "".join('<polygon points="%d,0 %d,0 %d,%d %d,%d" fill="%s"/>' % (
            i * 64, i * 64 + 32, i * 64 + 32 - n, n, i * 64 - n, n, c)
            for i, c in zip(range(0, 8), ["#ff6fb5", "#4aa8ff"] * 4))
        return _tiled_svg(bands, "#ffffff")
    if name == "Dots":
        dots = "".join('<circle cx="%d" cy="%d" r="18" fill="%s"/>' % (x, y, c)
                       for (x, y, c) in [(32, 32, "#ff5a36"), (160, 32, "#2457e6"), (96, 96, "#4cc24a"),
                                         (224, 96, "#ffc21a"), (32, 160, "#8a4fe0"), (160, 160, "#ff6fb5"),
                                         (96, 224, "#14b8a6"), (224, 224, "#ff8c1a")])
        return _tiled_svg(dots, "#fff7e0")
    if name == "Stars":
        stars = "".join('<path d="%s" transform="translate(%d %d) scale(%d) rotate(%d)" fill="%s"/>' % (
            STAR, x, y, s, r, c) for (x, y, s, r, c) in [
            (40, 44, 26, 0, "#ffe930"), (170, 40, 18, 15, "#ffffff"), (110, 130, 30, -10, "#ffc21a"),
            (220, 150, 20, 20, "#ffe930"), (40, 200, 20, -15, "#ffffff"), (170, 225, 24, 5, "#ffc21a")])
        return _tiled_svg(stars, "#23307a")
    if name == "Hearts":
        hearts = "".join('<path d="%s" transform="translate(%d %d) scale(%d) rotate(%d)" fill="%s"/>' % (
            HEART, x, y, s, r, c) for (x, y, s, r, c) in [
            (48, 48, 30, -12, "#e8262b"), (176, 56, 22, 10, "#ff6fb5"), (112, 150, 26, 0, "#d63ad0"),
            (224, 176, 24, -8, "#e8262b"), (48, 210, 20, 14, "#ff6fb5")])
        return _tiled_svg(hearts, "#ffe4ef")
    if name == "Rainbow":
        # Six equal bands that fill the tile to its edge: no paper line where the tiles meet.
        bands = "".join('<rect x="0" y="%.3f" width="%d" height="%.3f" fill="%s"/>' % (
            i * n / 6, n, n / 6 + 1, c) for i, c in enumerate(rainbow))
        return _tiled_svg(bands, "#ffffff")
    if name == "Checks":
        cells = "".join('<rect x="%d" y="%d" width="64" height="64" fill="#4aa8ff"/>' % (x, y)
                        for x in range(0, n, 64) for y in range(0, n, 64) if (x // 64 + y // 64) % 2 == 0)
        return _tiled_svg(cells, "#ffe930")
    if name == "Waves":
        waves = "".join(
            '<path d="M0,%d q32,-28 64,0 t64,0 t64,0 t64,0" fill="none" stroke="%s" stroke-width="18" '
            'stroke-linecap="round"/>' % (y, c) for y, c in zip(range(32, n, 64), ["#14b8a6", "#3fd6f0", "#2457e6", "#3fd6f0"]))
        return _tiled_svg(waves, "#e6fbff")
    if name == "Flowers":
        flowers = []
        for (x, y, s, c) in [(56, 56, 1.0, "#ff6fb5"), (184, 72, 0.8, "#b49cff"), (120, 170, 1.1, "#ff8c1a"),
                             (232, 208, 0.7, "#ff6fb5"), (24, 200, 0.75, "#4aa8ff")]:
            petals = "".join('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' % (
                x + math.cos(a) * 16 * s, y + math.sin(a) * 16 * s, 11 * s, c)
                for a in [k * 2 * math.pi / 5 for k in range(5)])
            flowers.append(petals + '<circle cx="%d" cy="%d" r="%.2f" fill="#ffe930"/>' % (x, y, 9 * s))
        return _tiled_svg("".join(flowers), "#eaffd9")
    raise ValueError(name)


def _rounded_mask(size, radius):
    y, x = np.mgrid[0:size, 0:size] + 0.5
    dx = np.maximum(np.maximum(radius - x, x - (size - radius)), 0)
    dy = np.maximum(np.maximum(radius - y, y - (size - radius)), 0)
    return np.clip(radius - np.hypot(dx, dy) + 0.5, 0, 1)


def square_icon(tile):
    """A square palette button: the texture in a rounded square with a soft border."""
    src = np.asarray(tile.convert("RGBA").resize((ICON_SIZE, ICON_SIZE), Image.LANCZOS), np.float32) / 255
    outer = _rounded_mask(ICON_SIZE, 22)
    inner = np.zeros_like(outer)
    inner[6:-6, 6:-6] = _rounded_mask(ICON_SIZE - 12, 16)
    img = np.zeros((ICON_SIZE, ICON_SIZE, 4), np.float32)
    img[..., :3] = 1.0
    img[..., 3] = outer
    img[..., :3] = src[..., :3] * inner[..., None] + img[..., :3] * (1 - inner[..., None])
    return Image.fromarray(np.clip(np.rint(img * 255), 0, 255).astype(np.uint8), "RGBA")


def swatch_svg(colour):
    r, g, b = hex_rgb(colour)
    rim = "#%02x%02x%02x" % tuple(int(v * 255 * 0.72) for v in (r, g, b))
    if colour.lower() in ("#ffffff",):
        rim = "#c8c8c8"
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 100 100">'
            '<circle cx="50" cy="50" r="46" fill="%s"/><circle cx="50" cy="50" r="40" fill="%s"/>'
            '<ellipse cx="37" cy="33" rx="13" ry="8" fill="#ffffff" fill-opacity="0.45" transform="rotate(-30 37 33)"/>'
            '</svg>') % (ICON_SIZE, ICON_SIZE, rim, colour)


def _svg_image(text, size):
    px = svgrender.rasterize(text, size, size)
    return Image.fromarray(np.clip(np.rint(px * 255), 0, 255).astype(np.uint8), "RGBA")


def build(assets_dir):
    rng = np.random.default_rng(20240611)
    tex = os.path.join(assets_dir, "textures")
    for name, alpha in stamps(rng).items():
        out.write_png(os.path.join(tex, "stamps", name + ".png"), _rgba_white(alpha))
    for name, colour in GLITTERS:
        tile = glitter(rng, colour)
        out.write_png(os.path.join(tex, "glitter", name + ".png"), tile)
        out.write_png(os.path.join(assets_dir, "icons", "colors", "Glitter" + name + ".png"), square_icon(tile))
    for name in PATTERNS:
        tile = _svg_image(pattern_svg(name), TILE_SIZE)
        out.write_png(os.path.join(tex, "patterns", name + ".png"), tile)
        out.write_png(os.path.join(assets_dir, "icons", "colors", "Pattern" + name + ".png"), square_icon(tile))
    for name, colour in CRAYONS:
        out.write_png(os.path.join(assets_dir, "icons", "colors", "Crayon" + name + ".png"),
                      _svg_image(swatch_svg(colour), ICON_SIZE))
