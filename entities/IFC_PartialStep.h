// The one engine that reads and writes the partial record of every entity in exchange-file form.
#pragma once

#include <cstdint>

class IFC_File;
class xIF;
class IFC_WriteFileBase;
struct IFC_InstanceType;
struct IFC_Param;

// Reads entity `entity`'s explicit attributes, in declaration order, into its freshly constructed
// partial record: one parameter per attribute from `cursor` through the reader of the
// attribute's kind, one attribute index step each. An attribute that an entity of `type`
// redeclares as DERIVE takes "*" (10006 for anything else) and stays unset. When the list ends
// early, 20028 "Missing attribute!" is reported once, the rest stays unset, nothing is linked
// and 0 is answered. An open-ended leaf (or partial entity record) keeps the parameters beyond
// its attributes verbatim. Afterwards the back-references of the entity's forward attributes are
// registered with the file's current instance as referrer, and the dynamic bytes are answered:
// length + 2 per set string, the byte size of every aggregate, select and measure value.
std::uint32_t IFC_ParsePartialStep(std::uint32_t entity, void* record, const IFC_Param*& cursor,
                                   const IFC_InstanceType& type, IFC_File& file);

// Constructs entity `entity`'s partial record at `record` as IFC_ConstructPartial does and reads
// it as IFC_ParsePartialStep does, in one walk over the attributes: each field is constructed
// just before its parameter is read; after a missing attribute the rest are constructed unset.
std::uint32_t IFC_ConstructAndParsePartialStep(std::uint32_t entity, void* record,
                                               const IFC_Param*& cursor,
                                               const IFC_InstanceType& type, IFC_File& file);

// Writes entity `entity`'s explicit attributes from its partial record, each after the
// separator that is due; an attribute that an entity of `type` redeclares as DERIVE is written
// "*"; further parameters kept verbatim follow the last attribute. An entity without attributes
// writes nothing.
void IFC_WritePartialStep(std::uint32_t entity, const void* record, IFC_WriteFileBase& writer,
                          const IFC_InstanceType& type);

// Registers one back-reference per reference held by the forward attributes of `entity`'s
// record that feed an inverse attribute (each list element once per occurrence), with the
// store's current instance as referrer; nothing without a current instance.
void IFC_LinkInverses(std::uint32_t entity, const void* record, xIF& file);

// True when an entity of `type` redeclares attribute `position` of `entity` as DERIVE.
bool IFC_IsRedeclaredDerived(std::uint32_t entity, std::uint32_t position,
                             const IFC_InstanceType& type) noexcept;
