// Stand-ins until the wall geometry and the door and window export are merged: a wall without
// shape, nothing written.
#include "exchange/CXExportBuilder.h"
#include "walls/CXWall.h"
#include "walls/DoorWindowExport.h"

CXWall::CXWall(ElemRecords, std::int32_t, std::int32_t, const IFC_LocalPlacement_Hnd&,
               double lengthFactor, double angleFactor)
    : CXWall(lengthFactor, angleFactor) {}

IFC_LocalPlacement_Hnd& CXWall::MakeLocalPlacement(IFC_LocalPlacement_Hnd& placement,
                                                   CXExportBuilder&,
                                                   const IFC_LocalPlacement_Hnd&) {
    placement = IFC_LocalPlacement_Hnd();
    return placement;
}

IFC_ProductShape_Hnd& CXWall::MakeProductShape(IFC_ProductShape_Hnd& shape, CXExportBuilder&) {
    shape = IFC_ProductShape_Hnd();
    return shape;
}

bool ExportDoor(CXDoor&, CXExportBuilder&, const IFC_Wall_Hnd&, xL<IFC_Obj_Hnd>&, double) {
    return false;
}

bool ExportWindow(CXWindow&, CXExportBuilder&, const IFC_Wall_Hnd&, xL<IFC_Obj_Hnd>&, double) {
    return false;
}
