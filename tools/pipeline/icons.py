"""UI icons, brush icons, carousel pictures and back buttons from OpenMoji."""
import os
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image

import content
import out
import svgrender

ICON_SIZE = 256
CAROUSEL_SIZE = 512

BRUSH_ICONS = {
    "Crayon": "1F58D", "Marker": "1F58A", "Paint": "1F58C", "Spray": "E0B1",
    "Glitter": "2728", "Pattern": "1F3A8", "Fill": "1FAA3",
}

UI_ICONS = {
    "Undo": "21A9", "Clean": "1F5D1", "Done": "2714", "Back": "2B05",
    "MusicOn": "1F3B5", "MusicOff": "1F3B5", "SoundOn": "1F50A", "SoundOff": "1F507",
    "Lock": "1F512", "Star": "2B50", "Gift": "1F381", "MagicWand": "1FA84",
}

_SLASH = [
    ET.fromstring('<line xmlns="http://www.w3.org/2000/svg" x1="14" y1="14" x2="58" y2="58" stroke="#ffffff" '
                  'stroke-width="9" stroke-linecap="round"/>'),
    ET.fromstring('<line xmlns="http://www.w3.org/2000/svg" x1="14" y1="14" x2="58" y2="58" stroke="#d22f27" '
                  'stroke-width="5" stroke-linecap="round"/>'),
]


def _image(px):
    return Image.fromarray(np.clip(np.rint(px * 255), 0, 255).astype(np.uint8), "RGBA")


def emoji_icon(hexcode, size, slashed=False):
    return _image(svgrender.render_emoji_png(hexcode, size, _SLASH if slashed else None))


def back_button_svg(colour):
    fill = "#%02x%02x%02x" % tuple(int(round(c * 255)) for c in colour[:3])
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 72 72" width="%d" height="%d">'
            '<circle cx="36" cy="36" r="31" fill="%s" stroke="#000000" stroke-width="2.5"/>'
            '<path d="M40,19 L21,36 L40,53 L40,43 L52,43 L52,29 L40,29 Z" fill="#ffffff" stroke="#000000" '
            'stroke-width="2.5" stroke-linejoin="round"/></svg>') % (ICON_SIZE, ICON_SIZE, fill)


APP_ICON = "1F3A8"
APP_ICON_SIZES = (48, 64, 128, 256, 512)


def app_icon_svg():
    """The desktop's icon for the app, self-contained: the artist palette on a rounded warm square."""
    emoji = ET.parse(svgrender.emoji_svg_path(APP_ICON)).getroot()
    for name, value in (("x", "1"), ("y", "1"), ("width", "70"), ("height", "70")):
        emoji.set(name, value)
    emoji.attrib.pop("id", None)
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 72 72" width="512" height="512">'
            '<rect x="3" y="3" width="66" height="66" rx="14" fill="#ffe9a8" stroke="#000000" '
            'stroke-width="2"/>%s</svg>\n') % ET.tostring(emoji, encoding="unicode")


def build_app_icon(icons):
    folder = os.path.join(icons, "app")
    os.makedirs(folder, exist_ok=True)
    svg = app_icon_svg()
    with open(os.path.join(folder, "scalable.svg"), "w", encoding="utf-8", newline="\n") as f:
        f.write(svg)
    for size in APP_ICON_SIZES:
        out.write_png(os.path.join(folder, "%d.png" % size), _image(svgrender.rasterize(svg, size, size)))


def build(assets_dir):
    icons = os.path.join(assets_dir, "icons")
    build_app_icon(icons)
    for name, hexcode in BRUSH_ICONS.items():
        out.write_png(os.path.join(icons, "brushes", name + ".png"), emoji_icon(hexcode, ICON_SIZE))
    for name, hexcode in UI_ICONS.items():
        out.write_png(os.path.join(icons, "ui", name + ".png"),
                      emoji_icon(hexcode, ICON_SIZE, slashed=(name == "MusicOff")))
    for key, colour, hexcode in content.CATEGORIES:
        out.write_png(os.path.join(icons, "categories", key + ".png"), emoji_icon(hexcode, CAROUSEL_SIZE))
        px = svgrender.rasterize(back_button_svg(colour), ICON_SIZE, ICON_SIZE)
        out.write_png(os.path.join(icons, "back", key + ".png"), _image(px))
    build_imported_category_icons(icons, app_icon_svg())


def build_imported_category_icons(icons, app_svg):
    key, colour = content.IMPORTED_CATEGORY
    out.write_png(os.path.join(icons, "categories", key + ".png"),
                  _image(svgrender.rasterize(app_svg, CAROUSEL_SIZE, CAROUSEL_SIZE)))
    px = svgrender.rasterize(back_button_svg(colour), ICON_SIZE, ICON_SIZE)
    out.write_png(os.path.join(icons, "back", key + ".png"), _image(px))
