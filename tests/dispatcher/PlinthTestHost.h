// A simulated host with the built Lintel and Plinth loaded and started, and files to open in it.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/TectoraHost.h"

// The identifiers Plinth gives the add-ons of the other schemas, outside this system.
constexpr tectora::ModuleIdentifier kIfc20AddOn = {tectora::FourCc("LINT"),
                                                   tectora::FourCc("IF20")};
constexpr tectora::ModuleIdentifier kIfc2xAddOn = {tectora::FourCc("LINT"),
                                                   tectora::FourCc("IF2X")};
constexpr tectora::ModuleIdentifier kIfc2x2AddOn = {tectora::FourCc("LINT"),
                                                    tectora::FourCc("I2X2")};

// What the host is like: PlinthHostSetup().Kind(2).WithoutLintel().EmptySlot(271).
struct PlinthHostSetup {
    std::uint32_t kind = 0;       // the application kind the host answers
    bool withLintel = true;       // Lintel is loaded (first) and started
    std::vector<int> emptySlots;  // slots handed to the add-ons as null
    std::vector<std::pair<int, std::int32_t>> failingSlots;

    PlinthHostSetup Kind(std::uint32_t applicationKind) const {
        PlinthHostSetup setup = *this;
        setup.kind = applicationKind;
        return setup;
    }
    PlinthHostSetup WithoutLintel() const {
        PlinthHostSetup setup = *this;
        setup.withLintel = false;
        return setup;
    }
    PlinthHostSetup EmptySlot(int slot) const {
        PlinthHostSetup setup = *this;
        setup.emptySlots.push_back(slot);
        return setup;
    }
    PlinthHostSetup FailSlot(int slot, std::int32_t code) const {
        PlinthHostSetup setup = *this;
        setup.failingSlots.emplace_back(slot, code);
        return setup;
    }
};

// Loads and starts the add-ons as the setup asks. The destructor releases and unloads them.
class PlinthTestHost {
public:
    explicit PlinthTestHost(const PlinthHostSetup& setup = PlinthHostSetup());
    PlinthTestHost(const PlinthTestHost&) = delete;
    PlinthTestHost& operator=(const PlinthTestHost&) = delete;

    TectoraHost& Host() { return host_; }
    HostState& State() { return host_.State(); }
    const HostAddOn& Plinth() const { return host_.State().addOns[plinth_]; }
    int PlinthIndex() const { return static_cast<int>(plinth_); }
    // Lintel's module identifier as the host read it from Lintel's resources.
    tectora::ModuleIdentifier LintelIdentifier() const;

    // Calls Plinth's file-type handler for type index 1 with the method and a location of the
    // I/O library made from the path (none for no path; an empty path gives an invalid one).
    std::int32_t OpenFile(const std::optional<std::string>& path, std::int16_t method = 1);
    // The same with a record the caller fills; its location is set to the file's.
    std::int32_t OpenFile(const std::optional<std::string>& path, tectora::FileTypeParams& params);

private:
    TectoraHost host_;
    std::size_t lintel_ = 0;
    std::size_t plinth_ = 0;
};

// Writes bytes to a new file in the test program's temporary folder; answers its path.
std::string WriteTempFile(const std::string& name, std::string_view bytes);

// The path of a fixture of tests/exchange/fixtures.
std::string ExchangeFixture(const std::string& name);

namespace tectora {
// Shows an identifier in a failed expectation as its two parts in hexadecimal.
void PrintTo(const ModuleIdentifier& identifier, std::ostream* out);
}  // namespace tectora
