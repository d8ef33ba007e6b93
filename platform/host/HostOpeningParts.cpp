// HostOpeningParts: the door and window parts an installed library holds before any run, with
// the parameters of their property sets.
#include "platform/host/HostOpeningParts.h"

#include <cstring>
#include <vector>

#include "platform/tectora/TectoraApi.h"

namespace {

// Parameter types of the parts.
constexpr std::int32_t kLength = 1;
constexpr std::int32_t kReal = 2;
constexpr std::int32_t kAngle = 3;
constexpr std::int32_t kMaterial = 9;
constexpr std::int32_t kText = 12;
constexpr std::int32_t kBoolean = 13;

struct ParamSpec {
    const char* name;
    std::int32_t type;
};
using ParamBlock = std::vector<ParamSpec>;

const ParamBlock kDoorCommon = {
    {"ID", kText},     {"DESC", kText},   {"FRW", kLength},    {"FRD", kLength},
    {"THRH", kLength}, {"THRD", kLength}, {"PARTP", kBoolean}, {"ARBSR", kBoolean},
    {"MODLA", kText},  {"MODDE", kText},  {"FMAT", kMaterial},
};
const ParamBlock kDoorPanel = {
    {"LTH", kLength}, {"LOFF", kLength},   {"LH", kLength},      {"LW", kLength},
    {"LS", kText},    {"PANHO", kBoolean}, {"GLARE", kReal},     {"GLTHI", kLength},
    {"FINI", kText},  {"COLOR", kText},    {"LMAT1", kMaterial}, {"LMAT2", kMaterial},
};
const ParamBlock kWindowCommon = {
    {"ID", kText},       {"DESC", kText},     {"FRW", kLength}, {"FRD", kLength},
    {"PARTP", kBoolean}, {"ARBSR", kBoolean}, {"FIRER", kText}, {"THERR", kReal},
    {"ACOUR", kReal},    {"MODLA", kText},    {"MODDE", kText}, {"FMAT", kMaterial},
};
// FRD, the panel's frame depth, shares its name with the lining depth of the common block.
const ParamBlock kWindowPanel = {
    {"SFW", kLength},  {"PANH", kLength},    {"PANW", kLength},   {"PATY", kText},
    {"GLTH", kLength}, {"WBMAT", kMaterial}, {"GMAT", kMaterial},
};

struct PartSpec {
    std::int32_t type;
    const char* name;
    std::vector<ParamBlock> blocks;
};

std::vector<PartSpec> OpeningParts() {
    using Type = std::int32_t;
    const Type door = HostLibPartType::kDoor;
    const Type window = HostLibPartType::kWindow;
    const ParamBlock splits = {{"ISSPL", kBoolean}, {"VESPL", kBoolean}};
    return {
        {door, "IFC_SimpleDoor", {}},
        {door,
         "IFC_DoorDblSwing",
         {kDoorCommon, kDoorPanel, {{"LSANG", kAngle}, {"RSANG", kAngle}, {"OSIDE", kBoolean}}}},
        {door,
         "IFC_DoorSglSwing",
         {kDoorCommon, kDoorPanel, {{"SANG", kAngle}, {"REFL", kBoolean}, {"OSIDE", kBoolean}}}},
        {door, "IFC_DoorRevolving", {kDoorCommon}},
        {door, "IFC_DoorRollUp", {kDoorCommon}},
        {door, "IFC_DoorSliding", {kDoorCommon, kDoorPanel, {{"ISSPL", kBoolean}}}},
        {window, "IFC_SimpleWindow", {}},
        {window,
         "IFC_WindowAwning",
         {kWindowCommon,
          kWindowPanel,
          {{"OPA3", kAngle}},
          splits,
          {{"FITOP", kBoolean}, {"SETOP", kBoolean}, {"OSIDE", kBoolean}}}},
        {window,
         "IFC_WindowCasement",
         {kWindowCommon,
          kWindowPanel,
          {{"OPA3", kAngle}},
          splits,
          {{"FILEF", kBoolean}, {"SELEF", kBoolean}, {"OSIDE", kBoolean}}}},
        {window,
         "IFC_WindowDoubleHung",
         {kWindowCommon, kWindowPanel, {{"UPAFI", kBoolean}, {"COBAL", kBoolean}}}},
        {window, "IFC_WindowFixed", {kWindowCommon, kWindowPanel, splits}},
        {window,
         "IFC_WindowPivoting",
         {kWindowCommon, kWindowPanel, {{"PIVER", kBoolean}, {"PIHOR", kBoolean}}}},
        {window,
         "IFC_WindowSliding",
         {kWindowCommon, kWindowPanel, {{"LPFIX", kBoolean}, {"RPFIX", kBoolean}}}},
    };
}

// The parameter records of the blocks, values 0 and empty texts.
std::vector<std::uint8_t> ParamRecords(const std::vector<ParamBlock>& blocks, std::size_t& count) {
    std::vector<std::uint8_t> bytes;
    count = 0;
    for (const ParamBlock& block : blocks) {
        for (const ParamSpec& spec : block) {
            tectora::LibPartParam param{};
            param.type = spec.type;
            std::strncpy(param.name, spec.name, sizeof param.name - 1);
            const auto* raw = reinterpret_cast<const std::uint8_t*>(&param);
            bytes.insert(bytes.end(), raw, raw + sizeof param);
            ++count;
        }
    }
    return bytes;
}

}  // namespace

void AddOpeningParts(HostLibrary& library) {
    for (const PartSpec& spec : OpeningParts()) {
        if (library.Find(spec.type, spec.name) != 0) continue;
        HostLibPart part;
        part.type = spec.type;
        part.name = spec.name;
        part.preinstalled = true;
        std::size_t count = 0;
        std::vector<std::uint8_t> records = ParamRecords(spec.blocks, count);
        if (count > 0) {
            part.params = std::move(records);
            part.paramArrays.resize(count);
        }
        library.Add(part);
    }
}
