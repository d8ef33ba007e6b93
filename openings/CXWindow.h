// CXWindow: a window that fills an opening of a wall, read from an IfcWindow and made a host
// window.
#pragma once

#include <cstdint>

#include "openings/CXFilling.h"

// The library-part code of a window without a known part.
constexpr std::uint32_t kNoWindowPartCode = 16;

class CXWindow final : public CXFilling {
public:
    // An empty window: library-part code 16, sash sizes 0.
    CXWindow();
    // The window of the opening: the opening part and the window's identity, reveal and side
    // flag (CXFilling), its property set (ReadPropertySets) and, when no set was recognised or
    // "Pset_WindowType" was met, the frame and sash sizes of its type property set, divided by
    // lengthFactor; a value the file lacks keeps its default.
    CXWindow(const IFC_OpeningElement_Hnd& opening, const IFC_Window_Hnd& window,
             const IFC_LocalPlacement_Hnd& windowPlacement, const OpeningWallLine& wall,
             double originX, double originY, double lengthFactor, double angleFactor);
    // Construction from the host (FillingFromHost.cpp).
    // The host window of that index in a wall of the given thickness (host units): its size,
    // position, reveal and side in the wall, GlobalId, registered IFC instance and the
    // property-set object of its library part; valid only when it and its part could be read.
    CXWindow(std::int32_t hostIndex, double wallThickness, double lengthFactor, double angleFactor);
    CXWindow(const CXWindow& other);
    CXWindow& operator=(const CXWindow& other);

    std::int32_t GetKind() const override { return 3; }

    // Makes record i a host window from the host's default window: by its property set's part
    // with the set's values in its parameters, unless the set takes the shape from the IFC
    // geometry; otherwise by the part its element parameters name, by a generated part of its
    // B-rep body that holds the opening's wall hole, or as "IFC_SimpleWindow". The record gets
    // the window's instance number and GlobalId. Answers true.
    bool CreateHostWindow(ElemRecords records, std::int32_t i) const;

    // Back to the defaults of a window list's elements: sash sizes 0, no chain word, host index
    // or property set, library-part code 16, type code 1, and the window when one is given.
    void InitListElement(const IFC_Window_Hnd& window);

    double SashWidth = 0.0;
    double SashDepth = 0.0;

private:
    void AssignKindFields(const CXFilling& source) override;
    void ReadTypeSet();
};
