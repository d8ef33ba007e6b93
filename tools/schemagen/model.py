"""Builds the schema model from the parsed declarations: entity indices, supertype tree,
schema order, attribute kinds and the record layouts."""

import re
from dataclasses import dataclass, field

from express import SchemaError

# Attribute kinds, spelled as the enumerators of IFC_AttrKind.
REFERENCE, STRING, SELECT, ENUMERATION = "Reference", "String", "Select", "Enumeration"
INTEGER, BOOLEAN, LOGICAL, REAL, NUMBER, AGGREGATE = (
    "Integer", "Boolean", "Logical", "Real", "Number", "Aggregate")

# (size, alignment) of each kind in the 32-bit reference layout, whose record sizes are the
# figures that data sizes and footprints count, and in the 64-bit in-memory layout.
REFERENCE_LAYOUT = {
    REFERENCE: (4, 4), STRING: (4, 4), SELECT: (4, 4), ENUMERATION: (4, 4), INTEGER: (4, 4),
    BOOLEAN: (4, 4), LOGICAL: (4, 4), REAL: (8, 8), NUMBER: (16, 8), AGGREGATE: (8, 4),
}
NATIVE_LAYOUT = {
    REFERENCE: (8, 8), STRING: (8, 8), SELECT: (8, 8), ENUMERATION: (4, 4), INTEGER: (4, 4),
    BOOLEAN: (4, 4), LOGICAL: (4, 4), REAL: (8, 8), NUMBER: (16, 8), AGGREGATE: (16, 8),
}
# Size of the user-defined record of slot 186 (its record or record list, and the is-list flag)
# in the reference layout and in memory.
USER_DEFINED_PARTIAL_SIZE = 8
USER_DEFINED_NATIVE_SIZE, USER_DEFINED_NATIVE_ALIGN = 16, 8

# Element classes named after the element type for the lists that carry their own class name.
NAMED_LIST_CLASSES = {
    "IfcPropertySet": "xP", "IfcPropertyTypeDef": "xPT", "IfcOccurrencePropertySet": "xOP",
    "IfcLengthMeasure": "xLM",
}

_AGGREGATE = re.compile(r"^(LIST|SET|BAG|ARRAY)\s*\[\s*(\w+)\s*:\s*(\w+|\?)\s*\]\s*OF\s+(UNIQUE\s+)?(\w+)$")
_STRING = re.compile(r"^STRING(?:\s*\(\s*(\d+)\s*\))?(\s+FIXED)?$")


@dataclass
class Attribute:
    name: str
    kind: str
    type_name: str             # the declared type name ("IfcLengthMeasure", "STRING(16)", "LIST ...")
    optional: bool
    inferred: bool
    unknown: bool
    type_index: int = -1       # entity index, select number or enumeration number
    element_kind: str = "None"
    aggregate_set: bool = False
    lower: int = 0
    upper: int = -1            # -1 for "?"; string width for strings
    upper_attr: str = ""       # attribute that bounds the aggregate, when the bound is a name
    fixed_width: bool = False
    aggregate_class: str = ""  # the aggregate's class key; equal keys share one class
    redeclared_derived: bool = False
    reference_offset: int = 0
    native_offset: int = 0


@dataclass
class Inverse:
    id: int
    name: str
    owner: int                 # entity index that declares the inverse
    source: int                # entity whose forward attribute feeds the inverse
    for_attribute: str
    aggregate: str             # "", "SET" or "BAG"
    lower: int
    upper: int


@dataclass
class Entity:
    index: int
    name: str                  # EXPRESS name, "IfcWall"
    upper_name: str            # "IFCWALL"
    abstract: bool
    open_ended: bool
    supertype: int = -1
    subtypes: list = field(default_factory=list)   # ONEOF list in stored order
    attributes: list = field(default_factory=list)
    inverses: list = field(default_factory=list)
    redeclares: list = field(default_factory=list)  # (entity index, attribute name)
    reference_size: int = 0
    native_size: int = 0
    native_align: int = 1
    # In-memory offset of the verbatim text of parameters beyond the known attributes, kept for
    # open-ended entities only (-1 otherwise); it has no place in the reference layout.
    extra_offset: int = -1

    @property
    def short_name(self):
        return self.name[3:] if self.name.startswith("Ifc") else self.name


@dataclass
class Model:
    schema_name: str
    entities: list             # by entity index 0..185
    by_name: dict              # EXPRESS name -> Entity
    enumerations: list         # [(name, [items])] in declaration order
    selects: list              # [(name, [members])] in declaration order
    order: list                # schema order of entity indices (without 186)
    inverses: list             # by inverse id
    aggregate_classes: list    # distinct class keys in order of first use

    def chain(self, index):
        """The supertype chain of an entity, root first, the entity last."""
        chain = []
        while index != -1:
            chain.append(index)
            index = self.entities[index].supertype
        return list(reversed(chain))

    def select_index(self, name):
        return [n for n, _ in self.selects].index(name)


def build(raw):
    names = sorted((e.name for e in raw.entities), key=lambda n: n.upper().encode("ascii"))
    raw_by_name = {e.name: e for e in raw.entities}
    if len(raw_by_name) != len(raw.entities):
        raise SchemaError("an entity is declared twice")
    entities = []
    for index, name in enumerate(names):
        r = raw_by_name[name]
        entities.append(Entity(index=index, name=name, upper_name=name.upper(),
                               abstract=r.abstract, open_ended=r.open_ended))
    by_name = {e.name: e for e in entities}
    model = Model(schema_name=raw.name, entities=entities, by_name=by_name,
                  enumerations=list(raw.enumerations.items()), selects=list(raw.selects.items()),
                  order=[], inverses=[], aggregate_classes=[])
    _link_supertypes(model, raw_by_name)
    for e in entities:
        r = raw_by_name[e.name]
        e.attributes = [_resolve_attribute(model, raw, e, a) for a in r.attributes]
    _mark_redeclarations(model, raw_by_name)
    _number_inverses(model, raw_by_name)
    for e in entities:
        _lay_out(e)
    model.order = _schema_order(model)
    return model


def _link_supertypes(model, raw_by_name):
    for e in model.entities:
        r = raw_by_name[e.name]
        if r.subtype_of:
            if r.subtype_of not in model.by_name:
                raise SchemaError(f"{e.name}: unknown supertype {r.subtype_of}")
            e.supertype = model.by_name[r.subtype_of].index
    for e in model.entities:
        r = raw_by_name[e.name]
        actual = [s.index for s in model.entities if s.supertype == e.index]
        if r.supertype_of:
            listed = []
            for n in r.supertype_of:
                if n not in model.by_name:
                    raise SchemaError(f"{e.name}: unknown subtype {n} in its SUPERTYPE OF clause")
                listed.append(model.by_name[n].index)
            if sorted(listed) != sorted(actual):
                raise SchemaError(f"{e.name}: SUPERTYPE OF clause does not match its subtypes")
            e.subtypes = listed
        else:
            # Without a ONEOF clause the subtypes stand in entity-index order.
            e.subtypes = actual


def _base_type(raw, type_text, seen=()):
    """Follows defined types down to the underlying type text."""
    while type_text in raw.defined_types:
        if type_text in seen:
            raise SchemaError(f"defined type {type_text} refers to itself")
        seen = seen + (type_text,)
        type_text = raw.defined_types[type_text][0]
    return type_text


def _element(model, raw, owner, attr_name, element_type):
    if element_type in model.by_name:
        return "Reference", model.by_name[element_type].index
    if element_type in raw.selects:
        return "Select", model.select_index(element_type)
    if element_type == "IfcLengthMeasure":
        return "LengthMeasure", -1
    base = _base_type(raw, element_type)
    for word, kind in (("STRING", "String"), ("REAL", "Real"), ("INTEGER", "Integer")):
        if base == word or (word == "STRING" and _STRING.match(base)):
            return kind, -1
    raise SchemaError(f"{owner.name}.{attr_name}: unsupported aggregate element {element_type}")


def _aggregate_class(form, element_type, whole_type):
    if whole_type == "IfcCompoundPlaneAngleMeasure":
        return "xCP"
    if form == "LIST" and element_type in NAMED_LIST_CLASSES:
        return NAMED_LIST_CLASSES[element_type]
    return ("xL" if form == "LIST" else "IFC_Set") + "<" + element_type + ">"


def _resolve_attribute(model, raw, owner, a):
    comment = a.comment
    attr = Attribute(name=a.name, kind="", type_name=a.type_text, optional=a.optional,
                     inferred=re.search(r"\binferred\b", comment) is not None,
                     unknown=re.search(r"\bUNKNOWN\b", comment) is not None)
    t = a.type_text
    if t in model.by_name:
        attr.kind, attr.type_index = REFERENCE, model.by_name[t].index
        return attr
    if t in raw.selects:
        attr.kind, attr.type_index = SELECT, model.select_index(t)
        return attr
    if t in raw.enumerations:
        attr.kind = ENUMERATION
        attr.type_index = list(raw.enumerations).index(t)
        return attr
    base = _base_type(raw, t)
    m = _AGGREGATE.match(base)
    if m:
        form, lower, upper, _, element_type = m.groups()
        if form not in ("LIST", "SET"):
            raise SchemaError(f"{owner.name}.{a.name}: {form} aggregates are not supported")
        attr.kind = AGGREGATE
        attr.aggregate_set = form == "SET"
        attr.lower = int(lower) if lower.isdigit() else 0
        if upper == "?":
            attr.upper = -1
        elif upper.isdigit():
            attr.upper = int(upper)
        else:
            attr.upper, attr.upper_attr = -1, upper
        attr.element_kind, attr.type_index = _element(model, raw, owner, a.name, element_type)
        attr.aggregate_class = _aggregate_class(form, element_type, t)
        if attr.aggregate_class not in model.aggregate_classes:
            model.aggregate_classes.append(attr.aggregate_class)
        return attr
    m = _STRING.match(base)
    if m:
        attr.kind = STRING
        attr.upper = int(m.group(1)) if m.group(1) else -1
        attr.fixed_width = bool(m.group(2))
        return attr
    simple = {"INTEGER": INTEGER, "BOOLEAN": BOOLEAN, "LOGICAL": LOGICAL, "REAL": REAL,
              "NUMBER": NUMBER}
    if base in simple:
        attr.kind = simple[base]
        return attr
    raise SchemaError(f"{owner.name}.{a.name}: unknown type {t}")


def _mark_redeclarations(model, raw_by_name):
    for e in model.entities:
        for d in raw_by_name[e.name].derives:
            m = re.match(r"SELF\\(\w+)\.(\w+)$", d.name)
            if not m:
                continue
            target_name, attr_name = m.groups()
            target = model.by_name.get(target_name)
            if target is None or target.index not in model.chain(e.index)[:-1]:
                raise SchemaError(f"{e.name}: redeclares {d.name}, which is not a supertype's")
            attrs = [a for a in target.attributes if a.name == attr_name]
            if not attrs:
                raise SchemaError(f"{e.name}: redeclares {d.name}, which {target_name} lacks")
            attrs[0].redeclared_derived = True
            e.redeclares.append((target.index, attr_name))


_INVERSE_TYPE = re.compile(r"^(?:(SET|BAG)\s*\[\s*(\d+)\s*:\s*(\d+|\?)\s*\]\s*OF\s+)?(\w+)$")


def _number_inverses(model, raw_by_name):
    # Inverse ids run over the entities in index order, each entity's inverses in declaration order.
    for e in model.entities:
        for r in raw_by_name[e.name].inverses:
            m = _INVERSE_TYPE.match(r.type_text)
            if not m or m.group(4) not in model.by_name:
                raise SchemaError(f"{e.name}.{r.name}: unreadable inverse type {r.type_text}")
            form, lower, upper, source_name = m.groups()
            inverse = Inverse(id=len(model.inverses), name=r.name, owner=e.index,
                              source=model.by_name[source_name].index,
                              for_attribute=r.for_attribute,
                              aggregate=form or "", lower=int(lower) if lower else 1,
                              upper=(-1 if upper == "?" else int(upper)) if upper else 1)
            source = model.entities[inverse.source]
            if not any(r.for_attribute == a.name for i in model.chain(source.index)
                       for a in model.entities[i].attributes):
                raise SchemaError(f"{e.name}.{r.name}: {source.name} has no attribute "
                                  f"{r.for_attribute}")
            model.inverses.append(inverse)
            e.inverses.append(inverse)


def _align(value, alignment):
    return (value + alignment - 1) // alignment * alignment


def _lay_out(e):
    ref_size, ref_align = 0, 1
    nat_size, nat_align = 0, 1
    for a in e.attributes:
        size, align = REFERENCE_LAYOUT[a.kind]
        a.reference_offset = _align(ref_size, align)
        ref_size, ref_align = a.reference_offset + size, max(ref_align, align)
        size, align = NATIVE_LAYOUT[a.kind]
        a.native_offset = _align(nat_size, align)
        nat_size, nat_align = a.native_offset + size, max(nat_align, align)
    # An empty record takes one byte in the reference layout and none in memory.
    e.reference_size = _align(ref_size, ref_align) if e.attributes else 1
    if e.open_ended:
        size, align = NATIVE_LAYOUT[STRING]
        e.extra_offset = _align(nat_size, align)
        nat_size, nat_align = e.extra_offset + size, max(nat_align, align)
    e.native_size = _align(nat_size, nat_align)
    e.native_align = nat_align


def _schema_order(model):
    order = [e.index for e in model.entities if e.supertype == -1]
    seen = set(order)
    i = 0
    while i < len(order):
        for s in model.entities[order[i]].subtypes:
            if s not in seen:
                seen.add(s)
                order.append(s)
        i += 1
    if len(order) != len(model.entities):
        missing = [model.entities[i].name for i in range(len(model.entities)) if i not in seen]
        raise SchemaError(f"{missing[0]}: not reachable from any root entity")
    return order


def hash_name(text):
    """The entity-name hash: h = ((h mod 0x7FFFFD9) << 5) + byte, in 32-bit arithmetic."""
    h = 0
    for c in text.encode("latin-1"):
        h = (((h % 0x7FFFFD9) << 5) + c) & 0xFFFFFFFF
    return h


def name_buckets(model):
    """Bucket heads of the name index: per bucket the entity indices, highest first."""
    buckets = [[] for _ in range(256)]
    for e in model.entities:
        buckets[hash_name(e.upper_name) & 255].insert(0, e.index)
    return buckets


def type_hash(chain):
    h = 0
    for index in chain:
        h = (((h % 0x7FFFFD9) << 5) + index + 1) & 0xFFFFFFFF
    return h
