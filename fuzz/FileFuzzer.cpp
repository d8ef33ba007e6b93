// Fuzz target: a whole-file read of arbitrary bytes, then validation, a write and a second read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "entities/IFC151Exchange.h"
#include "fuzz/FileBytes.h"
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

    bool readAll = false;
    {
        MemoryChannel<IFC_File> file;
        file.SetInput(data, size);
        if (file.Read("fuzz.ifc", false)) {
            file.Validate();
        }
        readAll = file.HasReadAll() && file.CheckSchema();
        WriteBack(file);
    }
    // What the writer produced reads back and writes again; with LINTEL_FUZZ_ROUNDTRIP=1 the two
    // writes must give the same bytes, so that a write that loses or changes what a read of it
    // would see is a finding. That holds for a model read whole from a file of the schema, the
    // only one a save or check writes: a read that ended early or found no schema in a broken
    // header keeps the records it dropped as they stood, and their text may hold what a later
    // read takes for the end of the header or of the section.
    static const bool compare = [] {
        const char* flag = std::getenv("LINTEL_FUZZ_ROUNDTRIP");
        return flag != nullptr && std::string(flag) == "1";
    }();
    const std::string first = FileBytes(OutputPath());
    {
        IFC_File again;
        again.Read(OutputPath().c_str(), false);
        WriteBack(again);
    }
    const std::string second = FileBytes(OutputPath());
    std::remove(OutputPath().c_str());
    if (compare && readAll && first != second) {
        std::fprintf(stderr,
                     "the written file changes when read and written again:\n%s\n----\n%s\n",
                     first.c_str(), second.c_str());
        __builtin_trap();
    }
    log.Clear();
    return 0;
}
