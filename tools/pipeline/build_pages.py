"""Builds every page with the app's page builder, checks it, writes the catalogue and the contact sheet."""
import json
import multiprocessing
import os
import shutil

import numpy as np
from PIL import Image

import compose
import contact
import content
import lineart
import makepage
import out
import svgrender

MAX_PAPER_SHARE = 0.05                    # more of the drawing than this painted as paper: a gap is open
PPU_CHOICES = tuple(range(150, 99, -5))   # the finest resolution whose sheet holds every part wins
PAD = 2                                   # transparent pixels inside each rectangle around its shape
GAP = 2                                   # transparent pixels between rectangles
WORK_DIR = os.path.join(svgrender.TOOLS_DIR, ".cache", "pages")


def _build(job):
    """Renders one page's art and has the command build it at the finest resolution that fits.

    Returns (name, ppu, folder of the made files, share of the drawing left in the paper region)."""
    command, (name, hexcode, twins) = job
    work = os.path.join(WORK_DIR, name)
    complaints = []
    for ppu in PPU_CHOICES:
        art = lineart.PageArt(hexcode, ppu, content.LONG_BRIDGES.get(name, lineart.MAX_BRIDGE_UNITS))
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        lines = os.path.join(work, "lines.png")
        line_art = art.line_art()
        Image.fromarray(line_art, "RGBA").save(lines)
        colours = None
        if twins:
            colours = os.path.join(work, "colours.png")
            Image.fromarray(art.colour_art(), "RGBA").save(colours)
        made = os.path.join(work, "page")
        complaint = makepage.make_page(command, name, lines, colours, ppu, made)
        if complaint is None:
            drawing = art.shape() & (line_art[..., 3] < 128)
            return name, ppu, made, _paper_share(name, made, drawing)
        complaints.append("ppu %d: %s" % (ppu, complaint))
    raise RuntimeError("%s could not be built:\n  %s" % (name, "\n  ".join(complaints)))


def _paper_share(name, made, drawing):
    """How much of the drawing's own area ended up in the paper region: paint there runs out of the
    drawing, so the lines must have left a gap open."""
    template = _read_json(os.path.join(made, name + ".json"))
    with Image.open(os.path.join(made, name + ".png")) as im:
        sheet = np.asarray(im.convert("RGBA"))
    labels = compose.region_labels(template, sheet)
    # The parts' rectangles reach past the art by their transparent border; the art sits in the middle.
    dy, dx = (labels.shape[0] - drawing.shape[0]) // 2, (labels.shape[1] - drawing.shape[1]) // 2
    if dy < 0 or dx < 0:
        raise RuntimeError("%s: the page is %s, smaller than its art %s" % (name, labels.shape, drawing.shape))
    labels = labels[dy:dy + drawing.shape[0], dx:dx + drawing.shape[1]]
    paper = np.bincount(np.concatenate([labels[0], labels[-1], labels[:, 0], labels[:, -1]])).argmax()
    return float((drawing & (labels == paper)).sum() / max(drawing.sum(), 1))


def _read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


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
        border = PAD
        assert not alpha[:border].any() and not alpha[-border:].any(), (template["name"], node["name"])
        assert not alpha[:, :border].any() and not alpha[:, -border:].any(), (template["name"], node["name"])
        rects.append((x0, y0, x1, y1, node["name"]))
    unique = {}
    for x0, y0, x1, y1, n in rects:
        unique.setdefault((x0, y0, x1, y1), n)
    boxes = list(unique.items())
    for i, (a, na) in enumerate(boxes):
        for b, nb in boxes[i + 1:]:
            apart = a[2] + GAP <= b[0] or b[2] + GAP <= a[0] or a[3] + GAP <= b[1] or b[3] + GAP <= a[1]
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
    command = makepage.build_command(jobs)
    pages_dir = os.path.join(assets_dir, "pages")
    os.makedirs(pages_dir, exist_ok=True)
    with multiprocessing.Pool(jobs) as pool:
        results = pool.map(_build, [(command, p) for p in content.PAGES], chunksize=1)
    review, leaking = [], []
    for (name, _, twins), (_, ppu, made, paper_share) in zip(content.PAGES, results):
        with Image.open(os.path.join(made, name + ".png")) as im:
            sheet = np.asarray(im.convert("RGBA"))
        main = _read_json(os.path.join(made, name + ".json"))
        colored = _read_json(os.path.join(made, name + ".colored.json")) if twins else None
        check_template(main, sheet)
        if colored:
            check_template(colored, sheet)
            check_twins(main, colored, sheet)
        for suffix in (".png", ".json") + ((".colored.json",) if twins else ()):
            shutil.copyfile(os.path.join(made, name + suffix), os.path.join(pages_dir, name + suffix))
        review.append((name, main, sheet))
        print("  page %-24s %4dx%d  ppu %d  regions %2d  paper share %.3f%s" % (
            name, sheet.shape[1], sheet.shape[0], ppu, len(main["root"]["children"]) - 1, paper_share,
            "  + coloured twins" if colored else ""))
        if paper_share > MAX_PAPER_SHARE:
            leaking.append("%s (%.0f %%)" % (name, paper_share * 100))
    out.write_json(os.path.join(assets_dir, "drawings.json"), {
        "allDrawings": [{"artWorkTemplate": "pages/%s.json" % p[0]} for p in content.PAGES]})
    out.write_png(os.path.join(pages_dir, "contact-sheet.png"), contact.contact_sheet(review, font_path))
    if leaking:
        raise RuntimeError("paint would run out of the drawing on: " + ", ".join(leaking))
