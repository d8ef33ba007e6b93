// WrittenModel: a model built in memory, written to a temporary file and read back, for the
// tests of the geometry writers.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "entities/IFC151Exchange.h"
#include "step/file/IFC_File.h"
#include "step/write/IFC_HeaderEntities.h"

class WrittenModel {
public:
    WrittenModel() { IFC_InstallIfc151Exchange(); }

    // The model the writers create their instances in.
    IFC_File& File() { return file_; }

    // Writes the model and answers its DATA section, one record a line.
    std::string WriteData() {
        path_ = testing::TempDir() + "/written-" + std::to_string(++writes_) + ".ifc";
        const xL<IFC_String> someone{IFC_String("test")};
        const IFC_FileNameHeader fileName(IFC_String("written"), someone, someone, "test",
                                          IFC_String("test"), IFC_String("none"));
        const IFC_FileDescriptionHeader description(someone);
        EXPECT_TRUE(file_.Write(path_.c_str(), 0, fileName, description, false, false));
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        const std::size_t begin = all.find("DATA;\n");
        const std::size_t end = all.find("ENDSEC;", begin);
        if (begin == std::string::npos || end == std::string::npos) return all;
        return all.substr(begin + 6, end - begin - 6);
    }

    // The written file read into a second model.
    IFC_File& ReadBack() {
        EXPECT_TRUE(reread_.Read(path_.c_str(), false));
        return reread_;
    }

    // The instance #number of a model, null when it has none.
    template <class Handle>
    static Handle Get(IFC_File& model, std::uint32_t number) {
        for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            if (i->number_ == number) return Handle(i);
        }
        return Handle();
    }

private:
    IFC_File file_;
    IFC_File reread_;
    std::string path_;
    int writes_ = 0;
};
