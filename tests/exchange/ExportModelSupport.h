// Test helper: an exchange file that an export builds into, numbered GlobalIds and its DATA text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "exchange/file/FI2File.h"
#include "platform/vxroot/SystemSources.h"
#include "tests/addon/host/AddOnTestHost.h"
#include "tests/schema/ExchangeTestSupport.h"

// A started host, whose file channel the exchange file writes through. GUID n of a test has
// Data1 = n and every other byte 0: its GlobalId is "0000" and the base-85 digit of n, then
// fifteen zeros ("00001000000000000000" for the first).
class ExportModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallExchange();
        ASSERT_TRUE(host_.Start());
        guidCount_ = 0;
        SystemSources::SetGuidSource([this]() -> std::optional<SystemSources::Guid> {
            const std::uint32_t n = ++guidCount_;
            SystemSources::Guid guid{};
            guid[0] = static_cast<std::uint8_t>(n);
            guid[1] = static_cast<std::uint8_t>(n >> 8);
            return guid;
        });
    }
    void TearDown() override { SystemSources::Reset(); }

    // The DATA records of the model as the file writer puts them out, one a line (LF only).
    static std::string DataOf(FI2File& file) {
        const std::string path = testing::TempDir() + "export_model.ifc";
        std::string name = "export_model.ifc";
        std::string pathText = path;
        FileNames names;
        names.name = name.data();
        names.path = pathText.data();
        const xL<IFC_String> none;
        const IFC_FileNameHeader fileName(IFC_String("t"), none, none, "", IFC_String("o"),
                                          IFC_String("z"));
        const IFC_FileDescriptionHeader description(none);
        MessageCapture capture;
        const bool written = file.Write(names, 0, fileName, description, false, false);
        std::string bytes = written ? ReadFileBytes(path.c_str()) : "<write failed>";
        std::remove(path.c_str());
        std::erase(bytes, '\r');
        return DataSection(bytes);
    }
    std::string Data() { return DataOf(file_); }
    // The record #n of DATA records, without its number and semicolon; empty when it is not
    // written.
    static std::string Record(const std::string& data, std::uint32_t n) {
        const std::string start = "#" + std::to_string(n) + "=";
        std::size_t at = ("\n" + data).find("\n" + start);
        if (at == std::string::npos) return "";
        at += start.size();
        return data.substr(at, data.find(";\n", at) - at);
    }

    // The DATA records read into a model of their own, kept until the test ends. With
    // expectValid clear, a model that fails validation is kept as read.
    IFC_File& ReadBack(const std::string& data, bool expectValid = true) {
        const TempSource source(ExchangeText(data), "read_back.ifc");
        MessageCapture capture;
        const bool read = reread_.Read(source.Path(), false);
        EXPECT_TRUE(read || !expectValid);
        return reread_;
    }

    // Reads the DATA records into the exchange file the export writes into.
    bool ReadInto(const std::string& data) { return ReadDataInto(file_, data); }
    // Reads the DATA records into file, wholly.
    static bool ReadDataInto(FI2File& file, const std::string& data) {
        std::string name = "earlier.ifc";
        std::string path = testing::TempDir() + name;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) return false;
        const std::string text = ExchangeText(data);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        FileNames names;
        names.name = name.data();
        names.path = path.data();
        MessageCapture capture;
        const bool read = file.Read(names, false);
        std::remove(path.c_str());
        return read;
    }

    // The instance #number of a model, null when it has none.
    template <class Handle>
    static Handle InstanceNumbered(IFC_File& model, std::uint32_t number) {
        for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            if (i->number_ == number) return Handle(i);
        }
        return Handle();
    }

    AddOnTestHost host_;
    FI2File file_{nullptr, 0, 0};
    IFC_File reread_;
    std::uint32_t guidCount_ = 0;
};
