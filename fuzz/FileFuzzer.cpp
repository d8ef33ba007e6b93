// Fuzz target: a whole-file read of arbitrary bytes, then validation, a write and a second read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "entities/IFC151Exchange.h"
#include "fuzz/MemoryChannel.h"
#include "step/file/IFC_File.h"
#include "step/file/IFC_Report.h"
#include "step/write/IFC_HeaderEntities.h"

namespace {

// Writes the model under the header that was read and answers the text written.
std::string WriteBack(MemoryChannel<IFC_File>& file) {
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    file.GetFileName(fileName);
    file.GetFileDescription(description);
    file.Write("fuzz-out.ifc", 0, fileName, description, true, false);
    return file.Output();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool installed = [] {
        IFC_InstallIfc151Exchange();
        return true;
    }();
    (void)installed;
    static IFC_MessageLog log;
    IFC_SetMessageLog(&log);
    IFC_MessageHook = nullptr;

    std::string written;
    {
        MemoryChannel<IFC_File> file;
        file.SetInput(data, size);
        if (file.Read("fuzz.ifc", false)) {
            file.Validate();
        }
        written = WriteBack(file);
    }
    // What the writer produced must read back without trouble of its own.
    {
        MemoryChannel<IFC_File> again;
        again.SetInput(reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
        again.Read("fuzz-again.ifc", false);
        WriteBack(again);
    }
    log.Clear();
    return 0;
}
