// TectoraDrafting: reading the file of --drafting into the host's project.
#include "tools/tectora/TectoraDrafting.h"

#include <cerrno>

#include "platform/host/HostDrafting.h"
#include "platform/host/HostProject.h"
#include "platform/vxroot/SystemFiles.h"

bool DraftIfAsked(HostState& state, const std::string& file, std::string& error) {
    if (file.empty()) return true;
    // A file that cannot be read whole (a folder, a read error) is refused, not taken as empty; a
    // named pipe, a device or a file past the bound is refused at once, never waited on or read.
    std::string text;
    if (!SystemFiles::ReadWholeFile(file, text)) {
        error = "--drafting " + file + ": the file cannot be read: " +
                SystemFiles::ReadFailureText(errno);
        return false;
    }
    std::string reason;
    if (!AddHostDrafting(text, state.Part<HostProject>(), &reason)) {
        error = "--drafting " + file + ": " + reason;
        return false;
    }
    return true;
}
