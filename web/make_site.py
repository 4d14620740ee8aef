#!/usr/bin/env python3
"""Puts the browser build's static site together: the page, its script and service worker,
the compiled game, its designer data and fonts packed for the page's file system, the web app
manifest and the icons.

The fonts are Debian's, cut down with fonttools to the characters the shipped language files
and the game's own texts use, so that every language still renders and the download stays
small. The service worker's cache is named after a hash of everything it caches, so a new build
replaces it at the next visit.
"""
import argparse
import hashlib
import json
import logging
import pathlib
import shutil
import subprocess
import sys

from fontTools import subset

# The families the game's fonts and fontconfig's fallback name, from their Debian packages.
FONTS = {
    "LeagueSpartan-Bold.otf": "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
    "DejaVuSans.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "DejaVuSans-Bold.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "WenQuanYiMicroHei.ttf": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
}
FONTS_CONF = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/fonts</dir>
  <cachedir>/tmp/fontconfig</cachedir>
</fontconfig>
"""
PAGE_FILES = ["index.html", "page.js", "page.css", "sw.js", "manifest.webmanifest"]
ICON_SIZES = [48, 128, 256, 512]
FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
# Designer files the game can start without, downloaded after the first frame.
LATER = ["Audio/Track*.ogg"]


def text_characters(source: pathlib.Path) -> set:
    """Every character of the language files, the designer data's texts and the game's own
    sources (whose literals include texts shown to the player), and printable ASCII."""
    characters = {chr(c) for c in range(0x20, 0x7F)}
    patterns = [("assets", "**/*.xml"), ("assets", "**/*.json"), ("assets", "**/*.scene"),
                ("assets", "**/*.prefab"), ("game", "**/*.cpp"), ("game", "**/*.h"),
                ("engine", "**/*.cpp")]
    for folder, pattern in patterns:
        for path in sorted((source / folder).glob(pattern)):
            characters |= set(path.read_text(encoding="utf-8", errors="ignore"))
    return {c for c in characters if c.isprintable() or c == " "}


def subset_fonts(characters: set, out: pathlib.Path, cache: pathlib.Path) -> None:
    out.mkdir(parents=True, exist_ok=True)
    text = "".join(sorted(characters))
    for name, original in FONTS.items():
        key = hashlib.sha256((text + original + subset.__file__).encode()).hexdigest()[:16]
        cached = cache / f"{key}-{name}"
        if not cached.exists():
            options = subset.Options()
            options.layout_features = ["*"]  # Arabic joining forms, ligatures, kerning
            options.name_IDs = ["*"]
            options.font_number = 0
            options.notdef_outline = True
            font = subset.load_font(original, options)
            subsetter = subset.Subsetter(options)
            subsetter.populate(text=text)
            subsetter.subset(font)
            cache.mkdir(parents=True, exist_ok=True)
            subset.save_font(font, str(cached), options)
        shutil.copyfile(cached, out / name)
    (out / "fonts.conf").write_text(FONTS_CONF)


def package(build: pathlib.Path, site: pathlib.Path, name: str, folders: list) -> None:
    """A file package of the page's file system, which the page's script loads."""
    packed = subprocess.run([sys.executable, FILE_PACKAGER, str(site / f"{name}.data"),
                             "--preload", *[f"{source}@{target}" for source, target in folders],
                             "--no-node", f"--js-output={site / (name + '.js')}"],
                            cwd=build, capture_output=True, text=True)
    if packed.returncode != 0:
        sys.exit(f"make_site: the package {name} failed:\n{packed.stdout}{packed.stderr}")


def pack(build: pathlib.Path, source: pathlib.Path, fonts: pathlib.Path,
         site: pathlib.Path) -> None:
    """The designer data at /assets and the fonts at /fonts of the page's file system, in one
    package the page loads before the game starts, but for the music, which follows in a
    package of its own once the first frame is shown (/page/later.txt names its files)."""
    stage = build / "stage"
    if stage.exists():
        shutil.rmtree(stage)
    now, later = stage / "now" / "assets", stage / "later" / "assets"
    later_names = []
    for path in sorted((source / "assets").rglob("*")):
        if not path.is_file() or path.name == "recipes.json":
            continue
        name = path.relative_to(source / "assets").as_posix()
        comes_later = any(pathlib.PurePosixPath(name).match(p) for p in LATER)
        target = (later if comes_later else now) / name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(path, target)
        if comes_later:
            later_names.append(name)
    (stage / "later.txt").write_text("".join(f"{n}\n" for n in later_names))
    package(build, site, "tarvo-data", [(now, "/assets"), (fonts, "/fonts"),
                                        (stage / "later.txt", "/page/later.txt")])
    package(build, site, "tarvo-music", [(later, "/assets")])


def write_service_worker(site: pathlib.Path, web: pathlib.Path) -> None:
    cached = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                    if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for name in cached:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (web / "sw.js").read_text()
    worker = worker.replace("__BUILD__", digest.hexdigest()[:16])
    worker = worker.replace("__FILES__", json.dumps(["./"] + cached))
    (site / "sw.js").write_text(worker)


def main() -> None:
    # Tables the subsetter drops (a font editor's own) are not worth a line each.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--build", type=pathlib.Path, required=True)
    parser.add_argument("--site", type=pathlib.Path, required=True)
    args = parser.parse_args()
    source, build, site = args.source.resolve(), args.build.resolve(), args.site.resolve()
    web = source / "web"

    if site.exists():
        shutil.rmtree(site)
    (site / "icons").mkdir(parents=True)
    fonts = build / "fonts"
    subset_fonts(text_characters(source), fonts, build / "font-cache")
    pack(build, source, fonts, site)
    for name in ["tarvo.js", "tarvo.wasm"]:
        shutil.copyfile(build / "web" / name, site / name)
    for name in PAGE_FILES:
        if name != "sw.js":
            shutil.copyfile(web / name, site / name)
    for size in ICON_SIZES:
        shutil.copyfile(source / "assets" / "Icons" / f"tarvo_{size}.png",
                        site / "icons" / f"tarvo_{size}.png")
    write_service_worker(site, web)


if __name__ == "__main__":
    main()
