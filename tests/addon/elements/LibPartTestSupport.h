// Parameter lists and library parts made for the tests of library-part records.
#pragma once

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "addon/elements/CXElemRecord.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"
#include "platform/host/HostHandleBlocks.h"
#include "platform/host/HostLibrary.h"
#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"

inline tectora::LibPartParam MakeNumberParam(const char* name, std::int32_t type, double value) {
    tectora::LibPartParam param{};
    param.type = type;
    std::strncpy(param.name, name, sizeof param.name - 1);
    param.value.real = value;
    return param;
}

inline tectora::LibPartParam MakeTextParam(const char* name, const char* text) {
    tectora::LibPartParam param{};
    param.type = 12;
    std::strncpy(param.name, name, sizeof param.name - 1);
    std::strncpy(param.value.text, text, sizeof param.value.text - 1);
    return param;
}

// An array parameter whose values are the given bytes (doubles, or NUL-terminated texts).
inline tectora::LibPartParam MakeArrayParam(const char* name, std::int32_t type,
                                            std::int32_t entries, const void* values,
                                            std::size_t size) {
    tectora::LibPartParam param{};
    param.type = type;
    param.arrayKind = tectora::kParamArray;
    param.firstDimension = entries;
    param.secondDimension = 1;
    std::strncpy(param.name, name, sizeof param.name - 1);
    param.value.array = NewHandle(static_cast<std::int64_t>(size));
    if (size > 0) std::memcpy(*param.value.array, values, size);
    return param;
}

// Makes the list the record's parameter list (the record takes the handles).
inline void SetRecordParams(ElemRecords records, std::int32_t i,
                            std::initializer_list<tectora::LibPartParam> params) {
    Handle list =
        NewHandle(static_cast<std::int64_t>(params.size() * sizeof(tectora::LibPartParam)));
    std::size_t k = 0;
    for (const tectora::LibPartParam& param : params) {
        std::memcpy(*list + k++ * sizeof param, &param, sizeof param);
    }
    CXElemRecord* record = GetRecordPtr(records, i);
    FreeParamArrayHandle(&record->memo.handles[tectora::kMemoParamsHandle]);
    record->memo.handles[tectora::kMemoParamsHandle] = list;
}

// A part added to the host's library; answers its index.
inline std::int32_t AddHostPart(HostState& state, std::int32_t type, const std::string& name,
                                std::vector<tectora::LibPartParam> params = {}) {
    HostLibPart part;
    part.type = type;
    part.name = name;
    if (!params.empty()) {
        std::vector<std::uint8_t> bytes(params.size() * sizeof(tectora::LibPartParam));
        std::memcpy(bytes.data(), params.data(), bytes.size());
        part.params = bytes;
        part.paramArrays.resize(params.size());
    }
    return state.Part<HostLibrary>().Add(part);
}

// A temporary folder that stands for the folder of generated library parts.
class LibPartFolder {
public:
    LibPartFolder() : path_(std::filesystem::temp_directory_path() / "libpart_records_test") {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        Portway::SetSpecialFolder(kIOSpecialLibraryParts, path_.string().c_str());
    }
    ~LibPartFolder() {
        Portway::SetSpecialFolder(kIOSpecialLibraryParts, nullptr);
        std::filesystem::remove_all(path_);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
