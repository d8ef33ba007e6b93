"""Emits the entity index constants, the descriptors, the schema order and the name index."""

import templates
from model import (USER_DEFINED_NATIVE_ALIGN, USER_DEFINED_NATIVE_SIZE,
                   USER_DEFINED_PARTIAL_SIZE, hash_name, name_buckets)

EMITTER = "emit_descriptors"


def _c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def _flags(a):
    names = []
    for condition, flag in ((a.optional, "kAttrOptional"), (a.inferred, "kAttrInferred"),
                            (a.unknown, "kAttrUnknown"),
                            (a.redeclared_derived, "kAttrRedeclaredDerived"),
                            (a.aggregate_set, "kAttrSet"), (a.fixed_width, "kAttrFixedWidth"),
                            (bool(a.upper_attr), "kAttrUpperBoundAttr")):
        if condition:
            names.append(flag)
    return " | ".join(names) if names else "0"


def _attribute_arrays(model):
    out = []
    for e in model.entities:
        if not e.attributes:
            continue
        rows = []
        for a in e.attributes:
            rows.append(
                f"    {{{_c_string(a.name)}, IFC_AttrKind::{a.kind}, "
                f"IFC_ElementKind::{a.element_kind}, {_flags(a)}, {a.type_index}, "
                f"{model.aggregate_classes.index(a.aggregate_class) if a.aggregate_class else -1}, "
                f"{a.native_offset}, {a.reference_offset}, {a.lower}, {a.upper}, "
                f"{_c_string(a.type_name)}}},")
        out.append(f"const IFC_AttributeDesc kAttributes{e.short_name}[] = {{\n"
                   + "\n".join(rows) + "\n};\n")
    return "\n".join(out)


class _ListPool:
    def __init__(self):
        self.rows = []
        self.size = 0

    def add(self, indices, comment):
        if not indices:
            return "nullptr"
        start = self.size
        items = ", ".join(f"&gEntityDescs[{i}]" for i in indices)
        self.rows.append(f"    {items}, nullptr,  // {start}: {comment}")
        self.size += len(indices) + 1
        return f"&kListPool[{start}]"


def _descriptor_rows(model, pool):
    rows = []
    for e in model.entities:
        supertypes = pool.add([e.supertype] if e.supertype != -1 else [],
                              f"supertype of {e.name}")
        subtypes = pool.add(e.subtypes, f"subtypes of {e.name}")
        required = subtypes if e.abstract else "nullptr"
        flags = " | ".join(f for c, f in ((e.abstract, "kEntityAbstract"),
                                          (e.open_ended, "kEntityOpenEnded")) if c) or "0"
        attributes = f"kAttributes{e.short_name}" if e.attributes else "nullptr"
        name = _c_string(e.upper_name)
        rows.append(
            f"    {{{e.reference_size}, {e.index}, 0, {name}, {name}, {supertypes}, {subtypes}, "
            f"nullptr, nullptr, {required}, {e.native_size}, {e.native_align}, {flags}, "
            f"{len(e.attributes)}, {attributes}, {_c_string(e.name)}, "
            f"{e.extra_offset if e.extra_offset >= 0 else 'kNoExtraParameters'}}},")
    rows.append(f"    {{{USER_DEFINED_PARTIAL_SIZE}, 186, 0, \"\", \"\", nullptr, nullptr, nullptr, "
                f"nullptr, nullptr, {USER_DEFINED_NATIVE_SIZE}, {USER_DEFINED_NATIVE_ALIGN}, 0, 0, "
                f"nullptr, \"\", kNoExtraParameters}},  // user-defined entities")
    return rows


def _name_table(model, table):
    buckets = name_buckets(model)
    next_of = {}
    for chain in buckets:
        for a, b in zip(chain, chain[1:]):
            next_of[a] = b
    rows = []
    for e in model.entities:
        nxt = f"&{table}[{next_of[e.index]}]" if e.index in next_of else "nullptr"
        rows.append(f"    {{{nxt}, &gEntityDescs[{e.index}], {_c_string(e.upper_name)}, "
                    f"{hash_name(e.upper_name):#010x}u}},")
    heads = [f"&{table}[{chain[0]}]" if chain else "nullptr" for chain in buckets]
    head_rows = ["    " + ", ".join(heads[i:i + 4]) + "," for i in range(0, 256, 4)]
    return "\n".join(rows), "\n".join(head_rows)


def _constants(model):
    return "\n".join(f"inline constexpr std::uint32_t k{e.name} = {e.index};"
                     for e in model.entities)


def emit(model, source):
    banner = templates.BANNER.format(source=source, emitter=EMITTER)
    header = templates.ENTITIES_HEADER.format(banner=banner, schema=model.schema_name,
                                              constants=_constants(model))
    pool = _ListPool()
    descriptors = _descriptor_rows(model, pool)
    by_name, by_name_heads = _name_table(model, "gByName")
    by_second, by_second_heads = _name_table(model, "gBySecondName")
    order = [f"    &gEntityDescs[{i}]," for i in model.order]
    order += ["    &gEntityDescs[186],", "    nullptr,"]
    source_text = templates.DESCRIPTORS_SOURCE.format(
        banner=banner, attributes=_attribute_arrays(model), list_pool="\n".join(pool.rows),
        descriptors="\n".join(descriptors), order="\n".join(order), by_name=by_name,
        by_second_name=by_second, by_name_heads=by_name_heads,
        by_second_name_heads=by_second_heads)
    return [("IFC151Entities.gen.h", header), ("IFC151Descriptors.gen.cpp", source_text)]
