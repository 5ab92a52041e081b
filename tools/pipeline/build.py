"""Entry point of the asset pipeline: regenerates assets/ from its inputs."""
import argparse
import os
import shutil
import sys

import audio
import build_pages
import data
import icons
import licences
import textures
import tiles

# What each stage writes; a stage first removes its outputs so nothing stale survives.
STAGES = {
    "fonts": ["fonts"],
    "pages": ["pages", "drawings.json"],
    "tiles": ["tiles"],
    "textures": ["textures", "icons/colors"],
    "icons": ["icons/app", "icons/brushes", "icons/ui", "icons/categories", "icons/back"],
    "audio": ["sounds", "music"],
    "data": ["colors", "brushes", "animations", "categories.json", "imported-category.json", "ui.json",
             "LICENSES.md"],
}


def _clear(assets_dir, rel):
    path = os.path.join(assets_dir, rel)
    if os.path.isdir(path):
        shutil.rmtree(path)
    elif os.path.exists(path):
        os.remove(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--only", choices=list(STAGES), action="append")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    stages = args.only or list(STAGES)
    os.makedirs(args.assets, exist_ok=True)
    for stage in stages:
        print(stage, flush=True)
        for rel in STAGES[stage]:
            _clear(args.assets, rel)
        if stage == "fonts":
            licences.fonts(args.assets)
        elif stage == "pages":
            build_pages.build(args.assets, os.path.join(licences.FONT_DIR, "ComicNeue-Bold.otf"), args.jobs)
        elif stage == "tiles":
            tiles.build(args.assets)
        elif stage == "textures":
            textures.build(args.assets)
        elif stage == "icons":
            icons.build(args.assets)
        elif stage == "audio":
            audio.build(args.assets)
        elif stage == "data":
            data.build(args.assets)
            licences.licences_md(args.assets)
    return 0


if __name__ == "__main__":
    sys.exit(main())
