"""Emits the handle classes with their typed accessors, the creators and the inverse tables."""

import access_tables as tables
import templates
import templates_handles
from emit_partials import aggregate_type, select_class
from express import SchemaError
from model import (AGGREGATE, BOOLEAN, ENUMERATION, INTEGER, LOGICAL, NUMBER, REAL, REFERENCE,
                   SELECT, STRING)

EMITTER = "emit_handles"

# Plain 32-bit and 8-byte values: their C++ type and unset value.
WORD_TYPES = {
    ENUMERATION: ("std::uint32_t", "0u"), INTEGER: ("std::int32_t", "0x7FFFFFFF"),
    BOOLEAN: ("std::uint32_t", "0xFFFFFFFFu"), LOGICAL: ("std::uint32_t", "0xFFFFFFFFu"),
    REAL: ("double", "IFC_Real::kUnset"), NUMBER: ("IFC_Number", "IFC_Number{}"),
}
MEASURE_SELECT = "IfcMeasureValue"


def value_type(model, a):
    if a.kind == REFERENCE:
        return tables.handle_class(model.entities[a.type_index])
    if a.kind == STRING:
        return "IFC_String"
    if a.kind == SELECT:
        return select_class(model, a.type_index)
    if a.kind == AGGREGATE:
        return aggregate_type(model, a)
    return WORD_TYPES[a.kind][0]


def _is_entity_select(model, a):
    return a.kind == SELECT and model.selects[a.type_index][0] != MEASURE_SELECT


def _forward_rows(model):
    """(declaring entity, attribute position, inverse) for every forward attribute of a pair."""
    rows = []
    for inv in model.inverses:
        for x in model.chain(inv.source):
            names = [a.name for a in model.entities[x].attributes]
            if inv.for_attribute in names:
                rows.append((x, names.index(inv.for_attribute), inv))
                break
    rows.sort(key=lambda r: (r[0], r[1], r[2].id))
    return rows


def _moving_rows(model):
    return {(x, i): inv.id for x, i, inv in _forward_rows(model)}


def _accessor_lists(model):
    out = {}
    getters = setters = 0
    for name, (get_text, set_text) in tables.ACCESSORS.items():
        e = model.by_name.get(name)
        if e is None:
            raise SchemaError(f"{name}: has accessors but is not in the schema")
        declared = [a.name for a in e.attributes]
        gets, sets = get_text.split(), set_text.split()
        for attr in gets + sets:
            if attr not in declared:
                raise SchemaError(f"{name}: has an accessor for {attr}, which it does not declare")
        out[e.index] = (gets, sets)
        getters, setters = getters + len(gets), setters + len(sets)
    if (getters, setters, len(out)) != (tables.EXPECTED_GETTERS, tables.EXPECTED_SETTERS,
                                        tables.EXPECTED_ACCESS_ENTITIES):
        raise SchemaError(f"accessor totals {getters}/{setters}/{len(out)} differ from "
                          f"{tables.EXPECTED_GETTERS}/{tables.EXPECTED_SETTERS}/"
                          f"{tables.EXPECTED_ACCESS_ENTITIES}")
    return out


def _member_declarations(model, e, lists, moving):
    gets, sets = lists.get(e.index, ([], []))
    lines = []
    for a in e.attributes:
        t = value_type(model, a)
        if a.name in gets:
            lines.append(f"    {t} Get{a.name[0].upper() + a.name[1:]}() const;\n")
            if a.redeclared_derived:
                lines.append(f"    // The derived {a.name} of an instance of a redeclaring subtype, "
                             f"stored in `out`;\n    // false (out untouched) for other "
                             f"instances.\n    static bool Derive{a.name}(xIF* file, "
                             f"IFC_Instance& instance, {t}& out);\n")
    for a in e.attributes:
        if a.name in sets:
            t = value_type(model, a)
            lines.append(f"    void Set{a.name[0].upper() + a.name[1:]}(const {t}& value) const;\n")
    for inv in e.inverses:
        if inv.id in tables.INVERSE_GETTERS:
            lines.append(f"    {_inverse_type(model, inv)} Get{inv.name}() const;\n")
    lines.extend(tables.EXTRA_MEMBERS.get(e.name, []))
    return "".join(lines)


def _inverse_type(model, inv):
    form = "IFC_Bag" if inv.id in tables.BAG_INVERSE_GETTERS else "IFC_Set"
    return f"{form}<{tables.handle_class(model.entities[inv.source])}>"


def _getter_body(model, e, n, a):
    t = value_type(model, a)
    where = f"*this, k{e.name}, {n}"
    if a.redeclared_derived:
        return f"IFC_GetDerived<{t}>({where}, &Derive{a.name})"
    if a.kind == REFERENCE:
        return f"IFC_GetReference<{t}>({where})"
    if a.kind in (STRING, SELECT, AGGREGATE):
        return f"IFC_GetShared<{t}>({where})"
    return f"IFC_GetWord<{t}>({where}, {WORD_TYPES[a.kind][1]})"


def _setter_body(model, e, n, a, moving):
    t = value_type(model, a)
    where = f"*this, k{e.name}, {n}"
    if (e.index, n) in moving:
        return f"IFC_SetMovingList<{t}>({where}, value)"
    if a.kind == REFERENCE:
        return f"IFC_SetReference({where}, value)"
    if a.kind in (STRING, SELECT, AGGREGATE):
        return f"IFC_SetShared<{t}>({where}, value)"
    return f"IFC_SetWord<{t}>({where}, value)"


def _definitions(model, lists, moving):
    out = []
    moving_used = 0
    for e in model.entities:
        cls = tables.handle_class(e)
        gets, sets = lists.get(e.index, ([], []))
        for n, a in enumerate(e.attributes):
            t = value_type(model, a)
            cap = a.name[0].upper() + a.name[1:]
            if a.name in gets:
                out.append(f"inline {t} {cls}::Get{cap}() const {{\n    return "
                           f"{_getter_body(model, e, n, a)};\n}}\n")
            if a.name in sets:
                moving_used += (e.index, n) in moving
                out.append(f"inline void {cls}::Set{cap}(const {t}& value) const {{\n    "
                           f"{_setter_body(model, e, n, a, moving)};\n}}\n")
        for inv in e.inverses:
            if inv.id in tables.INVERSE_GETTERS:
                t = _inverse_type(model, inv)
                out.append(f"inline {t} {cls}::Get{inv.name}() const {{\n    {t} referrers;\n"
                           f"    IFC_CollectInverse(*this, {inv.id}, referrers);\n"
                           f"    return referrers;\n}}\n")
    if moving_used != tables.EXPECTED_MOVING_SETTERS:
        raise SchemaError(f"{moving_used} list setters move back-references, expected "
                          f"{tables.EXPECTED_MOVING_SETTERS}")
    return "".join(out)


def _classes(model, lists, moving):
    out = []
    for index in model.order:
        e = model.entities[index]
        base = ("IFC_Hnd" if e.supertype == -1
                else tables.handle_class(model.entities[e.supertype]))
        members = _member_declarations(model, e, lists, moving)
        if e.supertype == -1:
            members = templates_handles.ROOT_MEMBERS.format() + members
        out.append(templates_handles.HANDLE_CLASS.format(
            cls=tables.handle_class(e), base=base, index=e.index, upper=e.upper_name,
            members=members))
    return "\n".join(out)


def _creatable(model):
    read_only = set(tables.READ_ONLY_ENTITIES)
    for name in read_only:
        if name not in model.by_name:
            raise SchemaError(f"{name}: listed without creator but not in the schema")
    out = [e for e in model.entities if not e.abstract and e.name not in read_only]
    if len(out) != tables.EXPECTED_CREATORS:
        raise SchemaError(f"{len(out)} creatable entities, expected {tables.EXPECTED_CREATORS}")
    return out


def _creator_parts(model, e):
    """Parameter list and argument list of one creator."""
    chain = model.chain(e.index)
    derived = {r for x in chain for r in model.entities[x].redeclares}
    params, args, seen = [], [], set()
    for x in chain:
        owner = model.entities[x]
        for a in owner.attributes:
            if (x, a.name) in derived:
                args.append("nullptr")
                continue
            name = a.name if a.name not in seen else f"{a.name}Of{owner.short_name}"
            seen.add(name)
            params.append(f"const {value_type(model, a)}& {name}")
            if a.kind == REFERENCE:
                args.append(f"static_cast<const IFC_Hnd*>(&{name})")
            elif _is_entity_select(model, a):
                args.append(f"static_cast<const IFC_Select*>(&{name})")
            elif a.kind == AGGREGATE:
                args.append(f"static_cast<const IFC_AnyAggr*>(&{name})")
            else:
                args.append(f"&{name}")
    return params, args


def _creators(model):
    decls, defs = [], []
    for e in _creatable(model):
        params, args = _creator_parts(model, e)
        result = tables.handle_class(e)
        param_text = "".join(", " + p for p in params)
        decls.append(f"{result} New{e.short_name}(xIF& file{param_text});")
        defs.append(templates_handles.CREATOR.format(
            result=result, short=e.short_name, name=e.name, params=param_text,
            args=", ".join(args) if args else "nullptr"))
    return "\n".join(decls) + "\n", "\n".join(defs)


def _rules(model):
    lines = []
    for inv in model.inverses:
        flags = []
        minimum, maximum = 0, "0x7FFFFFFF"
        if inv.aggregate == "":
            flags.append("kInverseExactlyOne")
        else:
            if inv.lower > 0:
                flags.append("kInverseAtLeast")
                minimum = inv.lower
            if inv.upper != -1:
                flags.append("kInverseAtMost")
                maximum = inv.upper
        source = model.entities[inv.source].name
        lines.append(f"    {{\"{model.entities[inv.owner].name}\", \"{inv.name}\", \"{source}\", "
                     f"\"{inv.for_attribute}\", {minimum}, {maximum}, "
                     f"{' | '.join(flags) if flags else '0'}}},  // {inv.id}")
    return "\n".join(lines)


def emit(model, source):
    banner = templates.BANNER.format(source=source, emitter=EMITTER)
    lists = _accessor_lists(model)
    moving = _moving_rows(model)
    handles = templates_handles.HANDLES_HEADER.format(
        banner=banner, forward="".join(f"class {tables.handle_class(e)};\n"
                                       for e in model.entities),
        classes=_classes(model, lists, moving),
        definitions=_definitions(model, lists, moving))
    declarations, definitions = _creators(model)
    creators = templates_handles.CREATORS_HEADER.format(banner=banner,
                                                        declarations=declarations)
    access = templates_handles.ACCESS_SOURCE.format(banner=banner, creators=definitions,
                                                    rules=_rules(model))
    return [("IFC151Handles.gen.h", handles), ("IFC151Creators.gen.h", creators),
            ("IFC151Access.gen.cpp", access)]
