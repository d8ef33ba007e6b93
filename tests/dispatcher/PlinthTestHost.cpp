// A simulated host with the built Lintel and Plinth loaded and started, and files to open in it.
#include "tests/dispatcher/PlinthTestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/portway/IOFactory.h"
#include "platform/vxroot/db02Manager.h"

extern "C" IOFactory* GetFactory();

using namespace tectora;

namespace {

std::size_t LoadAndStart(TectoraHost& host, const char* library) {
    const int addOn = host.LoadAddOn(std::string(LINTEL_BIN_DIR) + "/" + library);
    EXPECT_GE(addOn, 0) << host.LastError();
    EXPECT_TRUE(host.StartAddOn(addOn)) << host.LastError();
    return static_cast<std::size_t>(addOn);
}

}  // namespace

PlinthTestHost::PlinthTestHost(const PlinthHostSetup& setup) {
    db02Manager::Clear();
    host_.SetApplication(setup.kind, host_.State().versionCode, host_.State().release);
    for (int slot : setup.emptySlots) host_.EmptySlot(slot);
    for (const auto& [slot, code] : setup.failingSlots) host_.FailSlot(slot, code);
    if (setup.withLintel) lintel_ = LoadAndStart(host_, "libLintel.so");
    plinth_ = LoadAndStart(host_, "libPlinth.so");
}

ModuleIdentifier PlinthTestHost::LintelIdentifier() const {
    ModuleIdentifier identifier{};
    const HostAddOn& lintel = host_.State().addOns.at(lintel_);
    if (lintel.moduleId) std::memcpy(&identifier, lintel.moduleId->data(), sizeof identifier);
    return identifier;
}

std::int32_t PlinthTestHost::OpenFile(const std::optional<std::string>& path, std::int16_t method) {
    FileTypeParams params{};
    params.method = method;
    return OpenFile(path, params);
}

std::int32_t PlinthTestHost::OpenFile(const std::optional<std::string>& path,
                                      FileTypeParams& params) {
    IOFactory* factory = GetFactory();
    IOLocation* location =
        path ? factory->ops->NewLocationFromPath(factory, path->c_str()) : nullptr;
    params.location = location;
    const std::int32_t answer = host_.CallFileTypeHandler(PlinthIndex(), 1, params);
    if (location != nullptr) factory->ops->DeleteLocation(factory, location);
    return answer;
}

std::string WriteTempFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

std::string ExchangeFixture(const std::string& name) {
    return std::string(LINTEL_TEST_DIR) + "/exchange/fixtures/" + name;
}

void tectora::PrintTo(const ModuleIdentifier& identifier, std::ostream* out) {
    *out << std::hex << "{0x" << identifier.developer << ", 0x" << identifier.local << "}"
         << std::dec;
}
