// Everything the simulated host keeps: add-ons, registrations, handlers, the report window, the
// call log and switches, and the parts that each area of the host adds.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/HostCallLog.h"
#include "platform/tectora/TectoraApi.h"

// An add-on as the host holds it, with the answers of its entries.
struct HostAddOn {
    std::string name;  // file name without folder, "lib" and extension
    std::string path;
    void* module = nullptr;  // null for an add-on linked into the host's own program
    tectora::GetExportedFuncAddrsFunc getExported = nullptr;
    tectora::SetImportedFuncAddrsFunc setImported = nullptr;
    std::uint32_t token = 0;
    tectora::EntryTable entries{};
    tectora::EnvironmentRecord environment{};
    std::optional<std::array<std::uint8_t, 8>> moduleId;  // resource "MDID" 32500
    std::int32_t checkAnswer = 0;
    std::int32_t registerAnswer = 0;
    std::int32_t installAnswer = 0;
    std::int32_t releaseAnswer = 0;
    bool started = false;
};

struct HostFileTypeEntry {
    int addOn = 0;  // index into HostState::addOns
    tectora::FileTypeRegistration record{};
};

struct HostMenuEntry {
    int addOn = 0;
    tectora::MenuRegistration record{};
};

struct HostModuleCommandEntry {
    int addOn = 0;
    std::uint32_t command = 0;
    std::int32_t version = 0;
};

struct HostFileTypeHandler {
    int addOn = 0;
    std::int32_t typeIndex = 0;
    tectora::FileTypeHandlerFunc handler = nullptr;
};

struct HostMenuHandler {
    int addOn = 0;
    std::int32_t menuId = 0;
    tectora::MenuHandlerFunc handler = nullptr;
};

struct HostProjectHandler {
    int addOn = 0;
    std::uint32_t eventMask = 0;
    tectora::ProjectEventHandlerFunc handler = nullptr;
};

struct HostModuleCommandHandler {
    int addOn = 0;
    std::uint32_t command = 0;
    std::int32_t version = 0;
    tectora::ModuleCommandHandlerFunc handler = nullptr;
};

// A module command that an add-on called through slot 271: the caller, the target's identifier
// (none for a null target), the command and version, the parameter record as it was passed (its
// address, and a copy of its bytes taken before the command ran), the two further words and the
// answer the caller received.
struct HostModuleCommandCall {
    int caller = -1;
    std::optional<tectora::ModuleIdentifier> target;
    std::uint32_t command = 0;
    std::int32_t version = 0;
    const void* params = nullptr;
    std::optional<tectora::FileTypeParams> record;
    std::int32_t fifth = 0;
    std::int32_t sixth = 0;
    std::int32_t answer = 0;
};

// An operation bracket (slots 55 and 56): the add-on that began it, its title, and whether it
// was ended.
struct HostOperation {
    int addOn = -1;
    std::string title;
    bool ended = false;
};

struct HostReportLine {
    std::string text;
    bool flag = false;
};

// Base of the parts that areas of the host add to its state.
struct HostStatePart {
    virtual ~HostStatePart() = default;
};

class HostState {
public:
    // ---- add-ons and the one running an entry or handler now (-1: none) ----
    std::vector<HostAddOn> addOns;
    int activeAddOn = -1;

    // ---- what the add-ons registered and installed ----
    std::vector<HostFileTypeEntry> fileTypes;
    std::vector<HostMenuEntry> menus;
    std::vector<HostModuleCommandEntry> moduleCommands;
    int registrationFinishCount = 0;
    std::vector<HostFileTypeHandler> fileTypeHandlers;
    std::vector<HostMenuHandler> menuHandlers;
    std::vector<HostProjectHandler> projectHandlers;
    std::vector<HostModuleCommandHandler> moduleCommandHandlers;
    std::vector<bool> entryFlags;  // slot 50's argument, in call order

    // ---- module commands called and operation brackets, in call order ----
    std::vector<HostModuleCommandCall> moduleCommandCalls;
    std::vector<HostOperation> operations;

    // ---- the report window (slot 60) ----
    std::vector<HostReportLine> reportWindow;

    // ---- the answer to 'APPL' ----
    std::uint32_t applicationKind = 0;
    std::uint16_t versionCode = 4;
    std::uint16_t release = 1;

    // ---- test switches and the call log ----
    HostCallLog calls;
    // Slots handed to the add-ons as null (applied when the table is built, at load).
    std::vector<int> emptySlots;
    // Slots that answer the given code without doing anything (void slots just return).
    std::map<int, std::int32_t> failingSlots;

    // The add-on with the given token, or -1.
    int AddOnOfToken(std::uint32_t token) const {
        if (token == 0) return -1;
        for (std::size_t i = 0; i < addOns.size(); ++i) {
            if (addOns[i].token == token) return static_cast<int>(i);
        }
        return -1;
    }
    // The add-on a call with this token came from: by token, else the active add-on.
    int CallingAddOn(std::uint32_t token) const {
        const int byToken = AddOnOfToken(token);
        return byToken >= 0 ? byToken : activeAddOn;
    }

    // The part of type T that an area of the host keeps, made on first use. T derives from
    // HostStatePart and has a default constructor.
    template <typename T>
    T& Part() {
        const std::size_t number = PartNumber<T>();
        if (number < parts_.size()) {
            if (HostStatePart* part = parts_[number].get()) return static_cast<T&>(*part);
        }
        return NewPart<T>(number);
    }
    // Replaces the part of type T by a new one, as a new project or session finds it.
    template <typename T>
    T& ResetPart() {
        std::unique_ptr<HostStatePart>& slot = Slot(PartNumber<T>());
        slot.reset();
        slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

private:
    // Every part type gets a number on its first use, the same in every state: the slots are
    // found by index, since the host asks for its parts at every call.
    static std::size_t NewPartNumber();
    template <typename T>
    static std::size_t PartNumber() {
        static const std::size_t number = NewPartNumber();
        return number;
    }
    // The first use of a part, kept out of the common path.
    template <typename T>
    [[gnu::noinline]] T& NewPart(std::size_t number) {
        std::unique_ptr<HostStatePart>& slot = Slot(number);
        slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    std::unique_ptr<HostStatePart>& Slot(std::size_t number) {
        if (number >= parts_.size()) parts_.resize(number + 1);
        return parts_[number];
    }

    std::vector<std::unique_ptr<HostStatePart>> parts_;
};

// The state of the host that is running now; null when there is none. The host's slot
// functions reach their state through it, at every call.
inline constinit HostState* theCurrentHostState = nullptr;

inline HostState* CurrentHostState() { return theCurrentHostState; }
inline void SetCurrentHostState(HostState* state) { theCurrentHostState = state; }
