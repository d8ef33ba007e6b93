// Stand-ins until the door and window export and the door and window constructors from host
// elements are merged: a filling that does not report itself valid, which ends the wall's chain,
// and nothing written for it.
#include "exchange/CXExportBuilder.h"
#include "walls/CXDoor.h"
#include "walls/CXWindow.h"
#include "walls/DoorWindowExport.h"

CXDoor::CXDoor(std::int32_t index, double thickness, double lengthFactorValue,
               double angleFactorValue)
    : CXDoor() {
    hostIndex = static_cast<std::uint32_t>(index);
    wallThickness = thickness;
    lengthFactor = lengthFactorValue;
    angleFactor = angleFactorValue;
}

CXWindow::CXWindow(std::int32_t index, double thickness, double lengthFactorValue,
                   double angleFactorValue)
    : CXWindow() {
    hostIndex = static_cast<std::uint32_t>(index);
    wallThickness = thickness;
    lengthFactor = lengthFactorValue;
    angleFactor = angleFactorValue;
}

bool ExportDoor(CXDoor&, CXExportBuilder&, const IFC_Wall_Hnd&, xL<IFC_Obj_Hnd>&, double) {
    return false;
}

bool ExportWindow(CXWindow&, CXExportBuilder&, const IFC_Wall_Hnd&, xL<IFC_Obj_Hnd>&, double) {
    return false;
}
