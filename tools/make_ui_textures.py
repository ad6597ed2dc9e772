#!/usr/bin/env python3
"""Writes the small built-in UI pictures as PNG files (standard library only)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "sprites"))
import raster  # noqa: E402  (the one PNG writer of the content tools)


def png(path, width, height, pixel):
    rgba = bytearray()
    for y in range(height):
        for x in range(width):
            rgba.extend(pixel(x, y))
    raster.write_png(path, width, height, bytes(rgba))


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
