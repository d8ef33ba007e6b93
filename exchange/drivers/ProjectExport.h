// ProjectExport: the IfcProject of an export with its application registry, and its site.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;
class FI2File;

// Finds or creates the IfcProject of the builder's file with its team, application registry,
// owner history and units, exports the site and everything below it, the project's
// containment and the material registry. newFile: the file holds no model read before.
void ExportProject(CXExportBuilder& builder, bool newFile);
// The project's IfcProjectAppRegistry holding the add-on's registered application (appended
// when missing, a new registry when the project has none); sets the builder's application
// number. The project may be null.
IFC_ProjectAppRegistry_Hnd ExportAppRegistry(CXExportBuilder& builder,
                                             const IFC_Project_Hnd& project);
// The 1-based position of the application with both texts; 0 when none.
std::int32_t FindRegisteredApp(const xL<IFC_RegisteredApplication_Hnd>& applications,
                               const char* identifier, const char* fullName);
// Exports the buildings into the model's first IfcSite, or into a new site appended to
// projectObjects, and writes the site's containment.
void PutSite(FI2File& file, CXExportBuilder& builder, const IFC_Project_Hnd& project,
             const IFC_Axis2Placement& projectPlacement, xL<IFC_Obj_Hnd>& projectObjects);
// The host element that the "IFCSite" option chooses, as a faceted B-rep and a "SITE" bounding
// box appended to the list; its type goes to type (-1 when none is chosen) and its converted
// working view (kWorkingViewSize bytes) to view, and the builder remembers its type and index.
// True when the faceted B-rep was written.
bool SiteShapeFromHostElement(CXExportBuilder& builder, std::uint8_t* view, std::int32_t* type,
                              xL<IFC_ShapeRep_Hnd>& representations);
// The shape of a site read before, after the host element made of it (record index): while the
// element's solid is the site's, the site stays as it is; otherwise that solid becomes the
// site's faceted B-rep with its "SITE" bounding box, over the site's frame as a new site's is.
// The site's placement, which its buildings are placed by, stays.
void ExportSiteShape(CXExportBuilder& builder, const IFC_Site_Hnd& site, ElemRecords records,
                     std::int32_t index);
