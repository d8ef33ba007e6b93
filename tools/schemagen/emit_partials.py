"""Emits the typed partial records, the aggregate class table and the leaf chains."""

import templates
from access_tables import handle_class
from model import (AGGREGATE, BOOLEAN, ENUMERATION, INTEGER, LOGICAL, NUMBER, REAL, REFERENCE,
                   SELECT, STRING)

EMITTER = "emit_partials"

SCALAR_TYPES = {
    REFERENCE: "IFC_Hnd", STRING: "IFC_String", ENUMERATION: "std::uint32_t",
    INTEGER: "std::int32_t", BOOLEAN: "std::uint32_t", LOGICAL: "std::uint32_t",
    REAL: "double", NUMBER: "IFC_Number",
}
# Element classes of the value elements; IfcLengthMeasure lists hold REAL elements.
VALUE_ELEMENT_CLASSES = {"String": "IFC_String", "Real": "IFC_Real", "Integer": "IFC_Int",
                         "LengthMeasure": "IFC_Real"}


def select_class(model, select_index):
    name = model.selects[select_index][0]
    return "IFC_" + name[3:]


def element_class(model, a):
    if a.element_kind == "Reference":
        return handle_class(model.entities[a.type_index])
    if a.element_kind == "Select":
        return select_class(model, a.type_index)
    return VALUE_ELEMENT_CLASSES[a.element_kind]


def aggregate_type(model, a):
    if a.aggregate_class == "xCP":
        return "xCP"
    return ("IFC_Set" if a.aggregate_set else "xL") + "<" + element_class(model, a) + ">"


def field_type(model, a):
    if a.kind == AGGREGATE:
        return aggregate_type(model, a)
    if a.kind == SELECT:
        return select_class(model, a.type_index)
    return SCALAR_TYPES[a.kind]


def _partials(model):
    out = []
    for e in model.entities:
        fields = "".join(f"    {field_type(model, a)} {a.name};\n" for a in e.attributes)
        if e.extra_offset >= 0:
            fields += "    IFC_String extraParameters;\n"

        out.append(templates.PARTIAL.format(short=e.short_name, fields=fields))
    return "\n".join(out)


def _class_representatives(model):
    first = {}
    for e in model.entities:
        for a in e.attributes:
            if a.kind == AGGREGATE and a.aggregate_class not in first:
                first[a.aggregate_class] = a
    return [first[key] for key in model.aggregate_classes]


def _asserts(model):
    lines = []
    for e in model.entities:
        if not e.attributes:
            continue
        struct = f"IFC_{e.short_name}_Partial"
        lines.append(f"static_assert(sizeof({struct}) == {e.native_size}, "
                     f"\"{e.name}: record size\");")
        for a in e.attributes:
            lines.append(f"static_assert(offsetof({struct}, {a.name}) == {a.native_offset}, "
                         f"\"{e.name}.{a.name}: field offset\");")
        if e.extra_offset >= 0:
            lines.append(f"static_assert(offsetof({struct}, extraParameters) == "
                         f"{e.extra_offset}, \"{e.name}: further parameters\");")
    return "\n".join(lines) + "\n"


def _chains(model):
    rows = []
    for e in model.entities:
        chain = model.chain(e.index)
        rows.append("    {" + ", ".join(str(x) for x in [len(chain)] + chain) + "},  // "
                    + e.name)
    rows.append("    {1, 186},  // user-defined entities")
    return "\n".join(rows)


def emit(model, source):
    banner = templates.BANNER.format(source=source, emitter=EMITTER)
    # Aggregates of entity instances take the handle classes as their element classes.
    refs = '#include "entities/IFC151Handles.gen.h"\n'
    header = templates.PARTIALS_HEADER.format(banner=banner, element_refs=refs,
                                              partials=_partials(model))
    makers = "\n".join(f"    &MakeUnset<{aggregate_type(model, a)}>,  // {n}"
                       for n, a in enumerate(_class_representatives(model)))
    max_chain = max(len(model.chain(e.index)) for e in model.entities)
    constants = templates.ENTITY_TABLES_HEADER_CONSTANTS.format(
        banner=banner, classes=len(model.aggregate_classes), max_chain=max_chain)
    tables = templates.ENTITY_TABLES_SOURCE.format(banner=banner, makers=makers,
                                                   chains=_chains(model),
                                                   asserts=_asserts(model))
    return [("IFC151Partials.gen.h", header), ("IFC151EntityConstants.gen.h", constants),
            ("IFC151EntityTables.gen.cpp", tables)]
