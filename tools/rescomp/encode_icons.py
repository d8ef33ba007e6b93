"""Encoder of icon groups ("ICNG"): small images drawn as text, kept in the icon file layout.

A source gives a palette, one character per colour as "AARRGGBB" in hexadecimal (alpha 00 is
transparent), and one or more square images, each a list of rows of palette characters:

    {"type": "ICNG", "id": 32500,
     "palette": {".": "00000000", "#": "FF404040"},
     "images": [{"rows": ["..##", ".##.", "##..", "#..."]}]}

The group is written as an icon file is laid out, all numbers little-endian: a directory
(u16 0, u16 1, u16 image count), one 16-byte entry per image (u8 width, u8 height, 0 for 256;
u8 0 colours; u8 0; u16 1 plane; u16 32 bits per pixel; u32 image size; u32 image offset from
the start of the group), then each image as a 32-bit device-independent bitmap: a 40-byte header
whose height counts the colour rows and the mask rows, the pixels as B, G, R, A from the bottom
row up, and a 1-bit mask (set where a pixel is transparent), each mask row padded to 4 bytes.
"""

HEADER_SIZE = 40
DIRECTORY_SIZE = 6
ENTRY_SIZE = 16
MAX_SIDE = 256


def u16(value):
    return value.to_bytes(2, "little")


def u32(value):
    return value.to_bytes(4, "little")


def read_palette(resource):
    palette = resource.get("palette")
    if not isinstance(palette, dict) or not palette:
        raise ValueError("\"palette\" must map characters to \"AARRGGBB\" colours")
    colours = {}
    for key, text in palette.items():
        if len(key) != 1:
            raise ValueError(f"palette key {key!r} must be one character")
        if not isinstance(text, str) or len(text) != 8:
            raise ValueError(f"palette colour of {key!r} must be \"AARRGGBB\", found {text!r}")
        try:
            colours[key] = int(text, 16)
        except ValueError as error:
            raise ValueError(f"palette colour of {key!r} is not hexadecimal") from error
    return colours


def read_rows(image, number, colours):
    """The image's pixels as AARRGGBB numbers, top row first."""
    rows = image.get("rows") if isinstance(image, dict) else None
    if not isinstance(rows, list) or not rows:
        raise ValueError(f"image {number}: \"rows\" must be a list of texts")
    side = len(rows)
    if side > MAX_SIDE:
        raise ValueError(f"image {number}: {side} rows, at most {MAX_SIDE}")
    pixels = []
    for y, row in enumerate(rows, start=1):
        if not isinstance(row, str) or len(row) != side:
            found = len(row) if isinstance(row, str) else row
            raise ValueError(f"image {number}, row {y}: expected {side} pixels, found {found}")
        for x, key in enumerate(row, start=1):
            if key not in colours:
                raise ValueError(f"image {number}, row {y}, pixel {x}: {key!r} is not in the palette")
            pixels.append(colours[key])
    return side, pixels


def encode_bitmap(side, pixels):
    mask_row = (side + 31) // 32 * 4
    data = bytearray()
    data += u32(HEADER_SIZE) + u32(side) + u32(2 * side) + u16(1) + u16(32) + u32(0)
    data += u32(side * side * 4 + side * mask_row) + u32(0) * 4
    for y in reversed(range(side)):
        for colour in pixels[y * side:(y + 1) * side]:
            alpha, red, green, blue = colour >> 24, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF
            data += bytes((blue, green, red, alpha))
    for y in reversed(range(side)):
        bits = bytearray(mask_row)
        for x in range(side):
            if pixels[y * side + x] >> 24 == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        data += bits
    return bytes(data)


def encode_icon_group(resource):
    colours = read_palette(resource)
    images = resource.get("images")
    if not isinstance(images, list) or not images:
        raise ValueError("\"images\" must be a list of one or more images")
    bitmaps = []
    for number, image in enumerate(images, start=1):
        side, pixels = read_rows(image, number, colours)
        bitmaps.append((side, encode_bitmap(side, pixels)))
    data = bytearray(u16(0) + u16(1) + u16(len(bitmaps)))
    offset = DIRECTORY_SIZE + ENTRY_SIZE * len(bitmaps)
    for side, bitmap in bitmaps:
        extent = side % MAX_SIDE
        data += bytes((extent, extent, 0, 0)) + u16(1) + u16(32) + u32(len(bitmap)) + u32(offset)
        offset += len(bitmap)
    for _, bitmap in bitmaps:
        data += bitmap
    return bytes(data)


def register(encoders):
    encoders["ICNG"] = encode_icon_group
