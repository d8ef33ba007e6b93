// SaveRoundTrip: end-to-end runs that open a fixture in a fresh folder, save it through the
// synchronize dialog with a fixed clock and GUID seed, and open the saved file again.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/tools/ToolRun.h"

// The synchronize dialog: "No Reloading" with the GlobalIds kept, "Reload original", "Reload
// other IFC file" (the file dialog then picks the file OpenAndSave names).
inline constexpr char kNoReloading[] = "32610 click 7\n32610 click 1\n";
inline constexpr char kReloadOriginal[] = "32610 click 5\n32610 click 1\n";
inline constexpr char kReloadOther[] = "32610 click 6\n32610 click 1\n";

class SaveRoundTripTest : public ::testing::Test {
protected:
    // group names the test folders; fixtures is the folder of the fixtures, below the tests.
    SaveRoundTripTest(std::string group, const std::string& fixtures);

    void SetUp() override;
    // Opens the fixture (copied into the folder) and saves it as out.ifc with the dialog script;
    // when other is given, it is copied too and the script's file dialog picks it.
    ToolRun OpenAndSave(const std::string& fixture, const std::string& script,
                        const std::string& other = "");
    std::string Written() const;
    // `tectora check` of out.ifc.
    ToolRun CheckWritten() const;
    // The dump of a file of the folder opened in a new project whose library parts go to
    // libraryFolder (made when missing).
    nlohmann::json OpenedDump(const std::string& file, const std::string& libraryFolder = "parts");

    std::string group_;
    std::string fixtures_;
    std::filesystem::path folder_;
};
