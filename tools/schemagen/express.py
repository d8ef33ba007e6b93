"""Reads the EXPRESS schema text into plain declarations: types, enumerations, selects, entities."""

import re
from dataclasses import dataclass, field


class SchemaError(Exception):
    """A problem in the schema text or model; the message names the offending declaration."""


@dataclass
class RawAttribute:
    name: str
    type_text: str          # the type as written after the colon, without OPTIONAL
    optional: bool
    comment: str            # the trailing "--" comment, "" when none
    line: int


@dataclass
class RawInverse:
    name: str
    type_text: str
    for_attribute: str
    line: int


@dataclass
class RawDerive:
    name: str               # plain name, or "SELF\\Entity.Attr" for a redeclaration
    type_text: str
    line: int


@dataclass
class RawEntity:
    name: str
    line: int
    abstract: bool = False
    supertype_of: list = field(default_factory=list)   # ONEOF members in clause order
    has_supertype_clause: bool = False
    subtype_of: str = ""
    attributes: list = field(default_factory=list)
    derives: list = field(default_factory=list)
    inverses: list = field(default_factory=list)
    open_ended: bool = False  # a comment says further attributes are UNKNOWN


@dataclass
class RawSchema:
    name: str = ""
    defined_types: dict = field(default_factory=dict)   # name -> (type text, comment)
    enumerations: dict = field(default_factory=dict)    # name -> [items]
    selects: dict = field(default_factory=dict)         # name -> [members]
    entities: list = field(default_factory=list)


_COMMENT_BLOCK = re.compile(r"\(\*.*?\*\)", re.S)
_ATTRIBUTE = re.compile(r"^\s*(\w+)\s*:\s*(OPTIONAL\s+)?(.+?)\s*;\s*(?:--\s*(.*))?$")
_INVERSE = re.compile(r"^\s*(\w+)\s*:\s*(.+?)\s+FOR\s+(\w+)\s*;")
_DERIVE = re.compile(r"^\s*(SELF\\\w+\.\w+|\w+)\s*:\s*(.+?)\s*:=")
_SUPERTYPE = re.compile(r"SUPERTYPE\s+OF\s*\(\s*ONEOF\s*\(([^)]*)\)\s*\)")
_SUBTYPE = re.compile(r"SUBTYPE\s+OF\s*\(\s*(\w+)\s*\)")
_FURTHER = re.compile(r"UNKNOWN.*further attribute", re.I)


def _blank_block_comments(text):
    # Keeps line numbers: a block comment becomes as many newlines as it spanned.
    return _COMMENT_BLOCK.sub(lambda m: "\n" * m.group(0).count("\n"), text)


def parse(text):
    lines = _blank_block_comments(text).split("\n")
    schema = RawSchema()
    i = 0
    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        if stripped.startswith("SCHEMA "):
            schema.name = stripped[len("SCHEMA "):].rstrip(";").strip()
        elif stripped.startswith("TYPE "):
            i = _parse_type(lines, i, schema)
            continue
        elif stripped.startswith("ENTITY "):
            i = _parse_entity(lines, i, schema)
            continue
        i += 1
    return schema


def _collect_until(lines, i, terminator):
    body = []
    start = i
    while i < len(lines) and not lines[i].strip().startswith(terminator):
        body.append(lines[i])
        i += 1
    if i == len(lines):
        raise SchemaError(f"line {start + 1}: no {terminator} after this declaration")
    return body, i + 1


def _parse_type(lines, i, schema):
    line_no = i + 1
    body, i = _collect_until(lines, i, "END_TYPE")
    text = " ".join(l.split("--")[0] for l in body)
    comment = body[0].split("--", 1)[1].strip() if "--" in body[0] else ""
    m = re.match(r"\s*TYPE\s+(\w+)\s*=\s*(.*?);\s*$", text)
    if not m:
        raise SchemaError(f"line {line_no}: unreadable TYPE declaration")
    name, rhs = m.group(1), m.group(2).strip()
    if rhs.startswith("ENUMERATION OF"):
        items = re.findall(r"\w+", rhs[len("ENUMERATION OF"):])
        schema.enumerations[name] = items
    elif rhs.startswith("SELECT"):
        schema.selects[name] = re.findall(r"\w+", rhs[len("SELECT"):])
    else:
        schema.defined_types[name] = (rhs, comment)
    return i


def _parse_entity(lines, i, schema):
    line_no = i + 1
    body, i = _collect_until(lines, i, "END_ENTITY")
    header = []
    k = 0
    # The header runs up to the first line that ends with ";" (ENTITY ...; or SUBTYPE OF (...);).
    while k < len(body):
        header.append(body[k].split("--")[0])
        if body[k].split("--")[0].rstrip().endswith(";"):
            k += 1
            break
        k += 1
    head = " ".join(header)
    name = re.match(r"\s*ENTITY\s+(\w+)", head).group(1)
    entity = RawEntity(name=name, line=line_no)
    entity.abstract = re.search(r"\bABSTRACT\b", head) is not None
    entity.has_supertype_clause = re.search(r"\bSUPERTYPE\b", head) is not None
    m = _SUPERTYPE.search(head)
    if m:
        entity.supertype_of = re.findall(r"\w+", m.group(1))
    m = _SUBTYPE.search(head)
    if m:
        entity.subtype_of = m.group(1)
    section = "explicit"
    for offset, raw in enumerate(body[k:]):
        number = line_no + k + offset
        code = raw.split("--")[0].strip()
        if code in ("DERIVE", "INVERSE", "UNIQUE", "WHERE"):
            section = code
            continue
        if not code:
            if section == "explicit" and _FURTHER.search(raw):
                entity.open_ended = True
            continue
        if section == "explicit":
            m = _ATTRIBUTE.match(raw)
            if not m:
                raise SchemaError(f"{name}, line {number}: unreadable attribute '{raw.strip()}'")
            entity.attributes.append(RawAttribute(
                name=m.group(1), type_text=m.group(3).strip(), optional=bool(m.group(2)),
                comment=(m.group(4) or "").strip(), line=number))
        elif section == "DERIVE":
            m = _DERIVE.match(raw)
            if m:
                entity.derives.append(RawDerive(m.group(1), m.group(2).strip(), number))
        elif section == "INVERSE":
            m = _INVERSE.match(raw)
            if not m:
                raise SchemaError(f"{name}, line {number}: unreadable inverse '{raw.strip()}'")
            entity.inverses.append(RawInverse(m.group(1), m.group(2).strip(), m.group(3), number))
    schema.entities.append(entity)
    return i
