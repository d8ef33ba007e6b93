// SchemaSniffing: finding the add-on that serves the schema an IFC file names in its header.
#include "dispatcher/SchemaSniffing.h"

#include "addon/io/CIOFile.h"
#include "platform/vxroot/ch03Manager.h"

using tectora::FourCc;
using tectora::ModuleIdentifier;

namespace {

constexpr std::uint32_t kReadLimit = 1999;
constexpr std::uint32_t kShortestHeader = 101;

// The add-ons of one maker share the developer part; Lintel's identifier is the one its module
// identifier resource holds.
constexpr std::uint32_t kDeveloper = FourCc("LINT");

struct SchemaRow {
    const char* schema;
    ModuleIdentifier addOn;
};

// Searched in this order; "IFC2X_FINAL" is not part of "IFC2X2_FINAL", so the two never meet.
constexpr SchemaRow kSchemaTable[] = {
    {"IFC151", {kDeveloper, FourCc("IFC1")}},
    {"IFC20_LONGFORM", {kDeveloper, FourCc("IF20")}},
    {"IFC2X_FINAL", {kDeveloper, FourCc("IF2X")}},
    {"IFC2X2_FINAL", {kDeveloper, FourCc("I2X2")}},
};

bool Contains(const char* text, const char* pattern) {
    return ch03Manager::FindText(pattern, text, -1, ch03Manager::kIgnoreCase, 0) >= 0;
}

}  // namespace

bool SniffIfcSchema(const IOLocation* location, ModuleIdentifier* target) {
    if (location == nullptr || location->ops->Status(location) != kIOOk) return false;
    CIOFactoryUse use;
    CIO::File file(location, false);
    if (file.Status() != kIOOk) return false;
    // A failed open or read shows in the count of bytes read.
    if (!file.IsOpen()) file.Open(kIOModeRead);
    char header[kReadLimit + 1] = {};
    std::uint32_t countRead = 0;
    file.Read(header, kReadLimit, &countRead);
    file.Close();
    if (countRead < kShortestHeader || !Contains(header, "FILE_SCHEMA")) return false;
    for (const SchemaRow& row : kSchemaTable) {
        if (Contains(header, row.schema)) {
            if (target != nullptr) *target = row.addOn;
            return true;
        }
    }
    return false;
}
