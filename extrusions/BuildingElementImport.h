// BuildingElementImport: beams, columns, coverings and the building elements that become
// library-part objects, each made into a host element by the representation its shape offers.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

// The import's translators of IfcBeam, IfcColumn, IfcCovering, IfcBuiltIn, IfcDiscreteElement,
// IfcDistributionElement, IfcElectricalAppliance, IfcEquipment, IfcFixture and IfcFurniture.
// Each gives the instance a UserData of the host type it stands for (a column, else an object)
// and its instance number, whether or not an element is made; then its chooser prepares the
// record and the host element is created with the instance's GlobalId and registered with it.
// A chooser that finds no representation to try makes nothing and says nothing; one whose
// representations were tried and gave no element reports "Not imported: #N ENTITY, no element
// could be made of its shape"; a creation the host refuses is reported with the kind's
// "Creation of ... element failed !" error.
void ImportBeam(const IFC_Beam_Hnd& beam);
void ImportColumn(const IFC_Column_Hnd& column);
void ImportCovering(const IFC_Covering_Hnd& covering);
void ImportBuiltIn(const IFC_BuiltIn_Hnd& builtIn);
void ImportDiscreteElement(const IFC_DiscreteElement_Hnd& element);
void ImportDistributionElement(const IFC_DistributionElement_Hnd& element);
void ImportElectricalAppliance(const IFC_ElectricalAppliance_Hnd& appliance);
void ImportEquipment(const IFC_Equipment_Hnd& equipment);
void ImportFixture(const IFC_Fixture_Hnd& fixture);
void ImportFurniture(const IFC_Furniture_Hnd& furniture);

// The representation choosers: record i prepared from the product's shape representations,
// walked in order, an unset type counting as a bounding box. 0 when the record was prepared,
// -1 when no representation led to an element, else the answer of the failing creation.
//
// Beams and columns take the first representation that decides: a single bounding box is
// extruded (kind 1) with the STANDARD text, a standard one (kind 2) with the STANDARD text, an
// advanced one (kind 3) with the ADVANCED text, an arbitrary one becomes a B-rep part with the
// ARBITRARY text; a bounding box among several is passed over.
std::int16_t CreateBeamElement(const IFC_Product_Hnd& product, ElemRecords records, std::int32_t i);
std::int16_t CreateColumnElement(const IFC_Product_Hnd& product, ElemRecords records,
                                 std::int32_t i);
// Coverings try each representation as beams do until one creation succeeds, then fall back
// to their first bounding box (kind 1, STANDARD text).
std::int16_t CreateCoveringElement(const IFC_Product_Hnd& product, ElemRecords records,
                                   std::int32_t i);
// Built-in elements take only standard, advanced and arbitrary representations, each as a B-rep
// part with the text of its type; a bounding box never makes one.
std::int16_t CreateBuiltInElement(const IFC_Product_Hnd& product, ElemRecords records,
                                  std::int32_t i);
// The library-part kinds try as coverings do, every representation other than a bounding box
// as a B-rep part, all with the kind's one text.
std::int16_t CreateDiscreteElement(const IFC_Product_Hnd& product, ElemRecords records,
                                   std::int32_t i);
std::int16_t CreateDistributionElement(const IFC_Product_Hnd& product, ElemRecords records,
                                       std::int32_t i);
std::int16_t CreateElectricalApplianceElement(const IFC_Product_Hnd& product, ElemRecords records,
                                              std::int32_t i);
std::int16_t CreateEquipmentElement(const IFC_Product_Hnd& product, ElemRecords records,
                                    std::int32_t i);
std::int16_t CreateFixtureElement(const IFC_Product_Hnd& product, ElemRecords records,
                                  std::int32_t i);
std::int16_t CreateFurnitureElement(const IFC_Product_Hnd& product, ElemRecords records,
                                    std::int32_t i);
