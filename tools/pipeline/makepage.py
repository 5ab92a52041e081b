"""Builds and runs tintwell-make-page, the app's own page builder: it decides every page's regions."""
import os
import subprocess

REPO_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD_DIR = os.path.join(REPO_DIR, "build", "pipeline")
TARGET = "tintwell-make-page"


def build_command(jobs):
    """Configures a release build of the tree (no tests) and builds the command; returns its path."""
    if not os.path.exists(os.path.join(BUILD_DIR, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", REPO_DIR, "-B", BUILD_DIR, "-DCMAKE_BUILD_TYPE=Release",
                        "-DTINTWELL_TESTS=OFF", "-DTINTWELL_BENCH=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD_DIR, "--target", TARGET, "-j", str(jobs)], check=True,
                   stdout=subprocess.DEVNULL)
    for path in (os.path.join(BUILD_DIR, TARGET), os.path.join(BUILD_DIR, "src", TARGET)):
        if os.path.exists(path):
            return path
    raise RuntimeError("%s was built but is not in %s" % (TARGET, BUILD_DIR))


def make_page(command, name, lines_png, colours_png, ppu, out_dir):
    """Runs the command; returns None on success, else its one-line complaint."""
    args = [command, "--name", name, "--lines", lines_png, "--pixels-per-unit", str(ppu), "--out", out_dir]
    if colours_png:
        args += ["--colors", colours_png]
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    return None if run.returncode == 0 else (run.stderr.strip() or "exit %d" % run.returncode)
