// Test double of the extrusion model: answers its tests as scripted and logs every call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "addon/elements/ElementViews.h"
#include "exchange/shapes/ProductExtrusion.h"

// What the next models answer, and what the last one was asked.
struct ExtrusionScript {
    bool canBeColumn = false;
    bool canBeBeam = false;
    bool canBeZone = false;
    bool createSucceeds = true;
    bool withCuts = false;
    // The zone measures that the zone creator gives a zone whose view holds none.
    double zonePerimeter = 18.0, zoneArea = 20.0, zoneHeight = 2.5;
};

struct ExtrusionLog {
    std::vector<std::string> calls;
    std::int32_t representationKind = 0;
    // The representation kind of every model made, in order.
    std::vector<std::int32_t> kinds;
    double lengthFactor = 0.0;
    std::string projectId, kindText, furtherText;
    // The zone view as the zone creator found it.
    double perimeter = -1.0, area = -1.0, height = -1.0;
};

inline ExtrusionScript gExtrusionScript;
inline ExtrusionLog gExtrusionLog;

class ProductExtrusionDouble : public CXProductExtrusion {
public:
    ProductExtrusionDouble() {
        if (!gExtrusionScript.withCuts) return;
        cuts_.Reserve(1);
        CXCutRecord record{};
        record.planeC = 1.0;
        record.planeD = -2.5;
        cuts_.Append(record);
    }
    bool FitsHostColumn() const override {
        return Log("FitsHostColumn", gExtrusionScript.canBeColumn);
    }
    bool PrepareColumn() override { return Log("PrepareColumn", true); }
    bool PrepareBoxBeam() override { return Log("PrepareBoxBeam", true); }
    bool FitsHostBeam() const override { return Log("FitsHostBeam", gExtrusionScript.canBeBeam); }
    bool PrepareBeam() override { return Log("PrepareBeam", true); }
    bool FitsHostZone() const override { return Log("FitsHostZone", gExtrusionScript.canBeZone); }
    bool CreateHostColumn(ElemRecords, std::int32_t, const char* projectId) override {
        gExtrusionLog.projectId = projectId;
        return Log("CreateHostColumn", gExtrusionScript.createSucceeds);
    }
    bool CreateHostBeam(ElemRecords, std::int32_t, const char* projectId) override {
        gExtrusionLog.projectId = projectId;
        return Log("CreateHostBeam", gExtrusionScript.createSucceeds);
    }
    bool CreateHostZone(ElemRecords records, std::int32_t i, const char* projectId) override {
        gExtrusionLog.projectId = projectId;
        GetZoneMeasures(records, i, &gExtrusionLog.perimeter, &gExtrusionLog.area, nullptr,
                        &gExtrusionLog.height);
        if (gExtrusionLog.perimeter == 0.0 && gExtrusionLog.area == 0.0 &&
            gExtrusionLog.height == 0.0) {
            SetZoneMeasures(records, i, gExtrusionScript.zonePerimeter, gExtrusionScript.zoneArea,
                            0.0, gExtrusionScript.zoneHeight, 1.0);
        }
        return Log("CreateHostZone", gExtrusionScript.createSucceeds);
    }
    bool WriteLibraryPart(ElemRecords, std::int32_t, std::int32_t type, const char* kindText,
                          const char* suffix) override {
        gExtrusionLog.kindText = kindText;
        gExtrusionLog.furtherText = suffix;
        return Log("WriteLibraryPart " + std::to_string(type), gExtrusionScript.createSucceeds);
    }
    bool SetHostPlacement(ElemRecords, std::int32_t) override {
        return Log("SetHostPlacement", true);
    }
    const CXCutParams& CutRecords() const override { return cuts_; }
    // The export's operations are not the creators' concern: they write nothing.
    bool IsSameProductOutline(const CXProductExtrusion&) const override { return false; }
    bool AdoptPlacement(const CXProductExtrusion&, bool*) override { return false; }
    void LowerToStorey(double) override {}
    bool ComputeExtent(P3Vector*, P3Vector*, const P3Vector&) override { return false; }
    bool WritePlacement(CXExportBuilder&, const IFC_ObjectWithPlacementSelect&,
                        IFC_LocalPlacement_Hnd*) const override {
        return false;
    }
    bool WriteSegments(CXExportBuilder&,
                       IFC_Bag<IFC_AttDrivenExtrudedSegment_Hnd>&) const override {
        return false;
    }
    IFC_AttDrivenExtrudedSolid_Hnd WriteSolid(IFC_AttDrivenExtrudedSolid_Hnd* out, CXExportBuilder&,
                                              const xL<IFC_AttDrivenExtrudedSegment_Hnd>&,
                                              std::uint32_t*) const override {
        return *out;
    }
    IFC_ProductShape_Hnd WriteProductShape(CXExportBuilder&, const char*,
                                           const IFC_Set<IFC_GeometricRepItem_Hnd>&,
                                           std::uint32_t) const override {
        return IFC_ProductShape_Hnd();
    }
    IFC_LocalPlacement_Hnd WriteElementPlacement(
        CXExportBuilder&, const IFC_ObjectWithPlacementSelect&) const override {
        return IFC_LocalPlacement_Hnd();
    }
    CXZoneBoundaryModel ZoneBoundaries() const override { return CXZoneBoundaryModel(); }

    static std::unique_ptr<CXProductExtrusion> Make(const IFC_ProductShape_Hnd&,
                                                    const IFC_LocalPlacement_Hnd&,
                                                    double lengthFactor, double,
                                                    std::int32_t representationKind) {
        gExtrusionLog.representationKind = representationKind;
        gExtrusionLog.kinds.push_back(representationKind);
        gExtrusionLog.lengthFactor = lengthFactor;
        return std::make_unique<ProductExtrusionDouble>();
    }

private:
    static bool Log(const std::string& call, bool answer) {
        gExtrusionLog.calls.push_back(call);
        return answer;
    }

    CXCutParams cuts_;
};

// Installs the double with a fresh script and log for one test, and puts back the factory it
// replaced.
class ProductExtrusionInstall {
public:
    ProductExtrusionInstall() {
        gExtrusionScript = ExtrusionScript();
        gExtrusionLog = ExtrusionLog();
        replaced_ = InstallProductExtrusionFactory(&ProductExtrusionDouble::Make);
    }
    ~ProductExtrusionInstall() { InstallProductExtrusionFactory(replaced_); }
    ProductExtrusionInstall(const ProductExtrusionInstall&) = delete;
    ProductExtrusionInstall& operator=(const ProductExtrusionInstall&) = delete;

private:
    ProductExtrusionFactory replaced_ = nullptr;
};
