// Entity descriptors of the compiled schema: one per entity index, the schema order and the
// attribute descriptions.
#pragma once

#include <cstdint>

// Number of descriptors: the schema entities 0 to 185 and the user-defined slot 186.
inline constexpr std::uint32_t kEntityCount = 187;
// Entity index of the slot that holds user-defined ("!" keyword) instances.
inline constexpr std::uint32_t kUserDefinedEntity = 186;

// Storage kind of one explicit attribute inside a partial record.
enum class IFC_AttrKind : std::uint8_t {
    Reference,    // one instance pointer, null when unset
    String,       // IFC_String, null when unset
    Select,       // IFC_Select or IFC_MeasureValue cell pointer, null when unset
    Enumeration,  // unsigned 32-bit position from 1, 0 when unset
    Integer,      // signed 32-bit, 0x7FFFFFFF when unset
    Boolean,      // 32-bit code, 0xFFFFFFFF when unset
    Logical,      // 32-bit code, 0xFFFFFFFF when unset
    Real,         // double, bit pattern 0x7FEFFFFFFFFFFFFF when unset
    Number,       // IFC_Number, type word 2 when unset
    Aggregate,    // aggregate object (class identity and body pointer), no body when unset
};

// Element kind of an aggregate attribute.
enum class IFC_ElementKind : std::uint8_t {
    None,       // the attribute is not an aggregate
    Reference,  // instances of the entity in typeIndex
    String,
    Real,
    LengthMeasure,
    Integer,
    Select,  // members of the select in typeIndex
};

// Bits of IFC_AttributeDesc::flags.
enum IFC_AttrFlag : std::uint16_t {
    kAttrOptional = 1,           // OPTIONAL in the schema
    kAttrInferred = 2,           // marked inferred in the schema source: partly unconfirmed
    kAttrUnknown = 4,            // marked UNKNOWN in the schema source: not known
    kAttrRedeclaredDerived = 8,  // some subtype redeclares it as DERIVE
    kAttrSet = 16,               // aggregate is a SET (else a LIST)
    kAttrFixedWidth = 32,        // string width is FIXED
    kAttrUpperBoundAttr = 64,    // aggregate upper bound is the value of another attribute
};

// Bits of IFC_EntityDesc::flags.
enum IFC_EntityFlag : std::uint32_t {
    kEntityAbstract = 1,
    // The schema source says the entity has further attributes that are not known: a record
    // may carry parameters beyond attributeCount, which are kept and written back verbatim.
    kEntityOpenEnded = 2,
};

// IFC_EntityDesc::extraParamsOffset of an entity that keeps no further parameters.
inline constexpr std::uint32_t kNoExtraParameters = 0xFFFFFFFFu;

// Which of the select types a Select attribute holds (values of typeIndex for selects).
enum class IFC_SelectType : std::uint8_t {
    ActorSelect,
    Axis2Placement,
    BooleanOperand,
    CsgSelect,
    DateTimeSelect,
    MaterialSelect,
    MeasureValue,
    ObjectWithPlacementSelect,
    ReferenceCurveSelect,
    ReferencePointSelect,
    TrimmingSelect,
    Unit,
    VectorOrDirection,
};

// One explicit attribute that an entity itself declares, in declaration order.
struct IFC_AttributeDesc {
    const char* name;  // EXPRESS attribute name
    IFC_AttrKind kind;
    IFC_ElementKind elementKind;  // element kind of an aggregate, None otherwise
    std::uint16_t flags;          // IFC_AttrFlag bits
    // Referenced entity index (Reference, or aggregate of references), select type
    // (IFC_SelectType), enumeration type number, or -1.
    std::int16_t typeIndex;
    // Aggregates: the number of the attribute's aggregate class in the entity layer's class
    // table (attributes of one class share it); -1 for other kinds.
    std::int16_t aggregateClass;
    std::uint16_t nativeOffset;     // byte offset of the field in the in-memory record
    std::uint16_t referenceOffset;  // byte offset in the 32-bit reference layout
    std::int32_t lowerBound;  // aggregate bounds; upper -1 for "?"; string width in upperBound
    std::int32_t upperBound;
    const char* typeName;  // EXPRESS type name as declared ("IfcLengthMeasure", "STRING")
};

// The descriptor of one entity. Fields 1 to 10 follow the schema layout; the rest describe the
// in-memory record and the attributes for the generic engines.
struct IFC_EntityDesc {
    // Size of the entity's partial record in the 32-bit reference layout: the figure that data
    // sizes and footprints count (1 for an entity without explicit attributes, 8 for slot 186).
    // It is smaller than the in-memory record on 64-bit hosts: lay data blocks out with
    // nativeSize and nativeAlign, and count partialSize where a byte figure is observable.
    std::uint32_t partialSize;
    std::uint32_t entityIndex;             // 0 to 186, equal to the position in the table
    std::uint32_t scratchMark;             // written only by the instance-type check while it runs
    const char* name;                      // upper case ("IFCWALL"); "" for slot 186
    const char* secondName;                // same text as name
    IFC_EntityDesc* const* supertypes;     // null-terminated, null when none
    IFC_EntityDesc* const* oneofSubtypes;  // null-terminated, null when none
    IFC_EntityDesc* const* otherSubtypes;  // always null in this schema
    const void* supertypeExpression;       // always null in this schema
    IFC_EntityDesc* const* requiredSubtypes;  // abstract entities: the oneofSubtypes list

    std::uint32_t nativeSize;   // size of the in-memory record on this platform (0 when empty)
    std::uint32_t nativeAlign;  // alignment the in-memory record needs
    std::uint32_t flags;        // IFC_EntityFlag bits
    std::uint32_t attributeCount;
    const IFC_AttributeDesc* attributes;  // attributeCount entries in declaration order
    const char* expressName;              // mixed-case EXPRESS name ("IfcWall"); "" for slot 186
    // Open-ended entities (kEntityOpenEnded): offset in the in-memory record of an IFC_String
    // that keeps, verbatim, the parameters a file gives beyond attributeCount (null when none),
    // so that they are written back unchanged; kNoExtraParameters for every other entity.
    std::uint32_t extraParamsOffset;
};

// The schema's tables once installed (see IFC_SchemaTables.h); null before.
// The 187 descriptors indexed by entity index.
IFC_EntityDesc* IFC_EntityDescs();

namespace ifc_schema {
// The installed descriptor table, null before install; written only by IFC_InstallSchemaTables.
// Readers go through IFC_GetEntityDesc, which the hot paths call for every partial record.
extern IFC_EntityDesc* installedEntities;
}  // namespace ifc_schema

// The descriptor of an entity index, or null for an index outside 0 to 186 or before install.
inline IFC_EntityDesc* IFC_GetEntityDesc(std::uint32_t entityIndex) {
    IFC_EntityDesc* descs = ifc_schema::installedEntities;
    if (descs == nullptr || entityIndex >= kEntityCount) return nullptr;
    return &descs[entityIndex];
}
// IFC_EntityOrder: the 187 descriptors in schema order followed by a null entry.
IFC_EntityDesc* const* IFC_EntityOrder();
