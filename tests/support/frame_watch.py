#!/usr/bin/env python3
"""Reads a rectangle of the X screen back again and again, as fast as the server answers, and
prints one line a frame: the time since the start in milliseconds and the share of its pixels that
are black (every channel at most 8), from a sample of one pixel in SAMPLE_STEP. Stops when the file
named by its last argument exists. Talks to libX11 directly (no extra package).

Usage: frame_watch.py <x> <y> <width> <height> <stop-file>   (uses $DISPLAY)
"""

import ctypes
import ctypes.util
import os
import sys
import time

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
SAMPLE_STEP = 31  # prime to the width, so the sample does not fall into columns
DARKEST = 8


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    x, y, width, height = (int(v) for v in sys.argv[1:5])
    stop = sys.argv[5]
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("frame_watch: cannot open the display")
    root = x11.XDefaultRootWindow(display)
    start = time.monotonic()
    while not os.path.exists(stop):
        image = x11.XGetImage(display, root, x, y, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            sys.exit("frame_watch: the server gave no image")
        picture = image.contents
        if picture.bits_per_pixel != 32:
            sys.exit("frame_watch: %d bits a pixel, 32 expected" % picture.bits_per_pixel)
        size = picture.bytes_per_line * picture.height
        pixels = memoryview(ctypes.string_at(picture.data, size)).cast("I")
        sample = pixels[::SAMPLE_STEP]
        black = sum(1 for p in sample
                    if (p & 0xFF) <= DARKEST and (p >> 8 & 0xFF) <= DARKEST and (p >> 16 & 0xFF) <= DARKEST)
        x11.XFree(picture.data)
        x11.XFree(ctypes.cast(image, ctypes.c_void_p))
        print("%d %.4f" % ((time.monotonic() - start) * 1000, black / len(sample)), flush=True)


if __name__ == "__main__":
    main()
