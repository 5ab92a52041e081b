"""The JSON data assets: colour sets, brushes, the brush catalogue, animations and categories."""
import os

import content
import icons
import out
import textures

DRAW_SHADER = "Tintwell/BrushDraw"


def _rgba(hex_colour):
    return list(textures.hex_rgb(hex_colour)) + [1.0]


def colour_sets():
    crayons = [{"colorIcon": "icons/colors/Crayon%s.png" % name, "colorIconIsCircular": True, "isColor": True,
                "color": _rgba(colour), "texture": None} for name, colour in textures.CRAYONS]
    glitter = [{"colorIcon": "icons/colors/Glitter%s.png" % name, "colorIconIsCircular": False, "isColor": False,
                "color": _rgba(colour or "#ff7ac8"), "texture": "textures/glitter/%s.png" % name}
               for name, colour in textures.GLITTERS]
    tints = {"Stripes": "#ff6fb5", "Dots": "#4cc24a", "Stars": "#ffe930", "Hearts": "#e8262b",
             "Rainbow": "#ffca3a", "Checks": "#4aa8ff", "Waves": "#14b8a6", "Flowers": "#ff8c1a"}
    patterns = [{"colorIcon": "icons/colors/Pattern%s.png" % name, "colorIconIsCircular": False, "isColor": False,
                 "color": _rgba(tints[name]), "texture": "textures/patterns/%s.png" % name}
                for name in textures.PATTERNS]
    return {"colors/CrayonBox.json": {"colors": crayons},
            "colors/Glitter.json": {"colors": glitter},
            "colors/Patterns.json": {"colors": patterns}}


def _brush(**values):
    asset = {
        "drawShader": DRAW_SHADER, "shouldRevealTexture": False, "colorsAsset": "colors/CrayonBox.json",
        "minDrawDistance": 0.1, "connectPoints": False, "brushTexture": None, "shouldRotateBrushAtDraw": False,
        "rotationAmount": 0.0, "fillEmptySpaces": False, "useDynamicFillRate": False, "slowSpeedThreshold": 0.3,
        "minDrawDistanceAtHighSpeed": 1.0, "strength": 1.0, "crispness": 0.0, "size": 0.1, "hasSound": False,
        "doNotPlayWhilePainting": False, "brushSound": None, "fadeDelay": 0.0, "minPitch": 1.0, "maxPitch": 1.0,
        "smoothTime": 0.08,
    }
    for k, v in values.items():
        assert k in asset, k
        asset[k] = v
    return asset


# Palette order. Sizes are stamp diameters as a fraction of the screen's shorter side, the same on every
# page; spacings are world units (a page is 8.4 units across, framed at about 87 screen pixels a unit
# on a 1280 x 800 screen).
BRUSHES = [
    ("Crayon", True, _brush(
        brushTexture="textures/stamps/grain.png", size=0.059, strength=0.8, shouldRotateBrushAtDraw=True,
        rotationAmount=37.0, minDrawDistance=0.09, useDynamicFillRate=True, slowSpeedThreshold=0.3,
        minDrawDistanceAtHighSpeed=0.2, hasSound=True, brushSound="sounds/brushes/Crayon.ogg", fadeDelay=0.15,
        minPitch=0.85, maxPitch=1.15, smoothTime=0.06)),
    ("Marker", False, _brush(
        connectPoints=True, crispness=0.85, size=0.047, strength=1.0, minDrawDistance=0.04, hasSound=True,
        brushSound="sounds/brushes/Marker.ogg", fadeDelay=0.1, minPitch=0.9, maxPitch=1.1)),
    ("Paint", False, _brush(
        brushTexture="textures/stamps/soft-round.png", size=0.1, strength=0.6, fillEmptySpaces=True,
        minDrawDistance=0.08, hasSound=True, brushSound="sounds/brushes/Paint.ogg", fadeDelay=0.25,
        minPitch=0.8, maxPitch=1.0, smoothTime=0.12)),
    ("Spray", False, _brush(
        brushTexture="textures/stamps/spray-dots.png", size=0.15, strength=0.7, shouldRotateBrushAtDraw=True,
        rotationAmount=73.0, minDrawDistance=0.15, hasSound=True, brushSound="sounds/brushes/Spray.ogg",
        fadeDelay=0.2, minPitch=0.9, maxPitch=1.1, smoothTime=0.1)),
    ("Fill", False, _brush(
        brushTexture="textures/stamps/hard-round.png", size=3.7, strength=1.0, minDrawDistance=50.0,
        hasSound=True, doNotPlayWhilePainting=True, brushSound="sounds/brushes/Fill.ogg")),
    ("Glitter", False, _brush(
        shouldRevealTexture=True, colorsAsset="colors/Glitter.json", brushTexture="textures/stamps/hard-round.png",
        size=0.118, strength=1.0, fillEmptySpaces=True, minDrawDistance=0.08, hasSound=True,
        brushSound="sounds/brushes/Glitter.ogg", fadeDelay=0.2, minPitch=0.9, maxPitch=1.1)),
    ("Pattern", False, _brush(
        shouldRevealTexture=True, colorsAsset="colors/Patterns.json", brushTexture="textures/stamps/hard-round.png",
        size=0.134, strength=1.0, fillEmptySpaces=True, minDrawDistance=0.08, hasSound=True,
        brushSound="sounds/brushes/Pattern.ogg", fadeDelay=0.2, minPitch=0.85, maxPitch=1.0)),
]


def brushes():
    files = {"brushes/%s.json" % name: asset for name, _, asset in BRUSHES}
    files["brushes/brushes.json"] = {"brushesDescriptors": [
        {"isDefault": default, "brushIcon": "icons/brushes/%s.png" % name,
         "brushTemplate": {"name": name, "brushAsset": "brushes/%s.json" % name}}
        for name, default, _ in BRUSHES]}
    assert sum(1 for _, d, _ in BRUSHES if d) == 1
    assert set(icons.BRUSH_ICONS) == {n for n, _, _ in BRUSHES}
    return files


ANIMATION_FIELDS = [
    ("animateOnEnable", True), ("waitForTheEndOfTheFrame", False), ("disableTargetOnCompleted", False),
    ("animatePosition", False), ("contributeInBackwardPosition", True), ("direction", "Vertical"),
    ("isFreeDirection", True), ("setPositionFromValue", False), ("useRandomPositionFromValue", False),
    ("minRandomPositionFromValue", 0.0), ("maxRandomPositionFromValue", 0.0), ("positionFromValue", 0.0),
    ("fromPosition", [0.0, 0.0]), ("setPositionEndValue", False), ("useRandomPositionEndValue", False),
    ("minRandomPositionEndValue", 0.0), ("maxRandomPositionEndValue", 0.0), ("positionEndValue", 0.0),
    ("endPosition", [0.0, 0.0]), ("endValuesAreRelative", False), ("useRandomPositionDuration", False),
    ("positionDuration", 1.0), ("minRandomPositionDuration", 1.0), ("maxRandomPositionDuration", 2.0),
    ("usePositionDelay", False), ("useRandomPositionDelay", False), ("positionDelay", 0.0),
    ("minPositionDelay", 0.0), ("maxPositionDelay", 1.0), ("positionEase", "Linear"),
    ("animateRotation", False), ("contributeInBackwardRotation", True), ("usePivot", False), ("pivot", [0.0, 0.0]),
    ("setRotationFromValue", False), ("useRandomRotationFromValue", False), ("minRandomRotationFromValue", 0.0),
    ("maxRandomRotationFromValue", 0.0), ("rotationFromValue", 0.0), ("setRotationEndValue", False),
    ("useRandomRotationEndValue", False), ("minRandomRotationEndValue", 0.0), ("maxRandomRotationEndValue", 0.0),
    ("rotationEndValue", 0.0), ("useRandomRotationDuration", False), ("rotationDuration", 1.0),
    ("minRandomRotationDuration", 1.0), ("maxRandomRotationDuration", 2.0), ("useRotationDelay", False),
    ("useRandomRotationDelay", False), ("rotationDelay", 0.0), ("minRotationDelay", 0.0), ("maxRotationDelay", 1.0),
    ("rotationEase", "Linear"), ("animateScale", True), ("contributeInBackwardScale", True),
    ("scaleFromValue", 0.1), ("setScaleEndValue", False), ("scaleEndValue", 1.0), ("useRandomScaleDuration", False),
    ("scaleDuration", 1.0), ("minRandomScaleDuration", 1.0), ("maxRandomScaleDuration", 2.0),
    ("useScaleDelay", False), ("useRandomScaleDelay", False), ("scaleDelay", 0.0), ("minScaleDelay", 0.0),
    ("maxScaleDelay", 1.0), ("scaleEase", "Linear"), ("loop", False), ("loopType", "Restart"),
    ("playSound", False), ("soundToPlay", None), ("soundDelay", 0.0),
]


def _animation(**values):
    asset = dict(ANIMATION_FIELDS)
    for k, v in values.items():
        assert k in asset, k
        asset[k] = v
    asset["isFreeDirection"] = asset["direction"] == "Both"
    return asset


ANIMATIONS = {
    # Brush buttons play this forward when chosen and backward when another brush is chosen.
    "animations/BrushItemSelected.json": _animation(
        animateOnEnable=False, scaleFromValue=1.0, setScaleEndValue=True, scaleEndValue=1.25, scaleDuration=0.25,
        scaleEase="OutBack", playSound=True, soundToPlay="sounds/Click.ogg"),
    "animations/BrushItemDeselected.json": _animation(
        animateOnEnable=False, scaleFromValue=1.25, setScaleEndValue=True, scaleEndValue=1.0, scaleDuration=0.2,
        scaleEase="OutQuad"),
    # Colour buttons have no deselection play, so their pop ends at their own size.
    "animations/ColorItemSelected.json": _animation(
        animateOnEnable=False, scaleFromValue=0.7, scaleDuration=0.3, scaleEase="OutBack", playSound=True,
        soundToPlay="sounds/Pop.ogg"),
    "animations/CategorySelected.json": _animation(
        animateOnEnable=False, scaleFromValue=1.0, setScaleEndValue=True, scaleEndValue=1.3, scaleDuration=0.6,
        scaleEase="OutElastic", animateRotation=True, setRotationFromValue=True, rotationFromValue=-12.0,
        rotationDuration=0.6, rotationEase="OutElastic", playSound=True, soundToPlay="sounds/Pop.ogg"),
    "animations/DoneButtonShown.json": _animation(
        animateOnEnable=True, waitForTheEndOfTheFrame=True, scaleFromValue=0.1, scaleDuration=0.4,
        scaleEase="OutBack"),
    "animations/DoneButtonPressed.json": _animation(
        animateOnEnable=False, scaleFromValue=0.75, scaleDuration=0.45, scaleEase="OutElastic",
        animateRotation=True, setRotationFromValue=True, rotationFromValue=-20.0, rotationDuration=0.45,
        rotationEase="OutBack", playSound=True, soundToPlay="sounds/Sparkle.ogg"),
    # The answer field sits at anchored x 0; it jumps aside and springs back.
    "animations/ParentalGateWrongAnswer.json": _animation(
        animateOnEnable=False, animateScale=False, animatePosition=True, direction="Horizontal",
        setPositionFromValue=True, positionFromValue=36.0, positionDuration=0.6, positionEase="OutElastic",
        playSound=True, soundToPlay="sounds/Click.ogg"),
    "animations/CrossPromoShown.json": _animation(
        animateOnEnable=True, waitForTheEndOfTheFrame=True, scaleFromValue=0.2, scaleDuration=0.5,
        scaleEase="OutBack", animateRotation=True, setRotationFromValue=True, rotationFromValue=15.0,
        rotationDuration=1.0, rotationDelay=0.2, useRotationDelay=True, rotationEase="OutElastic"),
}


def categories():
    return {"categories": [{
        "key": key,
        "displayOrder": i,
        "frameColor": list(colour),
        "backButton": "icons/back/%s.png" % key,
        "carouselPicture": "icons/categories/%s.png" % key,
        "music": "music/%s.ogg" % key,
        "animationOnSelected": "animations/CategorySelected.json",
    } for i, (key, colour, _) in enumerate(content.CATEGORIES)]}


def imported_category():
    key, colour = content.IMPORTED_CATEGORY
    return {"category": {
        "key": key,
        "frameColor": list(colour),
        "backButton": "icons/back/%s.png" % key,
        "carouselPicture": "icons/categories/%s.png" % key,
        "music": "music/%s.ogg" % key,
        "animationOnSelected": "animations/CategorySelected.json",
    }}


def ui():
    return {
        "icons": {name: "icons/ui/%s.png" % name for name in icons.UI_ICONS},
        "sounds": {"pop": "sounds/Pop.ogg", "click": "sounds/Click.ogg", "strokeEnd": "sounds/Sparkle.ogg"},
        "font": "fonts/ComicNeue-Bold.otf",
        "fontRegular": "fonts/ComicNeue-Regular.otf",
    }


def build(assets_dir):
    files = {}
    files.update(colour_sets())
    files.update(brushes())
    files.update(ANIMATIONS)
    files["categories.json"] = categories()
    files["imported-category.json"] = imported_category()
    files["ui.json"] = ui()
    for rel, data in files.items():
        out.write_json(os.path.join(assets_dir, rel), data)
    _check_references(assets_dir, files)


def _check_references(assets_dir, files):
    """Every path a data file names must exist under assets/."""
    def walk(v):
        if isinstance(v, dict):
            for x in v.values():
                yield from walk(x)
        elif isinstance(v, list):
            for x in v:
                yield from walk(x)
        elif isinstance(v, str) and "/" in v and v != DRAW_SHADER:
            yield v
    for rel, data in files.items():
        for path in walk(data):
            assert os.path.exists(os.path.join(assets_dir, path)), (rel, path)
