"""A review sheet: every page rebuilt from its sheet and template, parts tinted, with its name."""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

import compose

TILE = 240
LABEL = 34
COLUMNS = 8


def contact_sheet(pages, font_path):
    """`pages` is a list of (name, template, sheet array); returns a PIL image."""
    rows = (len(pages) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * TILE, rows * (TILE + LABEL)), "white")
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(font_path, 17)
    for i, (name, template, pixels) in enumerate(pages):
        page = compose.compose(template, pixels, tint_parts=True)
        img = Image.fromarray(np.clip(np.rint(page * 255), 0, 255).astype(np.uint8), "RGB")
        img.thumbnail((TILE - 12, TILE - 12), Image.LANCZOS)
        x, y = (i % COLUMNS) * TILE, (i // COLUMNS) * (TILE + LABEL)
        sheet.paste(img, (x + (TILE - img.width) // 2, y + (TILE - img.height) // 2))
        parts = sum(1 for n in template["root"]["children"] if "outline" not in n["name"].lower())
        label = "%s (%d)" % (name, parts)
        tw = draw.textlength(label, font=font)
        draw.text((x + (TILE - tw) / 2, y + TILE + 4), label, fill=(40, 40, 40), font=font)
    return sheet.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
