// CXWindow: a window read from an IfcWindow, copied into its wall and made a host window.
#include "openings/CXWindow.h"

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "exchange/properties/TypePsets.h"

namespace {

constexpr const char* kWindowTypeSetName = "Pset_WindowType";

}  // namespace

CXWindow::CXWindow() : CXFilling(kNoWindowPartCode) {}

CXWindow::CXWindow(const IFC_OpeningElement_Hnd& opening, const IFC_Window_Hnd& window,
                   const IFC_LocalPlacement_Hnd& windowPlacement, const OpeningWallLine& wall,
                   double originX, double originY, double lengthFactor, double angleFactor)
    : CXFilling(opening, window, windowPlacement, wall, originX, originY, lengthFactor, angleFactor,
                kNoWindowPartCode) {
    if (NeedsTypeSet(kWindowTypeSetName)) ReadTypeSet();
}

CXWindow::CXWindow(const CXWindow& other) : CXWindow() { AssignFrom(other); }

CXWindow& CXWindow::operator=(const CXWindow& other) {
    if (this != &other) AssignFrom(other);
    return *this;
}

void CXWindow::AssignKindFields(const CXFilling& source) {
    const auto& window = static_cast<const CXWindow&>(source);
    SashWidth = window.SashWidth;
    SashDepth = window.SashDepth;
}

void CXWindow::ReadTypeSet() {
    ReadWindowTypePset(IFC_Window_Hnd(element.Instance()), nullptr, &frameWidth, &frameDepth,
                       &SashWidth, &SashDepth);
    frameWidth /= lengthFactor;
    frameDepth /= lengthFactor;
    SashWidth /= lengthFactor;
    SashDepth /= lengthFactor;
}

bool CXWindow::CreateHostWindow(ElemRecords records, std::int32_t i) const {
    ClearRecord(records, i);
    GetElementDefaults(records, i, WindowTypeId(), false);
    WindowView* view = GetWindowRecord(records, i, 1.0);
    if (view == nullptr) return true;
    view->reveal = 0;
    view->notOpeningSide = 0;
    view->referenceSide = sideFlag;
    const bool bySet = libPartName.Length() > 0 && pset != nullptr && !pset->ShapeFromIfcGeometry();
    const HostRecordPlan plan = PlanHostRecord(records, i, bySet, view->referenceSide);
    BuildHostRecord(records, i, plan, "IFC_SimpleWindow", &BuildWindow);
    return true;
}
