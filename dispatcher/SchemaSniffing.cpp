// SchemaSniffing: finding the add-on that serves the schema an IFC file names in its header.
#include "dispatcher/SchemaSniffing.h"

#include <cstdio>
#include <string>

#include "addon/host/HostCalls.h"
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

// The messages of a file that could not be opened or read, as the IFC toolkit words them.
constexpr const char* kCannotOpenMessage = "Error     20029: <%s>: Couldn't open the file!";
constexpr const char* kCannotReadMessage =
    "Error     20058: <%s>: Couldn't read the file; the input ends here, before the end of the "
    "file!";

// The path a location gives.
struct PathText : IOPathSink {
    std::string text;
    PathText() { assign = &Assign; }
    static void Assign(IOPathSink* self, const char* text) {
        static_cast<PathText*>(self)->text = text != nullptr ? text : "";
    }
};

// Writes the message, with the location's path, into the host's report window in pieces of at
// most 255 characters, as the report log writes its lines.
void ReportUnreadable(const IOLocation* location, const char* format) {
    PathText path;
    if (location->ops->GetPath != nullptr) location->ops->GetPath(location, &path);
    const int length = std::snprintf(nullptr, 0, format, path.text.c_str());
    if (length <= 0) return;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, path.text.c_str());
    text.resize(static_cast<std::size_t>(length));
    constexpr std::size_t kHostPiece = 255;
    for (std::size_t at = 0; at < text.size(); at += kHostPiece) {
        Host_Report_WriteLine(text.substr(at, kHostPiece).c_str(), false);
    }
}

}  // namespace

bool SniffIfcSchema(const IOLocation* location, ModuleIdentifier* target, bool* unreadable) {
    if (unreadable != nullptr) *unreadable = false;
    if (location == nullptr || location->ops->Status(location) != kIOOk) return false;
    CIOFactoryUse use;
    CIO::File file(location, false);
    const bool opened =
        file.Status() == kIOOk && (file.IsOpen() || file.Open(kIOModeRead) == kIOOk);
    char header[kReadLimit + 1] = {};
    std::uint32_t countRead = 0;
    const bool read = opened && file.Read(header, kReadLimit, &countRead) == kIOOk;
    if (opened) file.Close();
    if (!read) {
        // Not a file of another schema: one that could not be looked at.
        ReportUnreadable(location, opened ? kCannotReadMessage : kCannotOpenMessage);
        if (unreadable != nullptr) *unreadable = true;
        return false;
    }
    if (countRead < kShortestHeader || !Contains(header, "FILE_SCHEMA")) return false;
    for (const SchemaRow& row : kSchemaTable) {
        if (Contains(header, row.schema)) {
            if (target != nullptr) *target = row.addOn;
            return true;
        }
    }
    return false;
}
