// Test double of the extrusion model: answers its tests as scripted and logs every call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "addon/elements/ElementViews.h"
#include "exchange/ProductExtrusion.h"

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
    bool CanBeColumn() override { return Log("CanBeColumn", gExtrusionScript.canBeColumn); }
    void PrepareColumn() override { Log("PrepareColumn", true); }
    void PrepareBeamBox() override { Log("PrepareBeamBox", true); }
    bool CanBeBeam() override { return Log("CanBeBeam", gExtrusionScript.canBeBeam); }
    void PrepareBeam() override { Log("PrepareBeam", true); }
    bool CanBeZone() override { return Log("CanBeZone", gExtrusionScript.canBeZone); }
    bool CreateColumn(ElemRecords, std::int32_t, const char* projectId) override {
        gExtrusionLog.projectId = projectId;
        return Log("CreateColumn", gExtrusionScript.createSucceeds);
    }
    bool CreateBeam(ElemRecords, std::int32_t, const char* projectId) override {
        gExtrusionLog.projectId = projectId;
        return Log("CreateBeam", gExtrusionScript.createSucceeds);
    }
    bool CreateZone(ElemRecords records, std::int32_t i, const char* projectId) override {
        gExtrusionLog.projectId = projectId;
        GetZoneMeasures(records, i, &gExtrusionLog.perimeter, &gExtrusionLog.area, nullptr,
                        &gExtrusionLog.height);
        if (gExtrusionLog.perimeter == 0.0 && gExtrusionLog.area == 0.0 &&
            gExtrusionLog.height == 0.0) {
            SetZoneMeasures(records, i, gExtrusionScript.zonePerimeter, gExtrusionScript.zoneArea,
                            0.0, gExtrusionScript.zoneHeight, 1.0);
        }
        return Log("CreateZone", gExtrusionScript.createSucceeds);
    }
    bool CreateObject(ElemRecords, std::int32_t, std::int32_t type, const char* kindText,
                      const char* furtherText) override {
        gExtrusionLog.kindText = kindText;
        gExtrusionLog.furtherText = furtherText;
        return Log("CreateObject " + std::to_string(type), gExtrusionScript.createSucceeds);
    }
    void WriteElementParams(ElemRecords, std::int32_t) override { Log("WriteElementParams", true); }
    bool HasCuts() const override { return gExtrusionScript.withCuts; }
    const CXCutParams& CutRecords() const override { return cuts_; }

    static std::unique_ptr<CXProductExtrusion> Make(const IFC_ProductShape_Hnd&,
                                                    const IFC_LocalPlacement_Hnd&,
                                                    double lengthFactor, double,
                                                    std::int32_t representationKind) {
        gExtrusionLog.representationKind = representationKind;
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

// Installs the double with a fresh script and log for one test, and removes it again.
class ProductExtrusionInstall {
public:
    ProductExtrusionInstall() {
        gExtrusionScript = ExtrusionScript();
        gExtrusionLog = ExtrusionLog();
        InstallProductExtrusionFactory(&ProductExtrusionDouble::Make);
    }
    ~ProductExtrusionInstall() { InstallProductExtrusionFactory(nullptr); }
    ProductExtrusionInstall(const ProductExtrusionInstall&) = delete;
    ProductExtrusionInstall& operator=(const ProductExtrusionInstall&) = delete;
};
