// ExportCheck: the model an export built is validated before it is written, so that a save never
// writes a file that holds errors its model did not hold before the export.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class IFC_File;

// The name a report gives a host element type ("wall", "column", ...; "element" for others).
const char* HostTypeName(std::int32_t type);

// The instances an export made for each host element, as the ranges of the numbers the file
// gave them while the element was exported.
class CXExportedElements {
public:
    // Before the element (type, index) is exported into file.
    void Begin(const IFC_File& file, std::int32_t type, std::int32_t index);
    // After it, with the GlobalId the element was written under (may be null).
    void End(const IFC_File& file, const char* globalId);

    struct Element {
        std::uint32_t first = 0;  // the numbers [first, last] were given while it was exported
        std::uint32_t last = 0;
        std::int32_t type = 0;
        std::int32_t index = 0;
        std::string globalId;
    };
    // The element whose export made instance number; null when none did.
    const Element* Find(std::uint32_t number) const;

private:
    std::vector<Element> elements_;  // in export order, so by ascending numbers
};

// The error messages that validating every instance of the file reports, kept from the report
// log: the findings a read of the written file would report about its instances.
std::unordered_set<std::string> ModelErrors(IFC_File& file);

// Validates the model an export built. Every error that `before` (the model's errors before the
// export) does not hold is reported, with a line (code 20057) naming the instance and the host
// element whose export made it. True when there is none, and the model may be written.
bool CheckExportedModel(IFC_File& file, const std::unordered_set<std::string>& before,
                        const CXExportedElements& elements);
