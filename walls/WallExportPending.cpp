// Stand-ins for the door and window constructors from host elements until they are built: a
// filling that does not report itself valid, which ends the wall's chain.
#include "walls/CXDoor.h"
#include "walls/CXWindow.h"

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
