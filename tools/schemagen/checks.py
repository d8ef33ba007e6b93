"""Checks the schema model against the totals and tables the toolkit is built for; any
difference stops the build with a message that names the offending entity."""

from express import SchemaError
from model import AGGREGATE, hash_name, name_buckets, type_hash

ENTITY_COUNT = 186
ROOTS = [1, 2, 10, 15, 34, 47, 50, 57, 58, 60, 80, 96, 98, 99, 105, 119, 120, 121, 122, 124,
         132, 153, 157, 159, 173, 174, 175, 176, 179]
ABSTRACT = [10, 21, 25, 39, 41, 45, 54, 64, 67, 68, 80, 90, 97, 100, 108, 109, 111, 115, 116,
            122, 129, 136, 157, 164, 169, 170, 171, 175]
WITHOUT_ATTRIBUTES = [0, 21, 35, 41, 45, 54, 64, 67, 74, 75, 80, 97, 109, 110, 111, 122, 160,
                      164, 169, 170, 175]
INVERSE_COUNT = 53
REDECLARATIONS = 9
BUCKETS_USED = 74
LONGEST_CHAIN = 9
AGGREGATE_ATTRIBUTES = 69
AGGREGATE_CLASSES = 50
# One aggregate attribute, of a class of its own, belongs to the unknown attributes of
# IfcSpaceProgram or IfcSpaceProgramGroup that the schema source leaves out.
UNKNOWN_AGGREGATES = 1
ORDER_START = [1, 2, 10, 15, 34, 47, 50, 57, 58, 60, 80, 96, 98, 99, 105, 119, 120, 121, 122,
               124, 132, 153, 157, 159, 173, 174, 175, 176, 179, 127, 31, 177, 3, 20, 22, 111,
               54, 61, 114, 108, 170, 38, 85, 164, 180]
ORDER_END = [65, 66, 70, 77, 78, 79, 156, 181, 182]
# Members (entity indices) of the entity selects and the entity kind of the trimming select.
SELECT_MEMBERS = {
    "IfcActorSelect": [104, 106, 107], "IfcAxis2Placement": [17, 18],
    "IfcBooleanOperand": [164, 85, 20], "IfcCsgSelect": [20],
    "IfcDateTimeSelect": [28, 89, 56], "IfcMaterialSelect": [91, 94, 92],
    "IfcObjectWithPlacementSelect": [116, 97, 118], "IfcReferenceCurveSelect": [128, 81],
    "IfcReferencePointSelect": [82, 130], "IfcUnit": [57, 98], "IfcVectorOrDirection": [180, 61],
    "IfcTrimmingSelect": [29],
}
MEASURE_VALUE_MEMBERS = 27
# Known hashes of the name index and of instance types.
NAME_HASHES = {"IFCCSGSOLID": 0x0ED21204, "IFCFACEBOUND": 0xBD7FD404}
TYPE_HASHES = {181: 0x428B98D6, 0: 86760641, 29: 0x1521E}
# Reference data sizes of instance types (8 for the header plus the partial sizes).
DATA_SIZES = {181: 85, 29: 18}
# The inverse rows by id: (owning entity, inverse attribute, entity of the forward attribute).
INVERSE_ROWS = [
    (2, "OfPerson", 106),
    (2, "OfOrganization", 104),
    (6, "PartOfSolid", 7),
    (11, "PartOfSolid", 12),
    (15, "ToOwnerHistory", 105),
    (24, "ServicedBySystems", 150),
    (25, "ProvidesBoundaries", 148),
    (25, "HasOpenings", 152),
    (25, "FillsVoids", 142),
    (38, "UsingCurves", 37),
    (49, "PartOfCostSchedule", 51),
    (49, "CostsProducts", 140),
    (52, "Covers", 141),
    (59, "HasGridLevels", 83),
    (67, "ConnectedTo", 137),
    (67, "ConnectedFrom", 137),
    (67, "IsAssemblyThrough", 134),
    (67, "PartOfAssembly", 134),
    (81, "AlignedGridIntersections", 82),
    (83, "HasGridAxes", 81),
    (84, "GroupedBy", 143),
    (91, "RegisteredBy", 120),
    (100, "PartOfGroups", 143),
    (100, "Nests", 144),
    (100, "IsNestedBy", 144),
    (100, "Contains", 139),
    (100, "IsContainedBy", 139),
    (103, "VoidsElements", 152),
    (103, "HasFillings", 142),
    (115, "IsSuccessorFrom", 149),
    (115, "IsPredecessorTo", 149),
    (115, "ProcessesProducts", 147),
    (115, "UsesResources", 151),
    (116, "ProcessedInProcesses", 147),
    (117, "HasShapeAspects", 158),
    (122, "PartOfPropertySet", 123),
    (124, "ReferencedBySpecificType", 124),
    (124, "OccurrenceSets", 102),
    (132, "RegisteredBy", 119),
    (153, "RepresentationsInContext", 159),
    (154, "UsedInProcesses", 151),
    (159, "OfProductShape", 117),
    (159, "OfShapeAspect", 158),
    (160, "TypeDefined", 124),
    (165, "IsAssemblyThrough", 135),
    (165, "PartOfAssembly", 135),
    (166, "Bounds", 165),
    (166, "ProvidedBy", 148),
    (167, "HasAdjacencyReqsTo", 133),
    (167, "HasAdjacencyReqFrom", 133),
    (172, "ServicesBuildings", 150),
    (174, "OfTable", 173),
    (176, "ToAuditTrail", 15),
]
# Named entities of the index list.
INDEX_NAMES = {0: "IFC2DCOMPOSITECURVE", 1: "IFCACTORROLE", 181: "IFCWALL", 185: "IFCZONE"}


def _expect(condition, subject, message):
    if not condition:
        raise SchemaError(f"{subject}: {message}")


def _same_set(model, actual, expected, what):
    extra = sorted(set(actual) - set(expected))
    missing = sorted(set(expected) - set(actual))
    if extra:
        raise SchemaError(f"{model.entities[extra[0]].name}: is {what}, which is not expected")
    if missing:
        raise SchemaError(f"{model.entities[missing[0]].name}: expected to be {what}, is not")


def check(model):
    _expect(len(model.entities) == ENTITY_COUNT, "schema",
            f"{len(model.entities)} entities, expected {ENTITY_COUNT}")
    for index, name in INDEX_NAMES.items():
        _expect(model.entities[index].upper_name == name, model.entities[index].name,
                f"has index {index}, where {name} is expected")
    _same_set(model, [e.index for e in model.entities if e.supertype == -1], ROOTS, "a root")
    _same_set(model, [e.index for e in model.entities if e.abstract], ABSTRACT, "ABSTRACT")
    _same_set(model, [e.index for e in model.entities if not e.attributes], WITHOUT_ATTRIBUTES,
              "without explicit attributes")
    _expect(len(model.inverses) == INVERSE_COUNT, "schema",
            f"{len(model.inverses)} inverse attributes, expected {INVERSE_COUNT}")
    for inverse, (owner, name, source) in zip(model.inverses, INVERSE_ROWS):
        _expect((inverse.owner, inverse.name, inverse.source) == (owner, name, source),
                model.entities[inverse.owner].name,
                f"inverse {inverse.name} has row {inverse.id}, where {name} is expected")
    redeclarations = sum(len(e.redeclares) for e in model.entities)
    _expect(redeclarations == REDECLARATIONS, "schema",
            f"{redeclarations} DERIVE redeclarations, expected {REDECLARATIONS}")
    aggregates = [a for e in model.entities for a in e.attributes if a.kind == AGGREGATE]
    expected = AGGREGATE_ATTRIBUTES - UNKNOWN_AGGREGATES
    _expect(len(aggregates) == expected, "schema",
            f"{len(aggregates)} aggregate attributes, expected {expected}")
    expected = AGGREGATE_CLASSES - UNKNOWN_AGGREGATES
    _expect(len(model.aggregate_classes) == expected, "schema",
            f"{len(model.aggregate_classes)} aggregate classes, expected {expected}")
    _expect(model.by_name["IfcSpaceProgram"].open_ended
            and model.by_name["IfcSpaceProgramGroup"].open_ended, "IfcSpaceProgram",
            "and IfcSpaceProgramGroup must be marked as having further attributes")
    _check_order(model)
    _check_name_index(model)
    _check_selects(model)
    _check_types(model)


def _check_order(model):
    order = model.order
    _expect(order[:len(ORDER_START)] == ORDER_START, model.entities[order[0]].name,
            "schema order does not begin as expected")
    _expect(order[-len(ORDER_END):] == ORDER_END, model.entities[order[-1]].name,
            "schema order does not end as expected")
    position = {index: n for n, index in enumerate(order)}
    for e in model.entities:
        if e.supertype != -1:
            _expect(position[e.supertype] < position[e.index], e.name,
                    "stands before its supertype in schema order")


def _check_name_index(model):
    for name, expected in NAME_HASHES.items():
        _expect(hash_name(name) == expected, name, f"hashes to {hash_name(name):#010x}")
    buckets = name_buckets(model)
    used = sum(1 for b in buckets if b)
    longest = max(len(b) for b in buckets)
    _expect(used == BUCKETS_USED, "name index", f"{used} buckets used, expected {BUCKETS_USED}")
    _expect(longest == LONGEST_CHAIN, "name index",
            f"longest chain {longest}, expected {LONGEST_CHAIN}")


def _check_selects(model):
    for name, members in model.selects:
        if name == "IfcMeasureValue":
            _expect(len(members) == MEASURE_VALUE_MEMBERS, name,
                    f"{len(members)} members, expected {MEASURE_VALUE_MEMBERS}")
            continue
        _expect(name in SELECT_MEMBERS, name, "is not a known select type")
        codes = [model.by_name[m].index for m in members if m in model.by_name]
        _expect(codes == SELECT_MEMBERS[name], name,
                f"member codes {codes}, expected {SELECT_MEMBERS[name]}")


def _check_types(model):
    for leaf, expected in TYPE_HASHES.items():
        chain = model.chain(leaf)
        _expect(type_hash(chain) == expected, model.entities[leaf].name,
                f"type hash {type_hash(chain):#x}, expected {expected:#x}")
    for leaf, expected in DATA_SIZES.items():
        size = 8 + sum(model.entities[i].reference_size for i in model.chain(leaf))
        _expect(size == expected, model.entities[leaf].name,
                f"type data size {size}, expected {expected}")
    largest = max(model.entities, key=lambda e: e.reference_size)
    _expect(largest.name == "IfcWorkSchedule", largest.name,
            "has the largest record, where IfcWorkSchedule is expected")
