// ProjectImport: the import of the one project: identity, units, team and what it contains.
#include "exchange/drivers/ProjectImport.h"
#include "exchange/import/SpatialImport.h"

#include "exchange/file/ContainmentWalk.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/identity/UserData.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "exchange/file/UnitExchange.h"

namespace {

constexpr std::uint32_t kProjectContainer = 1;

// Hands one object that the project contains to the walk of its kind (a subtype counts as its
// supertype); groups are skipped.
void ImportProjectObject(CXImportContext& context, const IFC_Obj_Hnd& object) {
    if (object.IsKindOf(IFC_Site_Hnd::kEntityCode)) {
        context.site = IFC_Site_Hnd(object.Instance());
        ProcessIFCSite(context);
    } else if (object.IsKindOf(IFC_Bldg_Hnd::kEntityCode)) {
        context.building = IFC_Bldg_Hnd(object.Instance());
        ImportContainment(context);
    } else if (object.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
        context.storey = IFC_BldgStorey_Hnd(object.Instance());
        ImportStorey(context);
    } else if (!object.IsKindOf(IFC_Group_Hnd::kEntityCode)) {
        DispatchImportObject(object, context);
    }
}

}  // namespace

void ImportProject(CXImportContext& context) {
    const IFC_Project_Hnd project = context.project;
    UpdateProjectIdentity(project);
    AttachUserData(project, kProjectKind, project.GetNumber());
    ImportUnits(project.GetUnitsInContext());
    ImportActors(project.GetProjectTeam());
    if (!project.IsLive()) return;
    // The project's own containers: the relations whose RelatingObject is the project.
    ForEachContainedObject(project, [&context, &project](const IFC_RelContains_Hnd& rel,
                                                         const IFC_Obj_Hnd& object) {
        if (rel.GetRelationshipType() != kProjectContainer ||
            !(rel.GetRelatingObject() == project) || IsDeletedObject(object)) {
            return;
        }
        ImportProjectObject(context, object);
    });
}
