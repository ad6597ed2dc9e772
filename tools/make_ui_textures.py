#!/usr/bin/env python3
"""Writes the small built-in UI pictures as PNG files (standard library only)."""
import os
import struct
import sys
import zlib


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    data += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def rounded_panel(width, height, radius, rgb, alpha):
    def pixel(x, y):
        cx = min(max(x, radius), width - 1 - radius)
        cy = min(max(y, radius), height - 1 - radius)
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        cover = max(0.0, min(1.0, radius - d + 0.5)) if (x != cx or y != cy) else 1.0
        return bytes((rgb[0], rgb[1], rgb[2], int(alpha * cover)))
    return pixel


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    # The toast's background: a dark rounded panel, stretched behind the message.
    png(os.path.join(root, "Resources", "OstraVessaTool", "OSTRA_VESSA_TOAST_BACKGROUND.png"),
        64, 32, rounded_panel(64, 32, 12, (24, 24, 28), 200))


if __name__ == "__main__":
    main()
