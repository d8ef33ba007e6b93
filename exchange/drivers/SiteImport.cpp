// SiteImport: the import of the project's site and of the buildings and objects it contains.
#include "exchange/SpatialImport.h"
#include "exchange/drivers/ProjectImport.h"

#include "exchange/ContainmentWalk.h"
#include "exchange/ImportDispatcher.h"
#include "exchange/UserData.h"
#include "exchange/ProjectIdentities.h"
#include "exchange/drivers/NamedTimers.h"

void ProcessIFCSite(CXImportContext& context) {
    // Only the first timer is run here.
    StartNamedTimers(
        {"ProcessIFCSite", "CopyPoints    ", "CopyPolygons  ", "WriteScript   ", "HashStat      "});
    const IFC_Site_Hnd site = context.site;
    AttachUserData(site, kSiteKind, site.GetNumber());
    UpdateSiteIdentity(site);
    ForEachContainedObject(site, [&context](const IFC_RelContains_Hnd&,
                                            const IFC_Obj_Hnd& object) {
        if (IsDeletedObject(object)) return;
        if (object.IsKindOf(IFC_Bldg_Hnd::kEntityCode)) {
            context.building = IFC_Bldg_Hnd(object.Instance());
            ImportContainment(context);
        } else {
            DispatchImportObject(object, context);
        }
    });
    globalTimerManager::Stop(0);
}
