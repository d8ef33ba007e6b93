"""Encoders of the plain resource types: string lists, texts, module identifiers, raw bytes."""


def to_cp1252(text, where):
    """Encodes a text to code page 1252 exactly; CR LF, tabs and trailing blanks are kept."""
    if not isinstance(text, str):
        raise ValueError(f"{where} must be a text, found {text!r}")
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError as error:
        raise ValueError(f"{where} holds {text[error.start]!r}, which code page 1252 lacks")


def encode_string_list(resource):
    """"strings": texts, 1-based; each is written followed by a zero byte."""
    strings = resource.get("strings")
    if not isinstance(strings, list):
        raise ValueError("\"strings\" must be a list of texts")
    data = bytearray()
    for number, text in enumerate(strings, start=1):
        encoded = to_cp1252(text, f"string {number}")
        if b"\0" in encoded:
            raise ValueError(f"string {number} holds a zero character")
        data += encoded + b"\0"
    return bytes(data)


def encode_text(resource):
    """"text": one text, written without a terminator."""
    return to_cp1252(resource.get("text"), "\"text\"")


def encode_raw(resource):
    """Types without a structured form take only the generic {"bytes_hex": "..."}."""
    raise ValueError("this type is given as \"bytes_hex\"")


def encode_module_id(resource):
    """"developer" and "local": two unsigned 32-bit numbers, little-endian."""
    parts = []
    for field in ("developer", "local"):
        value = resource.get(field)
        if not isinstance(value, int) or not 0 <= value <= 0xFFFFFFFF:
            raise ValueError(f"\"{field}\" must be an unsigned 32-bit number")
        parts.append(value.to_bytes(4, "little"))
    return b"".join(parts)


def register(encoders):
    encoders["STRS"] = encode_string_list
    encoders["STRF"] = encode_string_list
    encoders["TEXT"] = encode_text
    encoders["MDID"] = encode_module_id
    encoders["FILE"] = encode_raw
    encoders["VXDG"] = encode_raw
    encoders["VXDH"] = encode_raw
    encoders["VXPH"] = encode_raw
