"""Emits the tables of the STEP reader and writer of partial records: enumeration names by
number, DERIVE redeclarations and the forward attributes of the inverse pairs."""

import step_templates
import templates
from express import SchemaError

EMITTER = "emit_step"


def _enum_rows(model):
    return "\n".join(f"    &k{name[3:]}Names,  // {n}"
                     for n, (name, _items) in enumerate(model.enumerations))


def _attribute_position(entity, name):
    for position, a in enumerate(entity.attributes):
        if a.name == name:
            return position
    raise SchemaError(f"{entity.name}: no explicit attribute {name}")


def _redeclaration_rows(model):
    rows = []
    for e in model.entities:
        for target, name in e.redeclares:
            position = _attribute_position(model.entities[target], name)
            rows.append((target, position, e.index))
    rows.sort()
    return [f"    {{{t}, {p}, {r}}}," for t, p, r in rows]


def _declaring_entity(model, source, name):
    for index in model.chain(source):
        if any(a.name == name for a in model.entities[index].attributes):
            return model.entities[index]
    raise SchemaError(f"{model.entities[source].name}: no attribute {name}")


def _pair_rows(model):
    rows = []
    for inverse in model.inverses:
        declaring = _declaring_entity(model, inverse.source, inverse.for_attribute)
        position = _attribute_position(declaring, inverse.for_attribute)
        rows.append((declaring.index, position, inverse.id, inverse.owner, inverse.source))
    rows.sort()
    return rows


def _pair_start(model, pairs):
    # One entry per entity index 0 to 186 and one past the end.
    starts = [sum(1 for row in pairs if row[0] < index) for index in range(len(model.entities) + 2)]
    return _column(starts)


def _column(values):
    return "\n".join(f"    {v},  // {k}" for k, v in enumerate(values))


def emit(model, source):
    banner = templates.BANNER.format(source=source, emitter=EMITTER)
    redeclarations = _redeclaration_rows(model)
    pairs = _pair_rows(model)
    text = step_templates.STEP_TABLES_SOURCE.format(
        banner=banner, enums=_enum_rows(model), enum_count=len(model.enumerations),
        redeclarations="\n".join(redeclarations), redeclaration_count=len(redeclarations),
        pairs="\n".join(f"    {{{d}, {p}, {k}, {o}, {s}}}," for d, p, k, o, s in pairs),
        pair_count=len(pairs), pair_start=_pair_start(model, pairs),
        targets=_column(i.owner for i in model.inverses),
        sources=_column(i.source for i in model.inverses), row_count=len(model.inverses))
    return [("IFC151StepTables.gen.cpp", text)]
