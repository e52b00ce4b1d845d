#!/usr/bin/env python3
"""Does to an X window what a window manager would, for the real-window checks: asks it to close
(the WM_DELETE_WINDOW client message of a close button) or resizes it. Talks to libX11 directly
(no extra package).

Usage: x11-window.py close <window-id>
       x11-window.py resize <window-id> <width> <height>      (both use $DISPLAY)
"""

import ctypes
import ctypes.util
import sys

CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0


class ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class Event(ctypes.Union):
    # XEvent is as large as 24 longs whatever the kind.
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


def open_x11():
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(Event)]
    x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x11-window: cannot open the display")
    return x11, display


def close(x11, display, window):
    event = Event()
    event.client.type = CLIENT_MESSAGE
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    if not x11.XSendEvent(display, window, 0, NO_EVENT_MASK, ctypes.byref(event)):
        sys.exit("x11-window: the message was not sent")


def main():
    args = sys.argv[1:]
    if not ((len(args) == 2 and args[0] == "close") or (len(args) == 4 and args[0] == "resize")):
        sys.exit(__doc__)
    window = int(args[1], 0)
    x11, display = open_x11()
    if args[0] == "close":
        close(x11, display, window)
    else:
        x11.XResizeWindow(display, window, int(args[2]), int(args[3]))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
