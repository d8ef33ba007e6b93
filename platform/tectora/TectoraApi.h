// The host's add-on interface: function-table slots, their signatures, result codes and records.
#pragma once

#include <cstddef>
#include <cstdint>

// Records exchanged with the host use the native layout of this platform. Records without
// pointers keep the byte offsets of the host's interface; records that hold memory handles keep
// their field order, with each handle as wide as a native pointer.

namespace tectora {

// A memory handle of the platform's memory manager: a pointer to the pointer of a block.
using Handle = char**;

// Any host function; a slot is cast to its own signature (below) before it is called.
using HostFunc = void (*)();

constexpr int kHostSlotCount = 391;

// Four characters packed most significant byte first: FourCc("APPL") == 'APPL'.
constexpr std::uint32_t FourCc(const char (&text)[5]) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

// Result codes of the host interface; 0 is success.
constexpr std::int32_t kNoError = 0;
constexpr std::int32_t APIERR_TABLENOTSET = static_cast<std::int32_t>(0x81060001u);
constexpr std::int32_t APIERR_FAILURE = static_cast<std::int32_t>(0x81060002u);
constexpr std::int32_t APIERR_USERCANCEL = static_cast<std::int32_t>(0x81060003u);
constexpr std::int32_t APIERR_NULLARG = static_cast<std::int32_t>(0x81060068u);
constexpr std::int32_t APIERR_NOLIB = static_cast<std::int32_t>(0x810600CCu);
constexpr std::int32_t APIERR_NOSELECTION = static_cast<std::int32_t>(0x810600CEu);
constexpr std::int32_t APIERR_MODEL3DFAIL = static_cast<std::int32_t>(0x8106012Eu);
constexpr std::int32_t APIERR_MODEL3DPARTIAL = static_cast<std::int32_t>(0x8106012Fu);
constexpr std::int32_t APIERR_MODEL3DPARTIAL2 = static_cast<std::int32_t>(0x81060130u);
constexpr std::int32_t APIERR_MODEL3DPARTIAL3 = static_cast<std::int32_t>(0x81060132u);
constexpr std::int32_t APIERR_MISSINGFUNC = static_cast<std::int32_t>(0x81060387u);

// ---- The add-on's side: entry table and environment record ----

using CheckEnvironmentFunc = std::int32_t (*)(void* environment);
using RegisterInterfaceFunc = std::int32_t (*)();
using InstallHandlersFunc = std::int32_t (*)(std::uint32_t token);
using ReleaseResourcesFunc = std::int32_t (*)();

constexpr std::uint32_t kEntryTableVersion = 0x00040003u;

// Entry table filled by the add-on's GetExportedFuncAddrs: the version word, the four entries
// and a reserved tail of ten pointer-wide words that the add-on leaves zero.
struct EntryTable {
    std::uint32_t version;
    CheckEnvironmentFunc checkEnvironment;
    RegisterInterfaceFunc registerInterface;
    InstallHandlersFunc installHandlers;
    ReleaseResourcesFunc releaseResources;
    void* reserved[10];
};

// Environment record handed to CheckEnvironment.
// offset 0 u32 request word; 128 name (256 bytes); 384 description (256 bytes).
struct EnvironmentRecord {
    std::uint32_t request;
    std::uint8_t unused[124];
    char name[256];
    char description[256];
};
static_assert(offsetof(EnvironmentRecord, name) == 128);
static_assert(offsetof(EnvironmentRecord, description) == 384);

using GetExportedFuncAddrsFunc = void (*)(EntryTable* table);
using SetImportedFuncAddrsFunc = std::int32_t (*)(const HostFunc* table);

// ---- Handlers the add-on installs ----

// File-type parameter record: offset 2 method (1 open, 4 save with dialog, 5 save without),
// then the file's location (a reference whose first word is a location object) and an optional
// second file name taken in the folder of the first.
struct FileTypeParams {
    std::int16_t reserved0;
    std::int16_t method;
    std::int32_t reserved4;
    void* location;
    const char* secondName;
};

// Menu parameter record: offset 4 the chosen command, 1 to 5.
struct MenuParams {
    std::int32_t menuId;
    std::uint32_t command;
};

// The identifier of one add-on, as its resource "MDID" 32500 holds it after the byte count and as
// a module command call (slot 271) names its target: a developer part shared by the add-ons of
// one maker and a local part that tells them apart, both little-endian.
struct ModuleIdentifier {
    std::uint32_t developer;
    std::uint32_t local;

    bool operator==(const ModuleIdentifier&) const = default;
};
static_assert(sizeof(ModuleIdentifier) == 8);

using FileTypeHandlerFunc = std::int32_t (*)(const FileTypeParams* params);
using MenuHandlerFunc = std::int32_t (*)(const MenuParams* params);
using ProjectEventHandlerFunc = std::int32_t (*)(std::int32_t event);
using ModuleCommandHandlerFunc = std::int32_t (*)(const FileTypeParams* params);

// ---- Records the add-on builds for the host ----

// Menu registration (slot 10), 32 bytes.
struct MenuRegistration {
    std::uint16_t menuList;
    std::uint16_t promptList;
    std::uint32_t position;
    std::uint32_t flags;
    std::uint8_t zero[20];
};
static_assert(sizeof(MenuRegistration) == 32);

// File-type registration (slot 11), 48 bytes.
struct FileTypeRegistration {
    std::uint32_t typeIndex;
    std::uint32_t fileType;
    std::uint32_t creator;
    char extension[8];
    std::uint16_t nameList;
    std::uint16_t icon;
    std::uint16_t third;
    std::uint16_t zero26;
    std::uint16_t methodMask;
    std::uint8_t zero30[18];
};
static_assert(offsetof(FileTypeRegistration, nameList) == 20);
static_assert(offsetof(FileTypeRegistration, methodMask) == 28);
static_assert(sizeof(FileTypeRegistration) == 48);

// Dialog registration (slot 53), 68 bytes.
struct DialogRegistration {
    std::uint32_t dialogId;
    std::uint32_t zero4;
    std::uint32_t value;
    std::uint8_t zero12[56];
};
static_assert(sizeof(DialogRegistration) == 68);

// Element head (slots 153, 160, 161), 64 bytes: type at 0, index at 8.
struct ElementHead {
    std::uint32_t type;
    std::uint32_t zero4;
    std::uint32_t index;
    std::uint8_t zero12[52];
};
static_assert(sizeof(ElementHead) == 64);

// Change mask (slot 153): every byte 0xFF marks every field of the element record as changed.
constexpr std::size_t kChangeMaskSize = 600;

// Element reference travelling in a handle with the wall end-point edit (slot 156), 16 bytes.
struct ElementReference {
    std::uint32_t type;
    std::uint32_t index;
    std::uint16_t whichEnd;
    std::uint8_t zero10[6];
};
static_assert(sizeof(ElementReference) == 16);

// Wall end-point edit record (slot 156), 160 bytes, first filled with 0x30.
struct WallEditRecord {
    std::uint32_t code;  // 'STRE'
    std::uint8_t flag4;  // 1
    std::uint8_t flag5;  // 0
    std::uint8_t fill6[18];
    double fromX;  // offset 24
    double fromY;  // offset 32
    std::uint8_t fill40[8];
    double toX;  // offset 48
    double toY;  // offset 56
    std::uint8_t fill64[96];
};
static_assert(offsetof(WallEditRecord, fromX) == 24);
static_assert(offsetof(WallEditRecord, toX) == 48);
static_assert(sizeof(WallEditRecord) == 160);

// ---- Handle-filled records the host hands back ----

// Library-part parameter record, 568 bytes: the value at 312 is a double, a text or, for an
// array (arrayKind 2), a handle of its values.
struct LibPartParam {
    std::int32_t type;
    std::int16_t position;
    std::int16_t arrayKind;
    char name[32];
    char description[256];
    std::int32_t firstDimension;
    std::int32_t secondDimension;
    std::uint8_t zero304[8];
    union {
        double real;
        char text[256];
        Handle array;
    } value;
};
static_assert(offsetof(LibPartParam, arrayKind) == 6);
static_assert(offsetof(LibPartParam, value) == 312);
static_assert(sizeof(LibPartParam) == 568);
constexpr std::int16_t kParamArray = 2;

// Element memo: 18 handles in the order of the host's memo (the parameter list is handle 4),
// then the host's remaining 56 bytes.
struct ElementMemo {
    Handle handles[18];
    std::uint8_t rest[56];
};
constexpr int kMemoParamsHandle = 4;

// Attribute definition record: 13 handles, then the parameter list.
struct AttributeDefs {
    Handle handles[13];
    Handle params;
};

// Wall relation record: three handles, their counts, five more handles and their counts.
struct WallRelationRecord {
    Handle list1;
    Handle list2;
    Handle list3;
    std::int32_t last1;
    std::int32_t last2;
    std::int32_t count3;
    std::int32_t field24;
    Handle list4;
    Handle list5;
    Handle list6;
    Handle list7;
    Handle handle44;
    std::uint8_t field48[24];
    std::int32_t count4;
    std::int32_t count5;
    std::int32_t count6;
    std::int32_t count7;
    std::uint8_t field88[28];
};
// The relation record of a zone (type 17) holds no handles.
constexpr std::size_t kZoneRelationSize = 104;

// User-data record of an element (slots 160, 161): version 2, platform tag 0x5757 ("WW"), a
// word 2, a word 0 and the handle of the add-on's block.
struct ElementUserData {
    std::uint16_t version;
    std::uint16_t platform;
    std::uint32_t word2;
    std::uint32_t word0;
    Handle block;
};

// Selection info (slot 190): the kind of selection first (1 is walked directly) and the number
// of entries at offset 8. The entries travel in a handle of 16-byte element references.
struct SelectionInfo {
    std::uint32_t kind;
    std::uint32_t word4;
    std::uint32_t count;
    std::uint32_t word12;
};

// 'APPL' answer record, 128 bytes: kind at 0, version code at 4, release at 6.
struct ApplicationInfo {
    std::uint32_t kind;
    std::uint16_t versionCode;
    std::uint16_t release;
    std::uint8_t rest[120];
};
static_assert(sizeof(ApplicationInfo) == 128);

// 'GSTO' answer record: first, last and current storey index (signed 16-bit at 0, 2 and 4); at 8
// the handle of the entries, one per storey from first to last.
struct StoreyTableRecord {
    std::int16_t first;
    std::int16_t last;
    std::int16_t current;
    std::int16_t unused6;
    Handle entries;
};
static_assert(offsetof(StoreyTableRecord, current) == 4);
static_assert(offsetof(StoreyTableRecord, entries) == 8);

// One storey entry of the 'GSTO' handle, 64 bytes: index at 0, level at 8, NUL-terminated name
// from 16.
struct StoreyEntry {
    std::int16_t index;
    std::uint8_t unused2[6];
    double level;
    char name[48];
};
static_assert(offsetof(StoreyEntry, level) == 8);
static_assert(offsetof(StoreyEntry, name) == 16);
static_assert(sizeof(StoreyEntry) == 64);

// Commands of 'CSTO'.
enum StoreyCommand : std::int32_t {
    kStoreyMakeCurrent = 0,
    kStoreyInsertAbove = 2,
    kStoreyInsertBelow = 3,
    kStoreySetHeight = 4,
    kStoreyRename = 5,
};

// 'CSTO' request record, 88 bytes: command at 0; storey index at 4 (after an insertion the index
// the host answers); level difference at 8 (commands 2, 3 and 4); name from 24 (commands 2, 3
// and 5).
struct StoreyCommandRecord {
    std::int32_t command;
    std::int16_t index;
    std::int16_t unused6;
    double difference;
    std::uint8_t unused16[8];
    char name[64];
};
static_assert(offsetof(StoreyCommandRecord, index) == 4);
static_assert(offsetof(StoreyCommandRecord, difference) == 8);
static_assert(offsetof(StoreyCommandRecord, name) == 24);
static_assert(sizeof(StoreyCommandRecord) == 88);

// The attribute record, 232 bytes, in which the attribute slots take and answer one pen,
// layer, line type, fill, composite or material: kind at 0, 16-bit index at 4, 16-bit flags at
// 6, name at 8 (at most 31 characters and a NUL); the fields of the kind from 48: a fill's kind
// word at 48 and pattern at 56, a composite's thickness at 48 and skin count at 56, a
// material's words at 56 and 58 and values from 72.
namespace AttributeField {
constexpr std::size_t kRecordSize = 232;
constexpr std::size_t kKind = 0;
constexpr std::size_t kIndex = 4;
constexpr std::size_t kFlags = 6;
constexpr std::size_t kName = 8;
constexpr std::size_t kNameCapacity = 31;
constexpr std::size_t kFillKind = 48;
constexpr std::size_t kFillPattern = 56;
constexpr std::size_t kCompositeThickness = 48;
constexpr std::size_t kCompositeSkinCount = 56;
constexpr std::size_t kMaterialWords = 56;
constexpr std::size_t kMaterialValues = 72;
}  // namespace AttributeField

// The library-part record, 376 bytes, in which the library-part slots take and answer one part:
// type at 0, index at 4, name at 8 (64 bytes: at most 63 characters and a NUL), missing flag at
// 72, new-part flag at 75, location at 112, parent at 248. A section of a part is named by a
// 12-byte section header: four-character code at 0, 16-bit sub-ident at 4.
namespace LibPartField {
constexpr std::size_t kRecordSize = 376;
constexpr std::size_t kType = 0;
constexpr std::size_t kIndex = 4;
constexpr std::size_t kName = 8;
constexpr std::size_t kNameSize = 64;
constexpr std::size_t kMissing = 72;
constexpr std::size_t kNewPart = 75;
constexpr std::size_t kLocation = 112;
constexpr std::size_t kParent = 248;
constexpr std::size_t kSectionHeaderSize = 12;
constexpr std::size_t kSectionCode = 0;
constexpr std::size_t kSectionSubIdent = 4;
}  // namespace LibPartField

// ---- Slots and their signatures (token first except slots 0, 10, 11 and 17) ----

enum SlotNumber : int {
    kSlotModuleCommandRegister = 0,
    kSlotMenuRegister = 10,
    kSlotFileTypeRegister = 11,
    kSlotRegistrationFinish = 17,
    kSlotModuleCommandInstallHandler = 30,
    kSlotMenuInstallHandler = 31,
    kSlotFileTypeInstallHandler = 32,
    kSlotAddonSetEntryFlag = 50,
    kSlotAddonDataWrite = 51,
    kSlotAddonDataRead = 52,
    kSlotDialogRegister = 53,
    kSlotDialogUnregister = 54,
    kSlotOperationBegin = 55,
    kSlotOperationEnd = 56,
    kSlotReportWriteLine = 60,
    kSlotEnvironmentRequest = 71,
    kSlotInterfaceRequest = 72,
    kSlotLibPartRequest = 73,
    kSlotViewRequest = 74,
    kSlotAttributeGetCount = 90,
    kSlotAttributeGet = 91,
    kSlotAttributeGetDefs = 92,
    kSlotAttributeCreate = 93,
    kSlotAttributeModify = 94,
    kSlotLibPartSearch = 111,
    kSlotLibPartGet = 112,
    kSlotLibPartGetParams = 113,
    kSlotLibPartGetSection = 114,
    kSlotLibPartParamsToSection = 117,
    kSlotLibPartCreate = 118,
    kSlotLibPartAddSection = 119,
    kSlotLibPartNewSection = 121,
    kSlotLibPartWriteSection = 122,
    kSlotLibPartEndSection = 123,
    kSlotLibPartSave = 124,
    kSlotElementGetCount = 140,
    kSlotElementGetDefaults = 141,
    kSlotElementFilter = 142,
    kSlotElementGet = 143,
    kSlotElementGetMemo = 144,
    kSlotElementGetRelations = 146,
    kSlotElementCreate = 150,
    kSlotElementChange = 153,
    kSlotElementEdit = 156,
    kSlotElementUserDataGet = 160,
    kSlotElementUserDataSet = 161,
    kSlotModel3DGetElementBodies = 170,
    kSlotSelectionGet = 190,
    kSlotModel3DGetCount = 210,
    kSlotModel3DGetComponent = 211,
    kSlotNotifyInstallProjectHandler = 250,
    kSlotModuleCommandCall = 271,
};

using u32 = std::uint32_t;
using i32 = std::int32_t;

// SlotSignature<n>::type is the signature of the host function in slot n.
template <int Slot>
struct SlotSignature;

#define TECTORA_SLOT(slot, ...)   \
    template <>                   \
    struct SlotSignature<slot> {  \
        using type = __VA_ARGS__; \
    }

TECTORA_SLOT(kSlotModuleCommandRegister, i32 (*)(u32 command, i32 version));
TECTORA_SLOT(kSlotMenuRegister, i32 (*)(const MenuRegistration* record));
TECTORA_SLOT(kSlotFileTypeRegister, i32 (*)(const FileTypeRegistration* record));
TECTORA_SLOT(kSlotRegistrationFinish, i32 (*)(void* unused));
TECTORA_SLOT(kSlotModuleCommandInstallHandler,
             i32 (*)(u32 token, u32 command, i32 version, ModuleCommandHandlerFunc handler));
TECTORA_SLOT(kSlotMenuInstallHandler, i32 (*)(u32 token, i32 menuId, MenuHandlerFunc handler));
TECTORA_SLOT(kSlotFileTypeInstallHandler,
             i32 (*)(u32 token, i32 typeIndex, FileTypeHandlerFunc handler));
TECTORA_SLOT(kSlotAddonSetEntryFlag, i32 (*)(u32 token, bool mainHost));
TECTORA_SLOT(kSlotAddonDataWrite, i32 (*)(u32 token, i32 version, i32 size, const void* data));
TECTORA_SLOT(kSlotAddonDataRead, i32 (*)(u32 token, u32* version, u32* size, void* data));
TECTORA_SLOT(kSlotDialogRegister, i32 (*)(u32 token, const DialogRegistration* record));
TECTORA_SLOT(kSlotDialogUnregister, i32 (*)(u32 token, i32 dialogId));
TECTORA_SLOT(kSlotOperationBegin, i32 (*)(u32 token, const char* title));
TECTORA_SLOT(kSlotOperationEnd, i32 (*)(u32 token));
TECTORA_SLOT(kSlotReportWriteLine, i32 (*)(u32 token, const char* text, bool flag));
TECTORA_SLOT(kSlotEnvironmentRequest, i32 (*)(u32 token, u32 request, void* record, void* second));
TECTORA_SLOT(kSlotInterfaceRequest, i32 (*)(u32 token, u32 request, void* first, void* second));
TECTORA_SLOT(kSlotLibPartRequest, i32 (*)(u32 token, u32 request, i32 resourceId, u32* parent));
TECTORA_SLOT(kSlotViewRequest, i32 (*)(u32 token, u32 request, void* first, void* second));
TECTORA_SLOT(kSlotAttributeGetCount, i32 (*)(u32 token, i32 type, i32* count));
TECTORA_SLOT(kSlotAttributeGet, i32 (*)(u32 token, void* attribute));
TECTORA_SLOT(kSlotAttributeGetDefs, i32 (*)(u32 token, i32 type, i32 index, AttributeDefs* defs));
TECTORA_SLOT(kSlotAttributeCreate, i32 (*)(u32 token, void* attribute, AttributeDefs* defs));
TECTORA_SLOT(kSlotAttributeModify, i32 (*)(u32 token, void* attribute, AttributeDefs* defs));
TECTORA_SLOT(kSlotLibPartSearch, i32 (*)(u32 token, void* libPart, i32 zero));
TECTORA_SLOT(kSlotLibPartGet, i32 (*)(u32 token, void* libPart));
TECTORA_SLOT(kSlotLibPartGetParams, i32 (*)(u32 token, i32 libPartIndex, double* a, double* b,
                                            i32* count, Handle* params));
TECTORA_SLOT(kSlotLibPartGetSection,
             i32 (*)(u32 token, i32 libPartIndex, void* sectionHeader, Handle* data));
TECTORA_SLOT(kSlotLibPartParamsToSection, i32 (*)(u32 token, void* libPart, Handle params,
                                                  double* a, double* b, i32 zero, Handle* data));
TECTORA_SLOT(kSlotLibPartCreate, i32 (*)(u32 token, const void* libPart));
TECTORA_SLOT(kSlotLibPartAddSection, i32 (*)(u32 token, const void* sectionHeader, Handle data));
TECTORA_SLOT(kSlotLibPartNewSection, i32 (*)(u32 token, const void* sectionHeader));
TECTORA_SLOT(kSlotLibPartWriteSection, i32 (*)(u32 token, i32 length, const char* text));
TECTORA_SLOT(kSlotLibPartEndSection, i32 (*)(u32 token));
TECTORA_SLOT(kSlotLibPartSave, i32 (*)(u32 token, void* libPart));
TECTORA_SLOT(kSlotElementGetCount, i32 (*)(u32 token, i32 type, i32* count));
TECTORA_SLOT(kSlotElementGetDefaults, i32 (*)(u32 token, void* element, ElementMemo* memo));
TECTORA_SLOT(kSlotElementFilter, bool (*)(u32 token, i32 type, i32 index, i32 filter));
TECTORA_SLOT(kSlotElementGet, i32 (*)(u32 token, void* element));
TECTORA_SLOT(kSlotElementGetMemo, i32 (*)(u32 token, i32 type, i32 index, ElementMemo* memo));
TECTORA_SLOT(kSlotElementGetRelations,
             i32 (*)(u32 token, i32 type, i32 index, i32 one, void* relations));
TECTORA_SLOT(kSlotElementCreate, i32 (*)(u32 token, void* element, ElementMemo* memo));
TECTORA_SLOT(kSlotElementChange, i32 (*)(u32 token, Handle heads, i32 count, void* element,
                                         ElementMemo* memo, const std::uint8_t* mask));
TECTORA_SLOT(kSlotElementEdit,
             i32 (*)(u32 token, Handle references, i32 count, WallEditRecord* edit));
TECTORA_SLOT(kSlotElementUserDataGet,
             i32 (*)(u32 token, const ElementHead* head, ElementUserData* userData));
TECTORA_SLOT(kSlotElementUserDataSet,
             i32 (*)(u32 token, const ElementHead* head, const ElementUserData* userData));
TECTORA_SLOT(kSlotModel3DGetElementBodies, i32 (*)(u32 token, i32 type, i32 index, i32* bodies));
TECTORA_SLOT(kSlotSelectionGet,
             i32 (*)(u32 token, SelectionInfo* info, Handle* references, i32 flag));
TECTORA_SLOT(kSlotModel3DGetCount, i32 (*)(u32 token, i32 kind, i32* count));
TECTORA_SLOT(kSlotModel3DGetComponent, i32 (*)(u32 token, void* component));
TECTORA_SLOT(kSlotNotifyInstallProjectHandler,
             i32 (*)(u32 token, u32 eventMask, ProjectEventHandlerFunc handler));
TECTORA_SLOT(kSlotModuleCommandCall,
             i32 (*)(u32 token, const void* target, u32 command, i32 version, const void* params,
                     i32 fifth, i32 sixth));

#undef TECTORA_SLOT

template <int Slot>
using SlotFunc = typename SlotSignature<Slot>::type;

}  // namespace tectora
