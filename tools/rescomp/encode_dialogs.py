"""Encoders of the dialog resources: VXDG dialogs and tab pages, VXDH and VXPH companions.

A VXDG source gives the dialog's "kind" (4 modal, 1 tab page, 16 modeless), "left", "top",
"width", "height", "title" and "items", a list in item order (item n is the n-th entry). Every
item has "kind" (one of ITEM_KINDS), "left", "top", "width" and "height", an optional "flags"
(default by kind) and the fields of its kind:
  button, checkbox: "text"            radio: "group", "text"
  list: "row_height"                  popup: "entries" (texts)
  tabs: "pages" ([{"id", "title"}])   progress: "values" (three numbers)
  edit: "font", and "max_length" when single-line (flags without 0x2000 and 0x4000)
  static: "alignment", "font", "text" separator: nothing
All integers are written little-endian, texts in code page 1252 with a terminating zero.
"""

ITEM_KINDS = {
    "button": 1,
    "checkbox": 2,
    "radio": 3,
    "list": 4,
    "popup": 5,
    "tabs": 6,
    "progress": 8,
    "edit": 12,
    "static": 13,
    "separator": 15,
}

DEFAULT_FLAGS = {"button": 0x0001, "checkbox": 0x0001, "radio": 0x0001, "list": 0x0005}

DIALOG_KINDS = (1, 4, 16)


def u16(value, where):
    if not isinstance(value, int) or not -0x8000 <= value <= 0xFFFF:
        raise ValueError(f"{where} must be a 16-bit number, found {value!r}")
    return (value & 0xFFFF).to_bytes(2, "little")


def text(value, where):
    if not isinstance(value, str):
        raise ValueError(f"{where} must be a text, found {value!r}")
    try:
        encoded = value.encode("cp1252")
    except UnicodeEncodeError as error:
        raise ValueError(f"{where} holds {value[error.start]!r}, which code page 1252 lacks")
    if b"\0" in encoded:
        raise ValueError(f"{where} holds a zero character")
    return encoded + b"\0"


def field(source, name, where):
    if name not in source:
        raise ValueError(f"{where} lacks \"{name}\"")
    return source[name]


def encode_item_data(kind, item, where):
    def get(name):
        return field(item, name, where)

    if kind in ("button", "checkbox"):
        return u16(0, where) + text(get("text"), f"{where} text")
    if kind == "radio":
        return u16(get("group"), f"{where} group") + u16(0, where) + text(get("text"), where)
    if kind == "list":
        return u16(0, where) + u16(get("row_height"), f"{where} row_height")
    if kind == "popup":
        entries = get("entries")
        if not isinstance(entries, list):
            raise ValueError(f"{where} \"entries\" must be a list of texts")
        data = u16(16, where) + u16(3, where) + u16(len(entries), where)
        for number, entry in enumerate(entries, start=1):
            data += u16(0xFFFF, where) + text(entry, f"{where} entry {number}")
        return data
    if kind == "tabs":
        pages = get("pages")
        if not isinstance(pages, list):
            raise ValueError(f"{where} \"pages\" must be a list")
        data = u16(len(pages), where)
        for number, page in enumerate(pages, start=1):
            page_where = f"{where} page {number}"
            data += u16(field(page, "id", page_where), page_where) + u16(0xFFFF, page_where)
            data += text(field(page, "title", page_where), page_where)
        return data
    if kind == "progress":
        values = get("values")
        if not isinstance(values, list) or len(values) != 3:
            raise ValueError(f"{where} \"values\" must be three numbers")
        return b"".join(u16(value, f"{where} values") for value in values)
    if kind == "edit":
        data = u16(get("font"), f"{where} font")
        if item.get("flags", 0) & 0x6000 == 0:
            data += u16(get("max_length"), f"{where} max_length")
        return data
    if kind == "static":
        return (u16(get("alignment"), f"{where} alignment") + u16(get("font"), f"{where} font")
                + text(get("text"), f"{where} text"))
    return b""


def encode_dialog(resource):
    kind = field(resource, "kind", "the dialog")
    if kind not in DIALOG_KINDS:
        raise ValueError(f"\"kind\" must be one of {DIALOG_KINDS}, found {kind!r}")
    data = u16(kind, "\"kind\"") + u16(0, "the dialog")
    for name in ("left", "top", "width", "height"):
        data += u16(field(resource, name, "the dialog"), f"\"{name}\"")
    data += text(field(resource, "title", "the dialog"), "\"title\"")
    items = field(resource, "items", "the dialog")
    if not isinstance(items, list):
        raise ValueError("\"items\" must be a list")
    data += u16(len(items), "the item count")
    for number, item in enumerate(items, start=1):
        where = f"item {number}"
        if not isinstance(item, dict):
            raise ValueError(f"{where} must be an object")
        item_kind = field(item, "kind", where)
        if item_kind not in ITEM_KINDS:
            raise ValueError(f"{where} has unknown kind {item_kind!r}")
        flags = item.get("flags", DEFAULT_FLAGS.get(item_kind, 0))
        data += u16(number, where) + u16(ITEM_KINDS[item_kind], where) + u16(flags, f"{where} flags")
        for name in ("left", "top", "width", "height"):
            data += u16(field(item, name, where), f"{where} {name}")
        data += encode_item_data(item_kind, item, where)
    return data


def encode_companion(resource):
    """The companion of a dialog: a 16-bit 2 followed by four zero bytes."""
    return (2).to_bytes(2, "little") + bytes(4)


def register(encoders):
    encoders["VXDG"] = encode_dialog
    encoders["VXDH"] = encode_companion
    encoders["VXPH"] = encode_companion
