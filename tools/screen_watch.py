#!/usr/bin/env python3
"""Starts a program and times its first pictures on a private X server.

    screen_watch.py SCREEN_FILE PROGRAM [ARGUMENTS...]

SCREEN_FILE is the screen Xvfb keeps in a file (Xvfb -fbdir: an XWD image,
32 bits a pixel). The watcher maps it and reads the pixels it needs itself,
about every half millisecond, so that watching costs next to nothing beside
what it measures. It prints one line of milliseconds from the exec:

    intro INTRO_MS game GAME_MS

INTRO_MS: the centre of the screen, which the intro's window covers, shows
something other than black (the empty screen) or the window's own
background colour. At that moment the watcher presses a key over the centre
(through the X test extension), which ends the intro; GAME_MS: a point of the game screen
outside the intro's window shows something other than those two colours.
The program is left running; its process id goes to standard error. Exit
code 1 when it ends before its game screen shows, 2 on wrong arguments.
"""
import ctypes
import mmap
import os
import struct
import subprocess
import sys
import time

EMPTY = (0x00, 0x00, 0x00)       # the root window (Xvfb -br)
BACKGROUND = (0xFC, 0xA4, 0xA4)  # 0xA4A4FC as the screen stores it: blue, green, red
POLL_SECONDS = 0.0005
GAME_WIDTH, GAME_HEIGHT = 800, 600
# Points of the game screen outside the 400 x 400 intro window, in game
# screen coordinates: the frame at the top left, the panel, the frame below.
GAME_POINTS = ((100, 50), (700, 300), (400, 580))


class Screen:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.map = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        word = lambda at: struct.unpack_from(">I", self.map, at)[0]
        header, self.width, self.height = word(0), word(16), word(20)
        self.row = word(48)
        self.first = header + word(76) * 12  # past the colour map

    def pixel(self, x, y):
        at = self.first + y * self.row + x * 4
        return tuple(self.map[at:at + 3])

    def shows_picture(self, x, y):
        return self.pixel(x, y) not in (EMPTY, BACKGROUND)


def press_key(x, y):
    """The pointer to (x, y) of the root window and a press of the space bar
    there, through the X test extension. (A key rather than a click: SDL
    drops a click that comes right after the window took the focus.)"""
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = x11.XOpenDisplay(None)
    if not display:
        return False
    display = ctypes.c_void_p(display)
    xtst.XTestFakeMotionEvent(display, 0, x, y, 0)
    space = x11.XKeysymToKeycode(display, ctypes.c_ulong(0x20))
    xtst.XTestFakeKeyEvent(display, space, 1, 0)
    xtst.XTestFakeKeyEvent(display, space, 0, 0)
    x11.XFlush(display)
    x11.XCloseDisplay(display)
    return True


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    screen = Screen(argv[1])
    cx, cy = screen.width // 2, screen.height // 2
    left, top = (screen.width - GAME_WIDTH) // 2, (screen.height - GAME_HEIGHT) // 2
    points = [(left + x, top + y) for x, y in GAME_POINTS]
    start = time.monotonic()
    game = subprocess.Popen(argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    print(game.pid, file=sys.stderr, flush=True)
    elapsed = lambda: round((time.monotonic() - start) * 1000)
    intro_ms = None
    while True:
        if game.poll() is not None:
            return 1
        if intro_ms is None and screen.shows_picture(cx, cy):
            intro_ms = elapsed()
            press_key(cx, cy)
        if intro_ms is not None and any(screen.shows_picture(x, y) for x, y in points):
            print(f"intro {intro_ms} game {elapsed()}", flush=True)
            return 0
        time.sleep(POLL_SECONDS)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
