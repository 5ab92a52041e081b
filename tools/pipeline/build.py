"""Entry point of the asset pipeline: regenerates assets/ from its inputs."""
import argparse
import os
import sys

import build_pages

FONT_DIR = "/usr/share/fonts/opentype/comic-neue"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--only", choices=["pages", "textures", "icons", "audio", "data", "fonts"], action="append")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    stages = args.only or ["fonts", "pages", "textures", "icons", "audio", "data"]
    font = os.path.join(FONT_DIR, "ComicNeue-Bold.otf")
    if "pages" in stages:
        print("pages")
        build_pages.build(args.assets, font, args.jobs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
