// WallImport: an IfcWall made into host walls with their holes, or into an arbitrary wall part.
#include "walls/WallImport.h"

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/text/CXReportLog.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/file/ImportFile.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/IfcPlacementChain.h"
#include "step/store/IFC_Instance.h"
#include "walls/CXWall.h"
#include "walls/OpenedWallLines.h"
#include "walls/WallMessages.h"

namespace {

bool IsOpeningRecord(std::int32_t type) { return type == WindowTypeId() || type == DoorTypeId(); }

// Links a hole's element to the instance of its record's number when that instance carries the
// record's GlobalId (else to no instance), and gives the element that user data.
void RegisterOpeningRecord(ElemRecords records, std::int32_t i) {
    RootList candidates;
    if (FI2File* file = GetImportFile()) {
        const IFC_Root_Hnd root(file->FindInstance(GetRecordInstNum(records, i)));
        if (root.IsKindOf(IFC_Root_Hnd::kEntityCode)) candidates.push_back(root);
    }
    RegisterRecordByGlobalId(candidates, records, i);
}

// Creates the records in order. Holes, doors and windows go into the last wall piece created,
// on its layer; without one they are not made.
void CreateWallElements(const IFC_Wall_Hnd& wall, ElemRecords records, std::int32_t count) {
    const IFC_String projectId = wall.GetProjectId();
    const char* globalId = projectId.IsSet() ? projectId.Text() : "";
    std::uint16_t wallLayer = 0;
    std::int32_t wallIndex = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t type = GetRecordType(records, i);
        if (IsOpeningRecord(type)) {
            if (wallIndex == 0) {
                ReportWallError(kWallCreationError);
                continue;
            }
            SetRecordLayer(records, i, wallLayer);
            SetRecordOwnerIndex(records, i, wallIndex);
        }
        if (CreateRecordElementWithUserData(records, i, globalId, wall.GetNumber()) != 0) {
            ReportWallError(kWallCreationError);
            continue;
        }
        if (type == WallTypeId() || type == ObjectTypeId()) {
            RegisterElement(records, i, wall);
            if (type == WallTypeId()) NoteOpenedWall(records, i);
            wallIndex = GetRecordIndex(records, i);
            wallLayer = GetRecordLayer(records, i);
        } else if (IsOpeningRecord(type)) {
            RegisterOpeningRecord(records, i);
        }
    }
}

void TranslateWall(CXImportContext& context, const IFC_Obj_Hnd& object) {
    ImportWall(context, IFC_Wall_Hnd(object.Instance()));
}

const bool kWallTranslatorInstalled =
    InstallImportTranslator(IFC_Wall_Hnd::kEntityCode, &TranslateWall);

// Whether a live relation voids an element with the opening.
bool VoidsAnElement(const IFC_OpeningElement_Hnd& opening) {
    const IFC_Instance* instance = opening.LiveInstance();
    if (instance == nullptr) return false;
    for (const IFC_BackRef* node = instance->backRefs_; node != nullptr; node = node->next_) {
        const IFC_Hnd referrer(node->referrer_);
        if (referrer.IsLive() && referrer.IsKindOf(IFC_RelVoidsElem_Hnd::kEntityCode)) return true;
    }
    return false;
}

// An opening met in a storey or on its own is made with the element it voids; one that voids
// none is named in the report once.
void TranslateOpening(CXImportContext&, const IFC_Obj_Hnd& object) {
    const IFC_OpeningElement_Hnd opening(object.Instance());
    if (!opening.IsLive() || VoidsAnElement(opening) || FindUserData(opening) != nullptr) return;
    AttachUserData(opening, static_cast<std::uint32_t>(WallOpeningKindId()), opening.GetNumber());
    gReportLog.Printf("Not imported: #%d IFCOPENINGELEMENT, it voids no element\r\n",
                      static_cast<int>(opening.GetNumber()));
}

const bool kOpeningTranslatorInstalled =
    InstallImportTranslator(IFC_OpeningElement_Hnd::kEntityCode, &TranslateOpening);

}  // namespace

void ImportWall(CXImportContext& context, const IFC_Wall_Hnd& wall) {
    if (!wall.IsLive()) return;
    AttachUserData(wall, static_cast<std::uint32_t>(WallKindId()), wall.GetNumber());
    ElemRecords records = nullptr;
    std::int32_t count = 0;
    if (ConvertIfcWall(context, wall, &count, &records) == 0 && count > 0) {
        CreateWallElements(wall, records, count);
    }
    for (std::int32_t i = 0; i < count; ++i) FreeRecordMemo(records, i);
    FreeRecords(&records);
}

std::int16_t ConvertIfcWall(CXImportContext&, const IFC_Wall_Hnd& wall, std::int32_t* count,
                            ElemRecords* records) {
    *count = 0;
    *records = nullptr;
    // Reading the wall changes no placement: its openings and fillings share their chains.
    const PlacementChainMemo placementChains;
    CXWall reading(wall, 1, LengthUnitFactor, AngleUnitFactor);
    if (reading.IsSimple == 1 && reading.shapeRepCount > 0) {
        reading.ReadOpenings();
        reading.MakeHostRecords(records, count, wall);
        return 0;
    }
    if (reading.brep != nullptr && reading.MakeArbitraryWallPart(wall, records)) {
        *count = 1;
        return 0;
    }
    return -1;
}
