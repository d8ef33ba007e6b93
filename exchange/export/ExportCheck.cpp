// ExportCheck: the model an export built is validated before it is written.
#include "exchange/export/ExportCheck.h"

#include <algorithm>
#include <string_view>

#include "addon/elements/ElementTypeIds.h"
#include "step/file/IFC_File.h"
#include "step/file/IFC_Report.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_Instance.h"
#include "step/store/IFC_InstanceList.h"

namespace {

// An instance of the built model that would be written invalid.
constexpr int kInvalidInstanceCode = 20057;
// The findings that mean the export itself made an instance invalid: a value missing where the
// schema asks for one (a real that is not finite is written "$"), an unset typed parameter or
// list element, and a list of the wrong size. Texts and references carried over from a source
// that held them already are not the export's doing.
constexpr int kExportFaultCodes[] = {20046, 20048, 20049, 20050};

bool IsExportFault(std::string_view message) {
    // The message is the 10-character severity prefix, the code and ": ".
    constexpr std::size_t kCodeAt = 10;
    for (const int code : kExportFaultCodes) {
        const std::string lead = std::to_string(code) + ":";
        if (message.size() > kCodeAt && message.substr(kCodeAt, lead.size()) == lead) return true;
    }
    return false;
}

// At most this many instances are named; the count of the others follows.
constexpr std::size_t kNamedInstances = 10;

// Validates every instance a write puts out, with the messages kept apart from the report log,
// and hands each error message to use with its instance.
template <typename Use>
void EachError(IFC_File& file, Use use) {
    IFC_MessageLog log;
    IFC_MessageLog* previousLog = IFC_SetMessageLog(&log);
    const IFC_MessageHookFn previousHook = IFC_MessageHook;
    IFC_MessageHook = nullptr;
    {
        IFC_ReorderSuspension suspension(file);
        for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            const std::uint32_t first = log.MessageCount();
            if (IFC_File::ValidateInstance(*i)) continue;
            for (std::uint32_t m = first; m < log.MessageCount(); ++m) {
                const IFC_String& text = log.Message(m);
                if (text.IsSet() && text.View().rfind("Error", 0) == 0) use(*i, text.View());
            }
        }
    }
    IFC_MessageHook = previousHook;
    IFC_SetMessageLog(previousLog);
}

const char* EntityName(const IFC_Instance& instance) {
    const std::int32_t leaf = instance.type_ != nullptr ? instance.type_->leaf_ : -1;
    const IFC_EntityDesc* desc = leaf >= 0 ? IFC_GetEntityDesc(static_cast<std::uint32_t>(leaf))
                                           : nullptr;
    return desc != nullptr && desc->name[0] != '\0' ? desc->name : "complex instance";
}

void ReportInvalidInstance(const IFC_Instance& instance, const CXExportedElements& elements) {
    const CXExportedElements::Element* element = elements.Find(instance.number_);
    if (element == nullptr) {
        IFC_ReportFormat(kInvalidInstanceCode,
                         "Instance #%u (%s) would be written invalid; the file is not written!",
                         instance.number_, EntityName(instance));
        return;
    }
    IFC_ReportFormat(kInvalidInstanceCode,
                     "Instance #%u (%s) made for the host %s %d (GlobalId '%s') would be written "
                     "invalid; the file is not written!",
                     instance.number_, EntityName(instance), HostTypeName(element->type),
                     static_cast<int>(element->index), element->globalId.c_str());
}

}  // namespace

const char* HostTypeName(std::int32_t type) {
    struct TypeName {
        std::int32_t type;
        const char* name;
    };
    static constexpr TypeName kNames[] = {
        {WallTypeId(), "wall"},  {ColumnTypeId(), "column"}, {BeamTypeId(), "beam"},
        {WindowTypeId(), "window"}, {DoorTypeId(), "door"}, {ObjectTypeId(), "object"},
        {LampTypeId(), "lamp"},  {SlabTypeId(), "slab"},     {RoofTypeId(), "roof"},
        {MeshTypeId(), "mesh"},  {ZoneTypeId(), "zone"}};
    for (const TypeName& entry : kNames) {
        if (entry.type == type) return entry.name;
    }
    return "element";
}

void CXExportedElements::Begin(const IFC_File& file, std::int32_t type, std::int32_t index) {
    Element element;
    element.first = file.Count() == 0 ? 1 : file.HighestNumber() + 1;
    element.type = type;
    element.index = index;
    elements_.push_back(std::move(element));
}

void CXExportedElements::End(const IFC_File& file, const char* globalId) {
    if (elements_.empty()) return;
    Element& element = elements_.back();
    element.last = file.Count() == 0 ? 0 : file.HighestNumber();
    if (globalId != nullptr) element.globalId = globalId;
    // An element that made no instance above the others needs no range.
    if (element.last < element.first) elements_.pop_back();
}

const CXExportedElements::Element* CXExportedElements::Find(std::uint32_t number) const {
    const auto after = std::upper_bound(
        elements_.begin(), elements_.end(), number,
        [](std::uint32_t n, const Element& element) { return n < element.first; });
    if (after == elements_.begin()) return nullptr;
    const Element& element = *(after - 1);
    return number <= element.last ? &element : nullptr;
}

std::unordered_set<std::string> ModelErrors(IFC_File& file) {
    std::unordered_set<std::string> errors;
    EachError(file, [&errors](IFC_Instance&, std::string_view text) { errors.emplace(text); });
    return errors;
}

bool CheckExportedModel(IFC_File& file, const std::unordered_set<std::string>& before,
                        const CXExportedElements& elements) {
    std::vector<std::string> found;
    std::vector<const IFC_Instance*> instances;
    EachError(file, [&](IFC_Instance& instance, std::string_view text) {
        if (!IsExportFault(text) || before.count(std::string(text)) != 0) return;
        found.emplace_back(text);
        if (instances.empty() || instances.back() != &instance) instances.push_back(&instance);
    });
    if (found.empty()) return true;
    for (std::size_t n = 0; n < found.size() && n < kNamedInstances * 4; ++n) {
        if (IFC_MessageHook != nullptr) IFC_MessageHook(found[n].c_str());
    }
    for (std::size_t n = 0; n < instances.size() && n < kNamedInstances; ++n) {
        ReportInvalidInstance(*instances[n], elements);
    }
    if (instances.size() > kNamedInstances) {
        IFC_ReportFormat(kInvalidInstanceCode, "%u further instances would be written invalid!",
                         static_cast<unsigned>(instances.size() - kNamedInstances));
    }
    return false;
}
