#!/usr/bin/python3
"""Writes PNG files again with the best deflate Pillow has: the same pixels in fewer
bytes (the icons are downloaded with the page).

    shrink_png.py FILE...
"""

import sys

from PIL import Image

for path in sys.argv[1:]:
    with Image.open(path) as image:
        image.load()
    image.save(path, optimize=True)
