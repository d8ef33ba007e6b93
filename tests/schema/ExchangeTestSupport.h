// Test helpers for whole exchange files: a file of DATA records, reading it, writing the model
// back.
#pragma once

#include <string>
#include <string_view>

#include "entities/IFC151Exchange.h"
#include "step/file/IFC_File.h"
#include "step/write/IFC_HeaderEntities.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/TempSource.h"

// A complete exchange file around `data` with the given implementation level.
inline std::string ExchangeText(std::string_view data, std::string_view level = "2;1",
                                std::string_view schema = "'IFC151'") {
    std::string text = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('test'),'";
    text += level;
    text += "');\nFILE_NAME('t.ifc','2026-01-01T00:00:00',('a'),('b'),'p','o','z');\n";
    text += "FILE_SCHEMA((";
    text += schema;
    text += "));\nENDSEC;\nDATA;\n";
    text += data;
    text += "ENDSEC;\nEND-ISO-10303-21;\n";
    return text;
}

// Installs the exchange tables once; every test that reads or writes starts here.
inline void InstallExchange() { IFC_InstallIfc151Exchange(); }

// The instances of the model read, without those the toolkit made for derived values.
inline std::uint32_t ModelCount(IFC_File& file) {
    std::uint32_t count = 0;
    for (const IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        count += i->HasFlag(IFC_Instance::kDerived) ? 0 : 1;
    }
    return count;
}

// Writes the model of `file` under the header it read and answers the bytes written.
inline std::string WriteModel(IFC_File& file, bool spaced, std::int32_t conformance = 0) {
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    file.GetFileName(fileName);
    file.GetFileDescription(description);
    TempSource out("", "written.ifc");
    if (!file.Write(out.Path(), conformance, fileName, description, spaced, false)) {
        return "<write failed>";
    }
    return ReadFileBytes(out.Path());
}

// The DATA section of a written file, without the lines "DATA;" and "ENDSEC;".
inline std::string DataSection(const std::string& bytes) {
    const std::size_t start = bytes.find("DATA;\n");
    const std::size_t end = bytes.rfind("ENDSEC;\n");
    if (start == std::string::npos || end == std::string::npos || end < start) {
        return "";
    }
    return bytes.substr(start + 6, end - start - 6);
}
