// ExportRelations: the export's owner history, the containment relations it writes and the
// deletion marks it gives to instances whose host elements are gone.
#pragma once

#include <cstdint>

#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;
class IFC_File;

// IfcContainmentTypeEnum values that the export writes.
constexpr std::uint32_t kProjectContainer = 1;
constexpr std::uint32_t kSiteContainer = 2;
constexpr std::uint32_t kBuildingContainer = 3;
constexpr std::uint32_t kBuildingStoreyContainer = 4;

// Creates the export's IfcOwnerHistory (with its audit trail and one transaction, dated now,
// naming the builder's application number) and stores it in the builder.
void CreateOwnerHistory(CXExportBuilder& builder);
// A fresh audit trail dated now with one transaction, for a caller that stamps one instance.
IFC_AuditTrail_Hnd NewAuditTrail(CXExportBuilder& builder);
// Appends the objects to the container's first IfcRelContains, or creates one with the
// relationship type; nothing for an empty list.
void WriteContainment(IFC_File& file, const IFC_OwnerHistory_Hnd& ownerHistory,
                      const IFC_Obj_Hnd& container, const xL<IFC_Obj_Hnd>& objects,
                      std::uint32_t relationshipType);
// The same into the builder's file; the export's owner history is asked for only when a new
// relation is made.
void WriteContainment(CXExportBuilder& builder, const IFC_Obj_Hnd& container,
                      const xL<IFC_Obj_Hnd>& objects, std::uint32_t relationshipType);
// Gives the object a new owner history that records its deletion now; false, nothing changed,
// unless the handle is a live IfcObject.
bool MarkObjectDeleted(CXExportBuilder& builder, const IFC_Obj_Hnd& object);
// MarkObjectDeleted on every live object that the object contains.
void MarkContentsDeleted(CXExportBuilder& builder, const IFC_Obj_Hnd& object);
// An instance that the export replaced by one of another entity: marked deleted as a deleted
// element is (a door or window with the openings it fills), unless it already is; false when
// nothing was marked.
bool MarkReplacedProduct(CXExportBuilder& builder, const IFC_Root_Hnd& replaced);
// The pass over a held model after its export: every registered instance whose host element is
// gone is marked deleted (doors and windows with their openings), a design grid is removed, and
// a site keeps its place and buildings but loses the shape its element was made of.
void MarkDeletedElements(CXExportBuilder& builder);
// Gives the deleted flag to the grid's axes, intersections, levels and the grid itself.
void RemoveDeletedDesignGrid(const IFC_DesignGrid_Hnd& grid);
