// FillingFromHost: doors and windows built from the host's elements for export, with the
// property-set object of their library part, and the chains of them that a wall holds.
#include "openings/FillingFromHost.h"

#include <cstring>
#include <unordered_set>

#include "addon/elements/ElementDigest.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/LibPartParams.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/text/IFCXString.h"
#include "exchange/export/ExportIdentity.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/registry/CXElementRegistry.h"
#include "openings/OpeningMessages.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

// The longest text a row takes from a parameter, and the longest model label.
constexpr std::int32_t kParamTextLength = 253;
constexpr std::int32_t kModelLabelLength = 99;
constexpr double kGeneralLiningSize = 0.025;
// The simple door when its part has no parameter block, and the sizes of an unknown window part.
constexpr double kUnknownDoorFrameDepth = 0.04;
constexpr double kUnknownWindowFrameSize = 0.01;

// One host element read into a record of its own, given back with its memo.
class HostFillingRecord {
public:
    HostFillingRecord(std::int32_t type, std::int32_t index) : records_(AllocRecords(1)) {
        if (records_ == nullptr) return;
        SetRecordType(records_, 0, type);
        SetRecordIndex(records_, 0, index);
        read_ = GetRecordElement(records_, 0) &&
                (!RecordHasMemo(records_, 0) || GetRecordMemo(records_, 0));
    }
    ~HostFillingRecord() {
        if (records_ == nullptr) return;
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
    }
    HostFillingRecord(const HostFillingRecord&) = delete;
    HostFillingRecord& operator=(const HostFillingRecord&) = delete;

    ElemRecords Records() const { return records_; }
    bool Read() const { return read_; }

private:
    ElemRecords records_;
    bool read_ = false;
};

// What a door and a window share when built from the host: the GlobalId, the instance it came
// from, the empty-hole flag, the host element id and the registered handle. Answers whether the
// element and its library part could be read.
bool ReadHostIdentity(CXFilling& filling, const HostFillingRecord& host, std::int32_t type,
                      const char* emptyHoleName, const char* missingName) {
    ElemRecords records = host.Records();
    bool ok = host.Read();
    char storedId[kGlobalIdLength + 1] = {};
    GetRecordUserData(records, 0, storedId, &filling.fillingNumber);
    // The keep-GlobalIds option holds for doors and windows as for their walls and every other
    // element: with it off a saved copy takes none of the original project's GlobalIds.
    const IFC_String globalId = GetElementGlobalId(records, 0);
    ch03Manager::CopyN(filling.fillingGlobalId, globalId.Text(), sizeof filling.fillingGlobalId);

    char partName[kLibPartNameSize] = {};
    const std::int32_t libIndex = GetRecordLibIndex(records, 0);
    std::int32_t libPartType = 0;
    LibPartTypeOfElement(type, &libPartType);
    if (libIndex == 0) {
        ch03Manager::CopyN(partName, emptyHoleName, sizeof partName);
    } else if (!GetLibPartName(libPartType, libIndex, missingName, partName)) {
        ok = false;
    }
    filling.emptyHole = IsSameNoCase(partName, emptyHoleName) ||
                                (host.Read() && filling.ReadWallHoleScript(records, 0))
                            ? 1
                            : 0;
    filling.hostElementId = GetRecordElemId(records, 0);
    if (ok) filling.registeredHandle = FindElementHandle(type, filling.hostElementId);
    const CXProjectData* data = FindProjectData();
    std::uint64_t opened = 0;
    filling.asOpened = ok && data != nullptr && data->digests.Find(storedId, &opened) &&
                       opened == FillingDigest(records, 0);
    ch03Manager::CopyN(filling.openedGlobalId, storedId, sizeof filling.openedGlobalId);
    return ok;
}

// The size, position and reveal of the view; the reveal from the other face when the two side
// flags agree. An empty hole holds its offset across the wall where a door holds its reveal.
void ReadHostPlacement(CXFilling& filling, const OpeningView& view, bool sideFlag, bool otherFace) {
    filling.width = view.width;
    filling.height = view.height;
    filling.position.Set(view.leftEdge, filling.emptyHole != 0 ? view.frameDepth : 0.0,
                         view.thirdSize);
    filling.reveal = view.frameDepth;
    filling.thicknessAtOpening = filling.wallThickness;
    filling.sideFlag = sideFlag ? 1 : 0;
    if (otherFace) {
        filling.reveal = filling.wallThickness - filling.reveal;
        if (filling.reveal < 0.0) filling.reveal = 0.0;
    }
}

// The element's fields cleared and its factors and wall thickness kept.
void StartFromHost(CXFilling& filling, double wallThickness, double lengthFactor,
                   double angleFactor) {
    filling.ClearFields();
    filling.lengthFactor = lengthFactor;
    filling.angleFactor = angleFactor;
    filling.wallThickness = wallThickness;
    filling.valid = 0;
}

using PsetMaker = std::unique_ptr<Pset_OpeningCommon> (*)(std::int32_t code, ElemRecords records,
                                                          std::int32_t i, double lengthFactor,
                                                          double angleFactor);

// A new object of the class T filled from the part's parameters through its table; the panels
// of a door class back at their defaults first.
template <class T>
std::unique_ptr<Pset_OpeningCommon> FilledPset(std::int32_t code, ElemRecords records,
                                               std::int32_t i, double lengthFactor,
                                               double angleFactor) {
    auto object = std::make_unique<T>(code, lengthFactor, angleFactor);
    if constexpr (requires { object->Panel.PanelThickness; }) ClearDoorPanelRecord(object->Panel);
    if constexpr (requires { object->LeftPanel.PanelThickness; }) {
        ClearDoorPanelRecord(object->LeftPanel);
        ClearDoorPanelRecord(object->RightPanel);
    }
    FillPsetFromLibPart(*object, T::Table(), records, i);
    return object;
}

// A new object of a general class filled by its own rule.
template <class T, void (*Fill)(Pset_OpeningCommon&, ElemRecords, std::int32_t)>
std::unique_ptr<Pset_OpeningCommon> FilledGeneralPset(std::int32_t code, ElemRecords records,
                                                      std::int32_t i, double lengthFactor,
                                                      double angleFactor) {
    auto object = std::make_unique<T>(code, lengthFactor, angleFactor);
    Fill(*object, records, i);
    return object;
}

bool HasRow(const PsetTableRow* table, const char* shortName);

// The double swing never opens outward; the single swing not when its part has both flags.
std::unique_ptr<Pset_OpeningCommon> FilledDoubleSwing(std::int32_t code, ElemRecords records,
                                                      std::int32_t i, double lengthFactor,
                                                      double angleFactor) {
    auto object = FilledPset<Pset_DoorDblSwing>(code, records, i, lengthFactor, angleFactor);
    static_cast<Pset_DoorDblSwing&>(*object).SwingToExteriorNotInterior = 0;
    return object;
}

std::unique_ptr<Pset_OpeningCommon> FilledSingleSwing(std::int32_t code, ElemRecords records,
                                                      std::int32_t i, double lengthFactor,
                                                      double angleFactor) {
    auto object = FilledPset<Pset_DoorSglSwing>(code, records, i, lengthFactor, angleFactor);
    const PsetTableRow* table = Pset_DoorSglSwing::Table();
    if (HasRow(table, "REFL") && HasRow(table, "OSIDE")) {
        static_cast<Pset_DoorSglSwing&>(*object).SwingToExteriorNotInterior = 0;
    }
    return object;
}

// The class, filling and door or window type of each library-part code with a property set.
struct LibPartPsetRow {
    std::int32_t code;
    std::uint32_t typeCode;
    PsetMaker make;
};
const LibPartPsetRow kLibPartPsets[] = {
    {1, 2, &FilledDoubleSwing},
    {2, 1, &FilledSingleSwing},
    {3, 5, &FilledPset<Pset_DoorRevolving>},
    {4, 4, &FilledPset<Pset_DoorRollUp>},
    {5, 3, &FilledPset<Pset_DoorSliding>},
    {kGeneralDoorCode, 1, &FilledGeneralPset<Pset_DoorGeneral, &FillDoorGeneralPset>},
    {9, 3, &FilledPset<Pset_WindowAwning>},
    {10, 5, &FilledPset<Pset_WindowCasement>},
    {11, 4, &FilledPset<Pset_WindowDoubleHung>},
    {12, 1, &FilledPset<Pset_WindowFixed>},
    {13, 6, &FilledPset<Pset_WindowPivoting>},
    {14, 2, &FilledPset<Pset_WindowSliding>},
    {kGeneralWindowCode, 2, &FilledGeneralPset<Pset_WindowGeneral, &FillWindowGeneralPset>},
};

bool HasRow(const PsetTableRow* table, const char* shortName) {
    for (; table->kind != PsetRowKind::End; ++table) {
        if (IsSameNoCase(table->shortName, shortName)) return true;
    }
    return false;
}

// Whether the short name is a door's threshold. The fields of the host door that the record
// gives under those names hold its sill depth and its reveal, while the import stores a set's
// threshold into the part's parameters: the threshold is the part's own.
bool IsThreshold(const char* shortName) {
    return IsSameNoCase(shortName, "THRH") || IsSameNoCase(shortName, "THRD");
}

// The row's real from the parameter of its short name, 0 when the part has none.
double ParamValue(ElemRecords records, std::int32_t i, const char* shortName) {
    double value = 0.0;
    if (!IsThreshold(shortName) && GetLibPartParam(records, i, shortName, &value)) return value;
    if (GetLibPartParamNum(records, i, shortName, 0, &value)) return value;
    return 0.0;
}

void SetReal(Pset_OpeningCommon& object, const PsetTableRow* table, const char* shortName,
             double value) {
    if (void* field = FindFieldByShortName(object, table, shortName)) {
        *static_cast<double*>(field) = value;
    }
}

void SetFlag(Pset_OpeningCommon& object, const PsetTableRow* table, const char* shortName,
             std::uint8_t value) {
    if (void* field = FindFieldByShortName(object, table, shortName)) {
        *static_cast<std::uint8_t*>(field) = value;
    }
}

void SetText(Pset_OpeningCommon& object, const PsetTableRow* table, const char* shortName,
             const char* text) {
    if (void* field = FindFieldByShortName(object, table, shortName)) {
        static_cast<CXString*>(field)->Assign(text);
    }
}

// What both general sets hold: sizes, lining, flags and the model's label and description.
void FillGeneralPset(Pset_OpeningCommon& object, const PsetTableRow* table, ElemRecords records,
                     std::int32_t i) {
    SetReal(object, table, "A", ParamValue(records, i, "A"));
    SetReal(object, table, "B", ParamValue(records, i, "B"));
    SetReal(object, table, "FRW", kGeneralLiningSize);
    SetReal(object, table, "FRD", kGeneralLiningSize);
    SetFlag(object, table, "PARTP", 0);
    SetFlag(object, table, "ARBSR", 1);
    char label[kModelLabelLength + 1] = {};
    GetRecordLibPartName(records, i, label, kModelLabelLength);
    SetText(object, table, "MODLA", label);
    SetText(object, table, "MODDE", IFCXString().AppendFixText(1).CStr());
}

// The chain of one kind of filling in a wall (see CollectWallDoors).
template <class Filling>
void CollectWallChain(std::int32_t type, std::int32_t first, double thickness, double lengthFactor,
                      double angleFactor, const PlaceFilling& place,
                      PagedArray<Filling>& fillings) {
    std::int32_t count = 0;
    if (!GetElementCount(type, &count)) return;
    std::unordered_set<std::int32_t> visited;
    std::int32_t index = first;
    for (std::int32_t steps = 0; index != 0 && steps < count; ++steps) {
        if (!visited.insert(index).second) break;
        Filling filling(index, thickness, lengthFactor, angleFactor);
        // One that cannot be built is reported and passed over; those after it are still written.
        if (filling.valid == 0) {
            ReportUnknownFiller(static_cast<std::uint32_t>(index));
        } else if (place(filling)) {
            fillings.Append(filling);
        }
        index = static_cast<std::int32_t>(filling.hostAuxWord);
    }
}

}  // namespace

CXDoor::CXDoor(std::int32_t index, double wallThickness, double lengthFactor, double angleFactor)
    : CXDoor() {
    StartFromHost(*this, wallThickness, lengthFactor, angleFactor);
    const HostFillingRecord host(DoorTypeId(), index);
    ElemRecords records = host.Records();
    bool ok = ReadHostIdentity(*this, host, DoorTypeId(), "EmptyDoorHole", "MissingDoor");
    const DoorView* view = ok ? GetDoorRecord(records, 0, 1.0) : nullptr;
    if (ok && view == nullptr) ok = false;
    if (ok) {
        ReadHostPlacement(*this, *view, view->swingToInterior == 0,
                          (view->swingToInterior != 0) == (view->referenceSide != 0));
        if (PsetFromLibPart(records, 0, &libPartCode, &pset, &typeCode, lengthFactor,
                            angleFactor)) {
            hostIndex = static_cast<std::uint32_t>(index);
        } else if (libPartCode == static_cast<std::uint32_t>(kSimpleDoorCode)) {
            const DoorView* simple = GetDoorFrameValues(records, 0, 1.0);
            frameWidth = simple->frameValues[0];
            frameDepth = simple->frameValues[1];
        } else {
            libPartCode = kSimpleDoorCode;
            hostIndex = static_cast<std::uint32_t>(index);
            frameWidth = width;
            frameDepth = kUnknownDoorFrameDepth;
        }
        HingeAtStart = view->hingeAtStart;
        SwingToInterior = view->swingToInterior;
        RefSide = view->referenceSide;
    }
    if (host.Read()) hostAuxWord = GetRecordAuxId(records, 0);
    valid = ok ? 1 : 0;
}

CXWindow::CXWindow(std::int32_t index, double wallThickness, double lengthFactor,
                   double angleFactor)
    : CXWindow() {
    StartFromHost(*this, wallThickness, lengthFactor, angleFactor);
    typeCode = 2;
    const HostFillingRecord host(WindowTypeId(), index);
    ElemRecords records = host.Records();
    bool ok = ReadHostIdentity(*this, host, WindowTypeId(), "EmptyWindowHole", "MissingWindow");
    const WindowView* view = ok ? GetWindowRecord(records, 0, 1.0) : nullptr;
    if (ok && view == nullptr) ok = false;
    if (ok) {
        ReadHostPlacement(*this, *view, view->notOpeningSide == 0,
                          (view->notOpeningSide != 0) == (view->referenceSide != 0));
        if (PsetFromLibPart(records, 0, &libPartCode, &pset, &typeCode, lengthFactor,
                            angleFactor)) {
            hostIndex = static_cast<std::uint32_t>(index);
        } else if (libPartCode == static_cast<std::uint32_t>(kSimpleWindowCode)) {
            const WindowView* simple = GetWindowFrameValues(records, 0, 1.0);
            frameWidth = simple->frameValues[0];
            frameDepth = simple->frameValues[1];
            SashWidth = simple->moreFrameValues[0];
            SashDepth = simple->moreFrameValues[1];
        } else {
            libPartCode = kSimpleWindowCode;
            hostIndex = static_cast<std::uint32_t>(index);
            frameWidth = frameDepth = SashWidth = SashDepth = kUnknownWindowFrameSize;
        }
    }
    if (host.Read()) hostAuxWord = GetRecordAuxId(records, 0);
    valid = ok ? 1 : 0;
}

bool PsetFromLibPart(ElemRecords records, std::int32_t i, std::uint32_t* code,
                     std::unique_ptr<Pset_OpeningCommon>* object, std::uint32_t* typeCode,
                     double lengthFactor, double angleFactor) {
    const std::int32_t type = GetRecordType(records, i);
    std::int32_t libPartType = 0;
    char name[kLibPartNameSize] = {};
    if (!LibPartTypeOfElement(type, &libPartType) ||
        !GetLibPartName(libPartType, GetRecordLibIndex(records, i), nullptr, name)) {
        return false;
    }
    std::int32_t found = -1;
    for (const LibPartNameRow& row : LibPartNames) {
        if (IsSameNoCase(row.name, name)) {
            found = row.code;
            break;
        }
    }
    if (found < 0) {
        if (type == DoorTypeId()) {
            found = kGeneralDoorCode;
        } else if (type == WindowTypeId()) {
            found = kGeneralWindowCode;
        } else {
            return false;
        }
    }
    *code = static_cast<std::uint32_t>(found);
    for (const LibPartPsetRow& row : kLibPartPsets) {
        if (row.code != found) continue;
        *object = row.make(found, records, i, lengthFactor, angleFactor);
        *typeCode = row.typeCode;
        return true;
    }
    return false;  // the simple parts
}

bool FillPsetFromLibPart(Pset_OpeningCommon& object, const PsetTableRow* table, ElemRecords records,
                         std::int32_t i) {
    for (const PsetTableRow* row = table; row->kind != PsetRowKind::End; ++row) {
        switch (row->kind) {
            case PsetRowKind::Area:
            case PsetRowKind::Length:
            case PsetRowKind::Angle:
            case PsetRowKind::PositiveLength:
            case PsetRowKind::Rating:
                RealField(object, *row) = ParamValue(records, i, row->shortName);
                break;
            case PsetRowKind::Flag:
                FlagField(object, *row) = ParamValue(records, i, row->shortName) != 0.0 ? 1 : 0;
                break;
            case PsetRowKind::Material:
                ParamValue(records, i, row->shortName);
                *static_cast<std::uint32_t*>(row->field(object)) = 0;
                break;
            case PsetRowKind::Text: {
                char text[kParamTextLength + 1] = {};
                if (!GetIdParam(records, i, row->shortName, text, kParamTextLength)) {
                    GetIfcStrParam(records, i, row->shortName, text, kParamTextLength);
                }
                if (text[0] != '\0') TextField(object, *row).Assign(text);
                break;
            }
            case PsetRowKind::NestedSet:
                break;
            default:
                return false;
        }
    }
    return true;
}

void FillDoorGeneralPset(Pset_OpeningCommon& object, ElemRecords records, std::int32_t i) {
    const PsetTableRow* table = Pset_DoorGeneral::Table();
    FillGeneralPset(object, table, records, i);
    SetReal(object, table, "THRH", ParamValue(records, i, "THRH"));
    SetReal(object, table, "THRD", ParamValue(records, i, "THRD"));
}

void FillWindowGeneralPset(Pset_OpeningCommon& object, ElemRecords records, std::int32_t i) {
    FillGeneralPset(object, Pset_WindowGeneral::Table(), records, i);
}

void ClearDoorPanelRecord(DoorPanel& panel) { panel = DoorPanel{}; }

void* FindFieldByShortName(Pset_OpeningCommon& object, const PsetTableRow* table,
                           const char* shortName) {
    for (const PsetTableRow* row = table; row->kind != PsetRowKind::End; ++row) {
        if (row->field != nullptr && IsSameNoCase(row->shortName, shortName)) {
            return row->field(object);
        }
    }
    return nullptr;
}

void CollectWallDoors(std::int32_t first, double thickness, double lengthFactor, double angleFactor,
                      const PlaceFilling& place, PagedArray<CXDoor>& doors) {
    CollectWallChain(DoorTypeId(), first, thickness, lengthFactor, angleFactor, place, doors);
}

void CollectWallWindows(std::int32_t first, double thickness, double lengthFactor,
                        double angleFactor, const PlaceFilling& place,
                        PagedArray<CXWindow>& windows) {
    CollectWallChain(WindowTypeId(), first, thickness, lengthFactor, angleFactor, place, windows);
}
