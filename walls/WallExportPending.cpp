// Stand-ins until the door and window export is merged: nothing is written for a door or window.
#include "exchange/CXExportBuilder.h"
#include "walls/DoorWindowExport.h"

bool ExportDoor(CXDoor&, CXExportBuilder&, const IFC_Wall_Hnd&, xL<IFC_Obj_Hnd>&, double) {
    return false;
}

bool ExportWindow(CXWindow&, CXExportBuilder&, const IFC_Wall_Hnd&, xL<IFC_Obj_Hnd>&, double) {
    return false;
}
