#!/usr/bin/env python3
"""Start-up of the program against a bare Qt Widgets window.

Starts build/src/app/pontarel and a bare Qt Widgets window of the same size
(bench/startup/barewindow.cpp) alternately, each a fresh process, and times
each from its start until its first top-level window is mapped on the X
display (an X client listening on the root window, so nothing in the
programs is changed for the measure). Reports the median of each and their
ratio. Not a test: the figures depend on the machine.

    bench/startup.py [--pairs N] [--no-build]
    bench/startup.py --fresh-clone [--runs N]

With --fresh-clone it measures instead what a new user waits for: the tree
as committed (HEAD) is cloned into a temporary directory and its
scripts/run.sh started with an empty compiler cache, timed from the start of
run.sh until the program's window is mapped. The Debian packages are taken
to be present already.

Runs on $DISPLAY when set, otherwise on a virtual display of its own (Xvfb).
A window manager on that display, when one is wanted, is started by the
caller. The bare window is compiled with the same flags as the RelWithDebInfo
build of the program (-O2 -g).
"""

import argparse
import ctypes
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAM = os.path.join(ROOT, "build", "src", "app", "pontarel")
BARE_SOURCE = os.path.join(ROOT, "bench", "startup", "barewindow.cpp")
BARE = os.path.join(ROOT, "build", "bench-startup", "barewindow")

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class Display:
    """The X display, listening for top-level windows being mapped."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x11.XPending.argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("startup.py: cannot open the X display " + os.environ.get("DISPLAY", ""))
        root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XFlush(self.display)
        self.fd = self.x11.XConnectionNumber(self.display)
        self.event = ctypes.create_string_buffer(256)  # an XEvent is 192 bytes

    def drain(self):
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, self.event)

    def wait_for_map(self, deadline):
        """Seconds on the monotonic clock when a window was mapped, or None."""
        while True:
            while self.x11.XPending(self.display):
                self.x11.XNextEvent(self.display, self.event)
                if ctypes.c_int.from_buffer(self.event).value == MAP_NOTIFY:
                    return time.monotonic()
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.fd], [], [], left)


def time_one(display, command, workdir):
    display.drain()
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=workdir, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    mapped = display.wait_for_map(start + 30)
    process.terminate()
    process.wait()
    if mapped is None:
        sys.exit("startup.py: no window within 30 s from " + command[0])
    return (mapped - start) * 1000


def build(no_build):
    if not no_build:
        subprocess.run([os.path.join(ROOT, "scripts", "build.sh"), "default", "pontarel"],
                       check=True)
    os.makedirs(os.path.dirname(BARE), exist_ok=True)
    if not os.path.exists(BARE) or os.path.getmtime(BARE) < os.path.getmtime(BARE_SOURCE):
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Widgets"], check=True,
                               capture_output=True, text=True).stdout.split()
        subprocess.run(["g++", "-std=c++20", "-O2", "-g", "-fPIC", BARE_SOURCE, "-o", BARE]
                       + flags, check=True)


def fresh_clone(display, runs):
    """Seconds from scripts/run.sh in a fresh clone until the window shows."""
    times = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as scratch:
            clone = os.path.join(scratch, "pontarel")
            subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", ROOT, clone], check=True)
            env = dict(os.environ, HOME=scratch, CCACHE_DIR=os.path.join(scratch, "ccache"))
            env.pop("CCACHE_BASEDIR", None)
            log_path = os.path.join(scratch, "run.log")
            with open(log_path, "wb") as log:
                display.drain()
                start = time.monotonic()
                process = subprocess.Popen([os.path.join(clone, "scripts", "run.sh")], env=env,
                                           stdout=log, stderr=subprocess.STDOUT,
                                           start_new_session=True)
                mapped = None
                while mapped is None and process.poll() is None \
                        and time.monotonic() - start < 900:
                    mapped = display.wait_for_map(time.monotonic() + 1)
                if process.poll() is None:
                    os.killpg(process.pid, 15)
                process.wait()
            if mapped is None:
                with open(log_path, "rb") as log:
                    sys.stderr.write(log.read()[-3000:].decode(errors="replace"))
                sys.exit("startup.py: the fresh clone showed no window")
            times.append(mapped - start)
            print(f"fresh clone  {times[-1]:6.1f} s", flush=True)
    if runs > 1:
        print(f"fresh clone  median {statistics.median(times):.1f} s ({runs} runs)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", type=int, default=15, help="alternating pairs (15)")
    parser.add_argument("--no-build", action="store_true", help="use the programs as built")
    parser.add_argument("--fresh-clone", action="store_true",
                        help="time scripts/run.sh in a fresh clone with an empty compiler cache")
    parser.add_argument("--runs", type=int, default=1, help="fresh-clone runs (1)")
    args = parser.parse_args()

    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            sys.exit("startup.py: no DISPLAY and no xvfb-run (package xvfb)")
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24",
                               sys.executable, os.path.abspath(__file__)] + sys.argv[1:])

    if args.fresh_clone:
        fresh_clone(Display(), args.runs)
        return
    build(args.no_build)
    display = Display()
    program, bare = [], []
    with tempfile.TemporaryDirectory() as workdir:
        # One of each first, not counted: the files come into the cache.
        time_one(display, [PROGRAM], workdir)
        time_one(display, [BARE], workdir)
        for _ in range(args.pairs):
            program.append(time_one(display, [PROGRAM], workdir))
            bare.append(time_one(display, [BARE], workdir))

    p, b = statistics.median(program), statistics.median(bare)
    print(f"pontarel     median {p:7.1f} ms   ({min(program):.1f} .. {max(program):.1f})")
    print(f"bare window  median {b:7.1f} ms   ({min(bare):.1f} .. {max(bare):.1f})")
    print(f"ratio of medians    {p / b:.2f}   ({args.pairs} alternating pairs)")


if __name__ == "__main__":
    main()
