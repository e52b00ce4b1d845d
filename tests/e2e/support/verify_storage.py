#!/usr/bin/env python3
"""Checks private storage after a run: every stored file decodes or parses, no part file is left,
and (with a list of changed pictures and their new size) every changed picture is the new one.

Usage: verify_storage.py STORAGE_DIR [CHANGED_LIST WIDTHxHEIGHT]
Prints one line per fault and exits 1 when there is any."""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

storage = sys.argv[1]
faults = []


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


for folder, _, names in os.walk(storage):
    for name in names:
        path = os.path.join(folder, name)
        relative = os.path.relpath(path, storage)
        if name.endswith(".part"):
            faults.append("part file left: " + relative)
        elif name.endswith(".xml"):
            try:
                ET.parse(path)
            except ET.ParseError as error:
                faults.append("document does not parse: %s: %s" % (relative, error))
        elif name.lower().endswith((".jpg", ".jpeg")):
            code, out = run("djpeg", "-outfile", os.devnull, path)
            if code != 0 or out.strip():
                faults.append("JPEG does not decode cleanly: %s: %s" % (relative, out.strip()))
        elif name.lower().endswith(".png"):
            code, out = run("identify", "-regard-warnings", path)
            if code != 0:
                faults.append("PNG does not decode: %s: %s" % (relative, out.strip()))
        elif name.lower().endswith(".mp3"):
            code, out = run("mpg123", "-q", "-t", path)
            if code != 0:
                faults.append("MP3 does not decode: %s: %s" % (relative, out.strip()))

if len(sys.argv) > 3:
    with open(sys.argv[2]) as f:
        changed = [line.strip() for line in f if line.strip()]
    for relative in changed:
        path = os.path.join(storage, relative)
        if not os.path.isfile(path):
            faults.append("changed picture missing: " + relative)
            continue
        code, out = run("identify", "-format", "%wx%h", path)
        if out.strip() != sys.argv[3]:
            faults.append("changed picture is not the new one: %s is %s" % (relative, out.strip()))

for fault in faults:
    print("FAULT:", fault)
sys.exit(1 if faults else 0)
