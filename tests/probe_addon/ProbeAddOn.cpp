// ProbeAddOn: registers "ifc" for saving and menu 32501, and answers them in a way tests can see.
//
// Saving with method 4 runs the modal dialog "Probe Options" (700) and writes only after OK;
// method 5 writes without a dialog. The file holds one line naming the method; a file that
// cannot be written answers -1. Menu command 1 shows the file dialog "Probe File", command 2
// answers a failure, every other command answers 0.
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "platform/portway/IOFactory.h"
#include "platform/tectora/TectoraApi.h"
#include "platform/vitrine/FileDialog.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vitrine/VitrineTable.h"
#include "tests/platform/vitrine/VxdgBuilder.h"

using namespace tectora;

extern "C" IOFactory* GetFactory();

namespace {

constexpr std::int32_t kMenuId = 32501;
constexpr std::int16_t kDialogId = 700;
constexpr std::uint32_t kSaveMethods = 0x18;

const HostFunc* hostTable = nullptr;

template <int Slot>
SlotFunc<Slot> Host() {
    return reinterpret_cast<SlotFunc<Slot>>(hostTable[Slot]);
}

std::string PathOf(const void* location) {
    struct Sink : IOPathSink {
        std::string text;
    } sink;
    sink.assign = [](IOPathSink* self, const char* text) {
        static_cast<Sink*>(self)->text = text != nullptr ? text : "";
    };
    const auto* place = static_cast<const IOLocation*>(location);
    if (place == nullptr || place->ops->GetPath(place, &sink) != kIOOk) return "";
    return sink.text;
}

std::int16_t EndOnButtons(std::int16_t message, std::int16_t, std::int16_t item, void*, void*) {
    return message == kVitrineMsgClick && (item == 1 || item == 2) ? item : 0;
}

bool ConfirmedOptions() {
    Vitrine::SetResourceSource([](std::int16_t id) -> std::optional<std::vector<std::uint8_t>> {
        if (id != kDialogId) return std::nullopt;
        return VxdgBuilder(4, "Probe Options", 2).Button(1, "OK").Button(2, "Cancel").Finish();
    });
    auto modal = reinterpret_cast<VitrineModalDialogFn>(vitrineFt[kVitrineModalDialog]);
    const std::int16_t item = modal(kDialogId, &EndOnButtons, nullptr);
    Vitrine::SetResourceSource(nullptr);
    return item == 1;
}

std::int32_t FileType(const FileTypeParams* params) {
    if (params == nullptr || (params->method != 4 && params->method != 5)) return 0;
    if (params->method == 4 && !ConfirmedOptions()) return -1;
    std::ofstream file(PathOf(params->location), std::ios::binary);
    file << "probe method " << params->method << "\n";
    file.close();
    return file ? 0 : -1;
}

std::int32_t Menu(const MenuParams* params) {
    if (params->command == 1) {
        Vitrine::FileDialog dialog(Vitrine::FileDialog::Type::OpenFile);
        dialog.SetTitle("Probe File");
        dialog.Invoke();
    }
    return params->command == 2 ? APIERR_FAILURE : 0;
}

std::int32_t CheckEnvironment(void* environment) {
    auto* record = static_cast<EnvironmentRecord*>(environment);
    std::strcpy(record->name, "Probe");
    return 0;
}

std::int32_t RegisterInterface() {
    FileTypeRegistration fileType{};
    fileType.typeIndex = 1;
    fileType.fileType = FourCc("TEXT");
    std::strcpy(fileType.extension, "ifc");
    fileType.methodMask = kSaveMethods;
    Host<kSlotFileTypeRegister>()(&fileType);
    MenuRegistration menu{};
    menu.menuList = kMenuId;
    return Host<kSlotMenuRegister>()(&menu);
}

std::int32_t InstallHandlers(std::uint32_t token) {
    Host<kSlotFileTypeInstallHandler>()(token, 1, &FileType);
    return Host<kSlotMenuInstallHandler>()(token, kMenuId, &Menu);
}

std::int32_t ReleaseResources() { return 0; }

}  // namespace

extern "C" __attribute__((visibility("default"))) void GetExportedFuncAddrs(EntryTable* table) {
    *table = EntryTable{};
    table->version = kEntryTableVersion;
    table->checkEnvironment = &CheckEnvironment;
    table->registerInterface = &RegisterInterface;
    table->installHandlers = &InstallHandlers;
    table->releaseResources = &ReleaseResources;
}

extern "C" __attribute__((visibility("default"))) std::int32_t SetImportedFuncAddrs(
    const HostFunc* table) {
    hostTable = table;
    return 0;
}
