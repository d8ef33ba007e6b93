// Fuzz target: a whole-file read of arbitrary bytes, then validation, a write and a second read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "entities/IFC151Exchange.h"
#include "fuzz/MemoryChannel.h"
#include "step/file/IFC_File.h"
#include "step/file/IFC_Report.h"
#include "step/write/IFC_HeaderEntities.h"

namespace {

// The written file of this process, in the temporary folder.
const std::string& OutputPath() {
    static const std::string path = [] {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        return (folder / ("lintel-fuzz-" + std::to_string(::getpid()) + ".ifc")).string();
    }();
    return path;
}

// Writes the model under the header that was read.
void WriteBack(IFC_File& file) {
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    file.GetFileName(fileName);
    file.GetFileDescription(description);
    file.Write(OutputPath().c_str(), 0, fileName, description, true, false);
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

    {
        MemoryChannel<IFC_File> file;
        file.SetInput(data, size);
        if (file.Read("fuzz.ifc", false)) {
            file.Validate();
        }
        WriteBack(file);
    }
    // What the writer produced must read back and write again without trouble of its own.
    {
        IFC_File again;
        again.Read(OutputPath().c_str(), false);
        WriteBack(again);
    }
    std::remove(OutputPath().c_str());
    log.Clear();
    return 0;
}
