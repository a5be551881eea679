#!/usr/bin/env python3
"""Draws the programs' toolbar images and icons as small pixel images.

Every image is drawn here, pixel by pixel, and written as the .bmp and .ico
files beside this script, which are committed so that the build needs no
Python. Run it after changing a drawing:

    python3 foundation/art/draw_art.py          # rewrites the files
    python3 foundation/art/draw_art.py --check  # fails when a file differs

Toolbar images are 16 by 16 glyphs on the button face colour (C0C0C0) in an
8-bit bitmap: the toolbar maps black, 808080, C0C0C0 and white of its colour
table to the system's button colours, so the glyphs follow the colour scheme.
A strip is a row of glyphs in the order of the program's image indices.
Icons are 32-bit images with an alpha channel and a mask.
"""

import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Glyph colours by letter. "." is the button face, the background.
COLOURS = {
    ".": (0xC0, 0xC0, 0xC0),
    "K": (0x00, 0x00, 0x00),
    "W": (0xFF, 0xFF, 0xFF),
    "g": (0x80, 0x80, 0x80),
    "d": (0x40, 0x40, 0x40),
    "l": (0xE0, 0xE0, 0xE0),
    "Y": (0xFF, 0xE8, 0x80),
    "O": (0xE0, 0xB0, 0x40),
    "o": (0x80, 0x60, 0x00),
    "b": (0x20, 0x50, 0xE0),
    "B": (0x80, 0xB0, 0xFF),
    "n": (0x00, 0x20, 0x80),
    "C": (0xC8, 0xE8, 0xFF),
    "r": (0xE0, 0x20, 0x20),
    "m": (0x80, 0x00, 0x00),
    "G": (0x20, 0xC0, 0x20),
    "e": (0x00, 0x70, 0x00),
    "w": (0xC0, 0x80, 0x40),
    "u": (0x70, 0x40, 0x10),
}

GLYPHS = {}

GLYPHS["new"] = """
................
...KKKKKKKK.....
...KWWWWWWKK....
...KWWWWWWKlK...
...KWWWWWWKllK..
...KWWWWWWKKKKK.
...KWWWWWWWWWWK.
...KWWWWWWWWWWK.
...KWWWWWWWWWWK.
...KWWWWWWWWWWK.
...KWWWWWWWWWWK.
...KWWWWWWWWWWK.
...KWWWWWWWWWWK.
...KWWWWWWWWWWK.
...KKKKKKKKKKKK.
................
"""

GLYPHS["open"] = """
................
................
..........KKK...
.........K...K.K
..............KK
.KKK.........KKK
KOOOKKKKKKK.....
KOYOOOOOOOK.....
KOYOOOOOOOK.....
KOYOOKKKKKKKKKKK
KOYOKYYYYYYYYYK.
KOYKYYYYYYYYYK..
KOKYYYYYYYYYK...
KKYYYYYYYYYK....
KKKKKKKKKKK.....
................
"""

GLYPHS["save"] = """
................
.KKKKKKKKKKKKKK.
.KnKWWWWWWWWKnK.
.KnKWWWWWWWWKnK.
.KnKWggggggWKnK.
.KnKWWWWWWWWKnK.
.KnKWggggggWKnK.
.KnKWWWWWWWWKnK.
.KnnKKKKKKKKnnK.
.KnnnnnnnnnnnnK.
.KnnKKKKKKKKnnK.
.KnnKllKllllKnK.
.KnnKllKllllKnK.
.KnnKllKllllKnK.
..KKKKKKKKKKKKK.
................
"""

GLYPHS["question-answer"] = """
................
..nbbbbn........
.nbbnnbbn.......
.nbn..nbbn......
..n...nbbn......
.....nbbn.......
....nbbn........
....nbbn........
....nbbn......eG
.....nn......eGe
....nbbn....eGe.
....nbbn.GeeGe..
.........eGGe...
..........ee....
................
................
"""

GLYPHS["mail"] = """
................
................
................
.KKKKKKKKKKKKKK.
.KgWWWWWWWWWWgK.
.KWgWWWWWWWWgWK.
.KWWgWWWWWWgWWK.
.KWWWgWWWWgWWWK.
.KWWWlgKKglWWWK.
.KWWlWWWWWWlWWK.
.KWlWWWWWWWWlWK.
.KlWWWWWWWWWWlK.
.KKKKKKKKKKKKKK.
................
................
................
"""

GLYPHS["cut"] = """
................
.....K.....K....
.....K.....K....
.....Kg...gK....
......K...K.....
......Kg.gK.....
.......KgK......
........K.......
.......nKn......
.....nnn.nnn....
....nb..n..bn...
...nb...n...bn..
...nb...n...bn..
...nbb.n.n.bbn..
....nnn...nnn...
................
"""

GLYPHS["copy"] = """
................
KKKKKKK.........
KWWWWWKK........
KWnnnWKWK.......
KWWWWWKKKK......
KWnnnnnnWK......
KWWWWKKKKKKK....
KWnnnKWWWWWKK...
KWWWWKWnnnWKWK..
KWnnnKWWWWWKKKK.
KKKKKKWnnnnnnWK.
.....KWWWWWWWWK.
.....KWnnnnnnWK.
.....KWWWWWWWWK.
.....KKKKKKKKKK.
................
"""

GLYPHS["paste"] = """
................
.....KKKK.......
.KKKKKllKKKKK...
.KwwKllllKwwK...
.KwKKKKKKKKwK...
.KwwwwwwwwwwK...
.KwwwwKKKKKKK...
.KwwwwKWWWWWKK..
.KwwwwKWnnnWKWK.
.KwwwwKWWWWWKKK.
.KwwwwKWnnnnnWK.
.KwwwwKWWWWWWWK.
.KwwwwKWnnnnnWK.
.KKKKKKWWWWWWWK.
......KKKKKKKKK.
................
"""

GLYPHS["print"] = """
................
....KKKKKKKKK...
....KWWWWWWWK...
....KWnnnnnWK...
....KWWWWWWWK...
..KKKKKKKKKKKKK.
.KlllllllllllldK
.KWWWWWWWWWWWWdK
.KllllllllllGldK
.KggggggggggggdK
.KgKKKKKKKKKKgdK
.KKWWWWWWWWWWKKK
...KWnnnnnnWK...
...KWWWWWWWWK...
...KKKKKKKKKK...
................
"""

GLYPHS["find"] = """
................
....KKKKK.......
..KKCCCCCKK.....
..KCWWCCCCK.....
.KCWCCCCCCCK....
.KCWCCCCCCCK....
.KCCCCCCCCCK....
.KCCCCCCCCCK....
..KCCCCCCCK.....
..KKCCCCCKKu....
....KKKKK.uwu...
...........uwu..
............uwu.
.............uwu
..............uu
................
"""

GLYPHS["help"] = """
................
.K..............
.KK.......nnnn..
.KWK.....nb..bn.
.KWWK....nb..bn.
.KWWWK.......bn.
.KWWWWK.....bn..
.KWWWWWK...bn...
.KWWWWWWK..bn...
.KWWWWKKKK......
.KWKWWK....bn...
.KK.KWWK...bn...
.K..KWWK........
.....KWWK.......
.....KKK........
................
"""

# Jinter's toolbar images, in the order of its image indices.
JINTER_TOOLBAR = [
    "new", "open", "save", "question-answer", "mail", "cut", "copy", "paste",
    "print", "find", "help",
]


def glyph_rows(name):
    rows = GLYPHS[name].strip("\n").split("\n")
    if len(rows) != 16 or any(len(row) != 16 for row in rows):
        raise ValueError("glyph %s is not 16 by 16" % name)
    for row in rows:
        for letter in row:
            if letter not in COLOURS:
                raise ValueError("glyph %s uses an unknown colour %r" % (name, letter))
    return rows


def strip_bitmap(names):
    """An 8-bit bottom-up BMP of the glyphs side by side."""
    rows = [""] * 16
    for name in names:
        for index, row in enumerate(glyph_rows(name)):
            rows[index] += row
    letters = sorted(COLOURS, key=lambda letter: (letter != ".", letter))
    index_of = {letter: position for position, letter in enumerate(letters)}
    width, height = len(rows[0]), len(rows)
    stride = (width + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytes(index_of[letter] for letter in row)
        pixels += line + bytes(stride - width)
    palette = bytearray()
    for letter in letters:
        red, green, blue = COLOURS[letter]
        palette += bytes((blue, green, red, 0))
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835,
                       len(letters), len(letters))
    return header + info + bytes(palette) + bytes(pixels)


class Canvas:
    """A square RGBA image that shapes are drawn on, antialiased by
    sampling each pixel on a grid."""

    SAMPLES = 4

    def __init__(self, size):
        self.size = size
        self.pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0 or not (0 <= x < self.size and 0 <= y < self.size):
            return
        red, green, blue = colour
        alpha = coverage
        old_red, old_green, old_blue, old_alpha = self.pixels[y][x]
        old = old_alpha / 255.0
        out = alpha + old * (1 - alpha)
        if out <= 0:
            return
        mix = lambda new, previous: (new * alpha + previous * old * (1 - alpha)) / out
        self.pixels[y][x] = (round(mix(red, old_red)), round(mix(green, old_green)),
                             round(mix(blue, old_blue)), round(out * 255))

    def fill(self, inside, colour):
        """Fills where inside(x, y) holds, x and y in pixel units."""
        samples = self.SAMPLES
        for y in range(self.size):
            for x in range(self.size):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                            hits += 1
                self.blend(x, y, colour, hits / float(samples * samples))

    def rect(self, left, top, right, bottom, colour):
        self.fill(lambda x, y: left <= x < right and top <= y < bottom, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            crossings = False
            for index in range(len(points)):
                x1, y1 = points[index]
                x2, y2 = points[(index + 1) % len(points)]
                if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                    crossings = not crossings
            return crossings
        self.fill(inside, colour)

    def disc(self, cx, cy, radius, colour, shade=None):
        """A disc; with shade, lit from the top left, from colour to shade."""
        if shade is None:
            self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2, colour)
            return
        samples = self.SAMPLES
        for y in range(self.size):
            for x in range(self.size):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        px, py = x + (sx + 0.5) / samples, y + (sy + 0.5) / samples
                        if (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2:
                            hits += 1
                if hits:
                    distance = math.hypot(x + 0.5 - (cx - radius * 0.45), y + 0.5 - (cy - radius * 0.45))
                    t = min(1.0, distance / (radius * 1.7))
                    mixed = tuple(round(a + (b - a) * t) for a, b in zip(colour, shade))
                    self.blend(x, y, mixed, hits / float(samples * samples))

    def ring(self, cx, cy, inner, outer, colour, start=None, end=None):
        """A ring, or the arc of it between the angles (degrees, clockwise
        from the right) start and end."""
        def inside(x, y):
            distance = math.hypot(x - cx, y - cy)
            if not inner <= distance <= outer:
                return False
            if start is None:
                return True
            angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
            return (angle - start) % 360 <= (end - start) % 360
        self.fill(inside, colour)

    def icon_image(self):
        """The image as an icon's 32-bit bottom-up DIB with its AND mask."""
        size = self.size
        xor = bytearray()
        for row in reversed(self.pixels):
            for red, green, blue, alpha in row:
                xor += bytes((blue, green, red, alpha))
        mask_stride = ((size + 31) // 32) * 4
        mask = bytearray()
        for row in reversed(self.pixels):
            bits = bytearray(mask_stride)
            for x, pixel in enumerate(row):
                if pixel[3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        return info + bytes(xor) + bytes(mask)


def icon_file(canvases):
    """An .ico file holding the canvases, largest first."""
    images = [canvas.icon_image() for canvas in canvases]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = bytearray()
    for canvas, image in zip(canvases, images):
        size = canvas.size
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return header + bytes(entries) + b"".join(images)


WHITE = (0xFF, 0xFF, 0xFF)
PAPER_EDGE = (0x70, 0x70, 0x78)
FOLD = (0xD8, 0xD8, 0xE0)
QUESTION_BLUE = (0x20, 0x50, 0xD0)
ANSWER_GREEN = (0x30, 0x90, 0x30)
LINE_GREY = (0xA0, 0xA0, 0xA8)
BADGE_LIGHT = (0x60, 0xA8, 0xFF)
BADGE_DARK = (0x10, 0x38, 0xA8)
BADGE_EDGE = (0x08, 0x20, 0x70)


def page(canvas, left, top, right, bottom, fold, edge):
    """A sheet of paper with its top right corner folded over."""
    outline = [(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)]
    canvas.polygon(outline, PAPER_EDGE)
    inner = [(left + edge, top + edge), (right - fold - edge * 0.4, top + edge), (right - edge, top + fold + edge * 0.4),
             (right - edge, bottom - edge), (left + edge, bottom - edge)]
    canvas.polygon(inner, WHITE)
    canvas.polygon([(right - fold, top), (right - fold, top + fold), (right, top + fold)], PAPER_EDGE)
    canvas.polygon([(right - fold + edge, top + edge * 2.4), (right - fold + edge, top + fold - edge),
                    (right - edge * 2.4, top + fold - edge)], FOLD)


def question_mark(canvas, cx, cy, scale, colour):
    """A question mark centred on (cx, cy), scale being its height / 10."""
    s = scale
    canvas.ring(cx, cy - 2.2 * s, 1.3 * s, 2.7 * s, colour, 180, 90)
    canvas.polygon([(cx + 0.2 * s, cy - 0.2 * s), (cx + 1.6 * s, cy - 1.0 * s), (cx + 1.4 * s, cy + 1.4 * s),
                    (cx - 0.7 * s, cy + 1.4 * s), (cx - 0.7 * s, cy + 0.4 * s)], colour)
    canvas.disc(cx + 0.35 * s, cy + 3.6 * s, 1.05 * s, colour)


def jinter_icon(size):
    """The program icon drawn with shapes, for 32 by 32 and larger."""
    canvas = Canvas(size)
    unit = size / 32.0
    page(canvas, 3 * unit, 1 * unit, 25 * unit, 30 * unit, 7 * unit, max(1.0, unit))
    # Question lines in blue, each followed by its grey answer lines.
    lines = [(7, QUESTION_BLUE, 13), (11, LINE_GREY, 9), (15, QUESTION_BLUE, 12), (19, LINE_GREY, 8)]
    for row, colour, length in lines:
        canvas.rect(7 * unit, row * unit, (7 + length) * unit, (row + 2) * unit, colour)
        if colour == QUESTION_BLUE:
            canvas.rect(7 * unit, row * unit, 9 * unit, (row + 2) * unit, ANSWER_GREEN)
    # The badge: a lit blue disc with a white question mark.
    cx, cy, radius = 22.5 * unit, 22.5 * unit, 9 * unit
    canvas.disc(cx, cy, radius, BADGE_EDGE)
    canvas.disc(cx, cy, radius - max(1.0, unit), BADGE_LIGHT, BADGE_DARK)
    question_mark(canvas, cx - 0.3 * unit, cy - 1.0 * unit, 1.45 * unit, WHITE)
    return canvas


# The 16 by 16 program icon, drawn by hand: the 32 by 32 drawing scaled down
# loses its question mark. "." is transparent.
ICON_COLOURS = {
    "g": PAPER_EDGE,
    "W": WHITE,
    "l": FOLD,
    "b": QUESTION_BLUE,
    "e": ANSWER_GREEN,
    "a": LINE_GREY,
    "n": BADGE_EDGE,
    "B": BADGE_LIGHT,
    "c": (0x30, 0x70, 0xE0),
    "d": BADGE_DARK,
}

JINTER_SMALL_ICON = """
gggggggg........
gWWWWWWgg.......
gWWWWWWglg......
gWebbbWgggg.....
gWWWWWWWWWg.....
gWaaaaaaaWg.....
gWWWWWWWWnnnn...
gWebbbbnnBBBBnn.
gWWWWWWnBWWWWcn.
gWaaaanBWWccWWdn
gWWWWWncccccWWdn
gWebbWnccccWWddn
gWWWWWncccWWdddn
gWaaaWWnddddddn.
gWWWWWWnddWWddn.
gggggggggnnnn...
"""


def drawn_icon(drawing, colours):
    rows = drawing.strip("\n").split("\n")
    canvas = Canvas(len(rows))
    for y, row in enumerate(rows):
        if len(row) != len(rows):
            raise ValueError("icon row %d is %d wide" % (y, len(row)))
        for x, letter in enumerate(row):
            if letter != ".":
                canvas.blend(x, y, colours[letter], 1.0)
    return canvas


def outputs():
    jinter_large, jinter_small = jinter_icon(32), drawn_icon(JINTER_SMALL_ICON, ICON_COLOURS)
    return {
        "JinterToolbar.bmp": strip_bitmap(JINTER_TOOLBAR),
        "Jinter.ico": icon_file([jinter_large, jinter_small]),
        "JinterSmall.ico": icon_file([jinter_small]),
    }


def main(arguments):
    check = arguments == ["--check"]
    if arguments and not check:
        print("usage: draw_art.py [--check]", file=sys.stderr)
        return 2
    differ = []
    for name, content in sorted(outputs().items()):
        path = os.path.join(HERE, name)
        if check:
            with open(path, "rb") as existing:
                if existing.read() != content:
                    differ.append(name)
        else:
            with open(path, "wb") as written:
                written.write(content)
    for name in differ:
        print("%s differs from what draw_art.py draws" % name, file=sys.stderr)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
