"""Builds every page, checks it, writes the catalogue and the review contact sheet."""
import multiprocessing
import os

import numpy as np
from PIL import Image

import compose
import contact
import content
import out
import pages


def _build(job):
    name, hexcode, twins = job
    sheet, main, colored, ppu = pages.build_page(name, hexcode, twins)
    return name, sheet, main, colored, ppu


def check_template(template, sheet):
    h, w = sheet.shape[:2]
    assert (template["sheetWidth"], template["sheetHeight"]) == (w, h), template["name"]
    rects = []
    for node in template["root"]["children"]:
        r = node["spriteRenderer"]["sprite"]["rect"]
        x0, y0, x1, y1 = r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"]
        assert 0 <= x0 and 0 <= y0 and x1 <= w and y1 <= h, (template["name"], node["name"])
        top = h - y1
        alpha = sheet[top:top + r["height"], x0:x1, 3]
        assert alpha.any(), (template["name"], node["name"], "empty sprite")
        border = pages.PAD
        assert not alpha[:border].any() and not alpha[-border:].any(), (template["name"], node["name"])
        assert not alpha[:, :border].any() and not alpha[:, -border:].any(), (template["name"], node["name"])
        rects.append((x0, y0, x1, y1, node["name"]))
    unique = {}
    for x0, y0, x1, y1, n in rects:
        unique.setdefault((x0, y0, x1, y1), n)
    boxes = list(unique.items())
    for i, (a, na) in enumerate(boxes):
        for b, nb in boxes[i + 1:]:
            apart = a[2] + pages.GAP <= b[0] or b[2] + pages.GAP <= a[0] or a[3] + pages.GAP <= b[1] or b[3] + pages.GAP <= a[1]
            assert apart, (template["name"], na, nb, "rectangles overlap")


def check_twins(main, colored, sheet):
    """Each <name>Color twin sits where its <name>Base part is, with exactly the same shape."""
    nodes = {n["name"]: n for n in colored["root"]["children"]}
    bases = [n for n in main["root"]["children"] if n["name"].endswith("Base")]
    assert bases and len(nodes) == 2 * len(bases) + 1, main["name"]
    assert nodes["Outline"]["spriteRenderer"]["sortingLayer"] == "Colored", main["name"]
    for base in bases:
        twin = nodes[base["name"][:-4] + "Color"]
        assert nodes[base["name"]] == base, base["name"]
        b, t = base["spriteRenderer"], twin["spriteRenderer"]
        assert twin["localPosition"] == base["localPosition"], twin["name"]
        assert t["sortingOrder"] == b["sortingOrder"] and t["sortingLayer"] == "Colored", twin["name"]
        ab = compose.sprite_pixels(sheet, b["sprite"])[..., 3]
        at = compose.sprite_pixels(sheet, t["sprite"])[..., 3]
        assert np.array_equal(ab, at), (main["name"], twin["name"], "twin shape differs")


def check_names():
    keys = [c[0] for c in content.CATEGORIES]
    names = [p[0] for p in content.PAGES]
    assert len(set(names)) == len(names), "duplicate drawing names"
    for name in names:
        key = name.split("-")[0]
        assert key in keys, name
        for other in keys:
            if other != key:
                assert other.lower() not in name.lower(), (name, other)
    order = list(dict.fromkeys(n.split("-")[0] for n in names))
    assert order == keys, "catalogue keys must appear in category order"


def build(assets_dir, font_path, jobs):
    check_names()
    pages_dir = os.path.join(assets_dir, "pages")
    os.makedirs(pages_dir, exist_ok=True)
    with multiprocessing.Pool(jobs) as pool:
        results = pool.map(_build, content.PAGES, chunksize=1)
    review = []
    for name, sheet, main, colored, ppu in results:
        check_template(main, sheet)
        if colored:
            check_template(colored, sheet)
            check_twins(main, colored, sheet)
        out.write_png(os.path.join(pages_dir, name + ".png"), Image.fromarray(sheet, "RGBA"))
        out.write_json(os.path.join(pages_dir, name + ".json"), main)
        if colored:
            out.write_json(os.path.join(pages_dir, name + ".colored.json"), colored)
        review.append((name, main, sheet))
        print("  page %-24s %4dx%d  ppu %d  parts %d%s" % (
            name, sheet.shape[1], sheet.shape[0], ppu, len(main["root"]["children"]) - 1,
            "  + coloured twins" if colored else ""))
    out.write_json(os.path.join(assets_dir, "drawings.json"), {
        "allDrawings": [{"artWorkTemplate": "pages/%s.json" % p[0]} for p in content.PAGES]})
    out.write_png(os.path.join(pages_dir, "contact-sheet.png"), contact.contact_sheet(review, font_path))
