// ProjectExport: the IfcProject of an export with its team, application registry and containment.
#include "exchange/drivers/ProjectExport.h"

#include <string_view>

#include "addon/text/CXReportLog.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/drivers/LiveInstances.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/file/FI2File.h"
#include "exchange/file/UnitExchange.h"
#include "exchange/materials/MaterialExport.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "exchange/team/ActorsExport.h"
#include "step/values/IFC_AggrIter.h"

namespace {

constexpr std::int16_t kSecondProjectError = 2;
// Rows of the fixed list 143 that describe the add-on's registered application.
constexpr std::int16_t kProductNameText = 4;
constexpr std::int16_t kBuildLabelText = 5;
// IfcRoleTypeEnum ARCHITECT.
constexpr std::uint32_t kArchitectRole = 5;

// The add-on's IfcRegisteredApplication, developed by an organisation with one address line and
// the architect's role.
IFC_RegisteredApplication_Hnd NewOwnApplication(IFC_File& file, const char* identifier,
                                                const char* fullName) {
    const IFC_Address_Hnd address =
        NewAddress(file, IFC_String(), {IFC_StringOf("Street Address")}, IFC_String(), IFC_String(),
                   IFC_String(), IFC_String(), xL<IFC_String>::Empty(), xL<IFC_String>::Empty(),
                   xL<IFC_String>::Empty(), IFC_String(), IFC_String(), IFC_String());
    const IFC_ActorRole_Hnd role =
        NewActorRole(file, kArchitectRole, IFC_StringOf("Building Designer"));
    const IFC_Organization_Hnd developer =
        NewOrganization(file, IFC_StringOf("Organization"), {address}, {role}, IFC_String());
    return NewRegisteredApplication(file, IFC_StringOf(identifier), IFC_StringOf(fullName),
                                    IFC_ActorSelect(developer));
}

// A list of its own holding the registry's applications; empty for a null or deleted registry.
xL<IFC_RegisteredApplication_Hnd> CopyApplications(const IFC_ProjectAppRegistry_Hnd& registry) {
    xL<IFC_RegisteredApplication_Hnd> copy = xL<IFC_RegisteredApplication_Hnd>::Empty();
    if (!registry.IsLive()) return copy;
    for (IFC_IList<IFC_RegisteredApplication_Hnd> it(registry.GetRegisteredApps()); it.HasCurrent();
         it.Next()) {
        IFC_RegisteredApplication_Hnd application;
        it.Current(application);
        copy.Add(application);
    }
    return copy;
}

IFC_Project_Hnd NewExportProject(CXExportBuilder& builder, const IFC_ProjectTeamRegistry_Hnd& team,
                                 const IFC_ProjectAppRegistry_Hnd& applications,
                                 const IFC_Axis2Placement& placement) {
    FI2File& file = *builder.GetFile();
    // The owner history comes before the units, as a new file has always listed them.
    const IFC_OwnerHistory_Hnd history = builder.OwnerHistory();
    const IFC_UnitAssignment_Hnd units = ExportUnits(file);
    return NewProject(file, GetProjectGlobalId(), history, xL<xPT>::Empty(), xL<xOP>::Empty(),
                      xL<xP>::Empty(), units, team, applications, IFC_ClassificationList_Hnd(),
                      placement, IFC_ProjectMatRegistry_Hnd());
}

}  // namespace

void ExportProject(CXExportBuilder& builder, bool newFile) {
    FI2File& file = *builder.GetFile();
    const std::vector<IFC_Project_Hnd> projects = CollectLiveInstances<IFC_Project_Hnd>(file);
    IFC_Project_Hnd project;
    IFC_Axis2Placement placement;
    if (projects.empty()) {
        placement = IFC_Axis2Placement(builder.GetWorldPlacement());
    } else {
        if (projects.size() > 1) {
            gReportLog.Append(IFCXString().AppendError(kSecondProjectError).CStr());
        }
        project = projects.front();
        placement = project.GetAbsolutePlacement();
        // A project placed by no axis placement (a missing record, one of another entity) keeps
        // its attribute as read; what the save places on it stands at the world's origin.
        const IFC_Hnd frame = placement.Reference();
        if (!frame.IsKindOf(IFC_Axis2Placement3D_Hnd::kEntityCode) &&
            !frame.IsKindOf(IFC_Axis2Placement2D_Hnd::kEntityCode)) {
            placement = IFC_Axis2Placement(builder.GetWorldPlacement());
        }
    }
    const IFC_ProjectTeamRegistry_Hnd team = ExportActors(file, project);
    const IFC_ProjectAppRegistry_Hnd applications = ExportAppRegistry(builder, project);
    // A project read before keeps its units, ProjectId, team and registry attributes; one read
    // without a team or an application registry keeps the ones written now, so that the next
    // save finds and reuses them instead of writing new ones.
    if (!project.IsSet()) {
        project = NewExportProject(builder, team, applications, placement);
    } else {
        if (project.GetProjectTeam() != team) project.SetProjectTeam(team);
        if (project.GetProjectApps() != applications) project.SetProjectApps(applications);
    }
    UpdateProjectIdentity(project);
    xL<IFC_Obj_Hnd> projectObjects = xL<IFC_Obj_Hnd>::Empty();
    PutSite(file, builder, project, placement, projectObjects);
    WriteContainment(builder, project, projectObjects, kProjectContainer);
    project.SetProjectMaterials(ExportMaterialRegistry(builder, newFile));
}

IFC_ProjectAppRegistry_Hnd ExportAppRegistry(CXExportBuilder& builder,
                                             const IFC_Project_Hnd& project) {
    const IFCXString identifier = IFCXString().AppendFixText(kBuildLabelText);
    const IFCXString fullName = IFCXString().AppendFixText(kProductNameText);
    IFC_ProjectAppRegistry_Hnd registry;
    if (project.IsLive()) registry = project.GetProjectApps();
    xL<IFC_RegisteredApplication_Hnd> applications = CopyApplications(registry);
    const std::int32_t position =
        FindRegisteredApp(applications, identifier.CStr(), fullName.CStr());
    if (position > 0) {
        builder.applicationNumber = position;
    } else {
        applications.Add(NewOwnApplication(*builder.GetFile(), identifier.CStr(), fullName.CStr()));
        // The owner history names the application by its position in the registry.
        builder.applicationNumber = static_cast<std::int32_t>(applications.Count());
    }
    builder.MakeOwnerHistoryOnDemand(CreateOwnerHistory);
    if (!registry.IsLive()) return NewProjectAppRegistry(*builder.GetFile(), applications);
    if (position == 0) registry.SetRegisteredApps(applications);
    return registry;
}

std::int32_t FindRegisteredApp(const xL<IFC_RegisteredApplication_Hnd>& applications,
                               const char* identifier, const char* fullName) {
    std::int32_t position = 0;
    for (IFC_IList<IFC_RegisteredApplication_Hnd> it(applications); it.HasCurrent(); it.Next()) {
        ++position;
        IFC_RegisteredApplication_Hnd application;
        it.Current(application);
        if (application.IsLive() &&
            application.GetApplicationIdentifier().EqualsIgnoringCase(identifier) &&
            application.GetApplicationFullName().EqualsIgnoringCase(fullName)) {
            return position;
        }
    }
    return 0;
}
