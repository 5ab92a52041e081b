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


MIN_INK = 40              # a pixel this far below white paper in some channel is coloured (greys too)
MIN_COLOURED_SHARE = 0.1  # of the drawing's own area: less and revealing its colours would show little


def has_colours(colour_art, drawing):
    """Whether the drawing's own area shows colours other than the white of the paper: only then does it
    get coloured twins (a white ghost would reveal nothing; a grey elephant reveals its grey)."""
    ink = 255 - colour_art[..., :3].astype(np.int16).min(axis=2)
    return bool((ink[drawing] >= MIN_INK).sum() >= MIN_COLOURED_SHARE * max(drawing.sum(), 1))


def _render(hexcode, name, ppu, work, with_colours):
    """Renders the page's art at `ppu` into `work`; returns (art, line art, lines path, colours path)."""
    art = lineart.PageArt(hexcode, ppu, content.LONG_BRIDGES.get(name, lineart.MAX_BRIDGE_UNITS))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    lines = os.path.join(work, "lines.png")
    line_art = art.line_art()
    Image.fromarray(line_art, "RGBA").save(lines)
    colours = None
    if with_colours:
        colour_art = art.colour_art()
        if has_colours(colour_art, art.shape()):
            colours = os.path.join(work, "colours.png")
            Image.fromarray(colour_art, "RGBA").save(colours)
    return art, line_art, lines, colours


def _build(job):
    """Renders one page's art and has the command build it at the finest resolution that fits.

    The page itself is built as it would be without twins; when its twins do not fit a sheet at the
    page's resolution, they are made at the finest one below at which they do (the twin template is a
    page of its own, of the same size in the world). Returns (name, ppu, folder of the made files,
    share of the drawing left in the paper region, whether it has twins)."""
    command, (name, hexcode) = job
    work = os.path.join(WORK_DIR, name)
    complaints = []
    for i, ppu in enumerate(PPU_CHOICES):
        art, line_art, lines, colours = _render(hexcode, name, ppu, work, True)
        made = os.path.join(work, "page")
        complaint = makepage.make_page(command, name, lines, colours, ppu, made)
        if complaint is not None and colours:
            if makepage.make_page(command, name, lines, None, ppu, made) is None:
                _twins_below(command, name, hexcode, PPU_CHOICES[i + 1:], work, made)
                complaint = None
        if complaint is None:
            drawing = art.shape() & (line_art[..., 3] < 128)
            twins = os.path.exists(os.path.join(made, name + ".colored.json"))
            return name, ppu, made, _paper_share(name, made, drawing), twins
        complaints.append("ppu %d: %s" % (ppu, complaint))
    raise RuntimeError("%s could not be built:\n  %s" % (name, "\n  ".join(complaints)))


def _twins_below(command, name, hexcode, choices, work, made):
    """Makes the twins at the finest of `choices` at which they fit, into `made` beside the page."""
    complaints = []
    for ppu in choices:
        twin_work = work + "-twins"
        _, _, lines, colours = _render(hexcode, name, ppu, twin_work, True)
        twin_made = os.path.join(twin_work, "page")
        complaint = makepage.make_page(command, name, lines, colours, ppu, twin_made)
        if complaint is None:
            for suffix in (".colored.png", ".colored.json"):
                shutil.copyfile(os.path.join(twin_made, name + suffix), os.path.join(made, name + suffix))
            main = _read_json(os.path.join(made, name + ".json"))
            main["coloredVersion"] = "pages/%s.colored.json" % name
            with open(os.path.join(made, name + ".json"), "w", encoding="utf-8") as f:
                f.write(json.dumps(main, indent=1, ensure_ascii=False) + "\n")
            return
        complaints.append("ppu %d: %s" % (ppu, complaint))
    raise RuntimeError("%s: the coloured twins do not fit:\n  %s" % (name, "\n  ".join(complaints)))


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
    """Each <name>Color twin sits where its <name>Base part is, with exactly the same shape; the twin
    template is the same page in the world, on its own sheet."""
    nodes = {n["name"]: n for n in colored["root"]["children"]}
    bases = [n for n in colored["root"]["children"] if n["name"].endswith("Base")]
    assert bases and len(nodes) == 2 * len(bases) + 1, main["name"]
    assert colored["sheet"] == "pages/%s.colored.png" % main["name"], main["name"]
    assert nodes["Outline"]["spriteRenderer"]["sortingLayer"] == "Colored", main["name"]
    size = lambda t: [n["spriteRenderer"]["sprite"]["rect"]["width"] / t["pixelsPerUnit"]
                      for n in t["root"]["children"] if n["name"] in ("Region01", "Region01Base")]
    assert abs(size(main)[0] - size(colored)[0]) < 0.05, (main["name"], "the twin page has another size")
    for base in bases:
        twin = nodes[base["name"][:-4] + "Color"]
        b, t = base["spriteRenderer"], twin["spriteRenderer"]
        assert b["sortingLayer"] == "Default", base["name"]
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
    for (name, _), (_, ppu, made, paper_share, twins) in zip(content.PAGES, results):
        with Image.open(os.path.join(made, name + ".png")) as im:
            sheet = np.asarray(im.convert("RGBA"))
        main = _read_json(os.path.join(made, name + ".json"))
        colored = _read_json(os.path.join(made, name + ".colored.json")) if twins else None
        check_template(main, sheet)
        if colored:
            with Image.open(os.path.join(made, name + ".colored.png")) as im:
                twin_sheet = np.asarray(im.convert("RGBA"))
            check_template(colored, twin_sheet)
            check_twins(main, colored, twin_sheet)
        for suffix in (".png", ".json") + ((".colored.png", ".colored.json") if twins else ()):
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
