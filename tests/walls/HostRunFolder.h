// HostRunFolder: a folder of one test's files in which the command-line host opens files and
// saves them anew ("No Reloading"), with what the saves write read back.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/tools/ToolRun.h"

class HostRunFolder {
public:
    // A fresh folder with the options and library folders and the dialog answers of a save
    // that writes every element anew.
    HostRunFolder(const std::string& group, const std::string& name)
        : path_(FreshTestFolder(group, name)) {
        std::filesystem::create_directories(path_ / "options");
        std::filesystem::create_directories(path_ / "parts");
        std::ofstream(path_ / "dialogs.txt", std::ios::binary) << "32610 click 7\n32610 click 1\n";
    }

    const std::filesystem::path& Path() const { return path_; }

    // Opens the file, saving it anew into saved when that is given, and answers the project
    // opened (--json).
    nlohmann::json Open(const std::string& file, const std::string& saved = "") const {
        const std::string json = std::filesystem::path(file).stem().string() + ".json";
        std::string command = "cd " + path_.string() + " && " + std::string(LINTEL_BIN_DIR) +
                              "/tectora --options-folder options --library-folder parts --json " +
                              json;
        if (!saved.empty()) command += " --dialogs dialogs.txt";
        command += " open " + file;
        if (!saved.empty()) command += " --save " + saved;
        const ToolRun run = RunToolKeepingErrorsApart(command);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        return nlohmann::json::parse(ReadFileText(path_ / json));
    }

    // Removes the folder; a failed test keeps it to be looked at.
    void RemoveUnlessFailed() const {
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(path_);
    }

private:
    std::filesystem::path path_;
};

// The physical space boundaries a written file holds: IfcSpaceBoundary whose physical flag is
// true.
inline int PhysicalSpaceBoundaries(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("IFCSPACEBOUNDARY"); at != std::string::npos;
         at = text.find("IFCSPACEBOUNDARY", at + 1)) {
        // The attributes after the GlobalId, whose characters may be anything.
        const std::size_t idEnd = text.find('\'', text.find('\'', at) + 1);
        std::string rest = text.substr(idEnd + 1, text.find('\n', idEnd) - idEnd - 1);
        std::erase(rest, ' ');
        if (rest.find(",.T.,") != std::string::npos) ++count;
    }
    return count;
}
