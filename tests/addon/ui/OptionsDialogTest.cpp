// Tests of the options dialog: pages filled from the options file, the rules of a held IFC file
// and of the menu, and what OK and Cancel store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../host/OwnModuleDialogTest.h"
#include "addon/host/OwnResourceScope.h"
#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"
#include "addon/ui/OptionsDialog.h"
#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vxroot/rsManager.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

bool gFileHeld = false;
bool FileHeld() { return gFileHeld; }

class OptionsDialogTest : public OwnModuleDialogTest {
protected:
    void SetUp() override {
        OwnModuleDialogTest::SetUp();
        folder_ = fs::temp_directory_path() / "options_dialog_test";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Portway::SetSpecialFolder(kIOSpecialOptions, folder_.string().c_str());
        FreeOptions();
        gFileHeld = false;
        SetImportFileHeldQuery(&FileHeld);
        LengthUnitFactor = 1000.0;
        AngleUnitFactor = 57.29577951308232;
    }
    void TearDown() override {
        SetImportFileHeldQuery(nullptr);
        FreeOptions();
        Portway::SetSpecialFolder(kIOSpecialOptions, nullptr);
        fs::remove_all(folder_);
        OwnModuleDialogTest::TearDown();
        LengthUnitFactor = 1000.0;
        AngleUnitFactor = 57.29577951308232;
    }
    // Stores a record as the options file.
    void Store(const CXOptions& options) {
        const CXOptions::Bytes bytes = options.Encode();
        std::ofstream out(folder_ / CXOptions::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // The options file as it is stored now.
    CXOptions Stored() {
        std::ifstream in(folder_ / CXOptions::kFileName, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        CXOptions options;
        if (bytes.size() == CXOptions::kRecordSize) {
            CXOptions::Bytes record;
            std::copy(bytes.begin(), bytes.end(), record.begin());
            options.Decode(record);
        }
        return options;
    }
    static const Vitrine::DialogItem& Item(std::int16_t page, std::int16_t item) {
        return *Vitrine::FindClosedDialog(page)->Item(item);
    }

    RuntimeTestHost host_;
    fs::path folder_;
};

TEST_F(OptionsDialogTest, FillsThePagesFromTheStoredFileNotFromMemory) {
    CXOptions stored;
    stored.lengthUnit = 1;
    stored.angleUnit = 2;
    stored.siteMode = 3;
    stored.objectBrep = 1;
    stored.doorWindowBrep = 0;
    stored.areaVolume = 1;
    stored.extendedProperties = 0;
    stored.databaseProperties = 1;
    stored.showBeforeSave = 0;
    stored.filterMode = 4;
    Store(stored);
    GetOptions()->siteMode = 2;  // a setting made in memory only is replaced

    Play("32580 click 2\n");
    EXPECT_FALSE(ShowOptionsDialog(true));
    EXPECT_EQ(Item(kUnitsPageId, 2).value, 1);
    EXPECT_EQ(Item(kUnitsPageId, 4).value, 2);
    EXPECT_EQ(Item(kUnitsPageId, 6).value, 1);
    EXPECT_EQ(Item(kUnitsPageId, 8).value, 1);
    EXPECT_TRUE(Item(kUnitsPageId, 2).enabled);
    const std::int32_t exportValues[] = {3, 1, 0, 1, 0, 1};
    for (std::int16_t item = 2; item <= 7; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(Item(kExportPageId, item).value, exportValues[item - 2]);
    }
    EXPECT_FALSE(Item(kExportPageId, 7).enabled) << "Database/Properties is always greyed";
    EXPECT_EQ(Item(kOptionsDialogId, 3).value, 0);
    EXPECT_EQ(Item(kFilterPageId, 2).value, 1) << "the filter starts on All";
    EXPECT_EQ(Item(kFilterPageId, 5).value, 0);
    EXPECT_EQ(GetOptions()->siteMode, 3);
}

TEST_F(OptionsDialogTest, OkStoresEveryPage) {
    Play(
        "32550 value 2 1\n32550 value 4 2\n32560 value 2 2\n32560 click 3\n32560 click 4\n"
        "32560 click 5\n32560 click 6\n32560 click 7\n32580 click 3\n32570 value 6 1\n"
        "32580 click 1\n");
    EXPECT_TRUE(ShowOptionsDialog(true));
    const CXOptions stored = Stored();
    EXPECT_EQ(stored.lengthUnit, 1);
    EXPECT_EQ(stored.angleUnit, 2);
    EXPECT_EQ(stored.siteMode, 2);
    EXPECT_EQ(stored.objectBrep, 1);
    EXPECT_EQ(stored.doorWindowBrep, 1);
    EXPECT_EQ(stored.areaVolume, 1);
    EXPECT_EQ(stored.extendedProperties, 0);
    EXPECT_EQ(stored.databaseProperties, 0) << "the greyed box cannot be changed";
    EXPECT_EQ(stored.showBeforeSave, 0);
    EXPECT_EQ(stored.filterMode, 5);
}

TEST_F(OptionsDialogTest, ClicksOnItemsOneAndTwoOfAPageKeepTheDialogOpen) {
    struct Case {
        const char* clicks;
        std::int32_t filterMode;
    };
    const Case cases[] = {
        {"32570 click 1\n", 1},                   // the static text "Save element:"
        {"32570 click 4\n32570 click 2\n", 1},    // back to the "All" radio
        {"32570 click 2\n32570 click 5\n", 4},
        {"32550 click 1\n32550 click 2\n", 1},    // "Length Unit:" and its popup
        {"32560 click 1\n32560 click 2\n", 1},    // "IFCSite:" and its popup
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        Vitrine::ResetDialogs();
        fs::remove(folder_ / CXOptions::kFileName);  // the defaults: site mode 1
        Play((std::string(c.clicks) + "32560 value 2 3\n32580 click 1\n").c_str());
        EXPECT_TRUE(ShowOptionsDialog(true));
        EXPECT_EQ(Vitrine::PendingActionCount(), 0u) << "the dialog ran to its own OK";
        EXPECT_EQ(Stored().siteMode, 3);
        EXPECT_EQ(Stored().filterMode, c.filterMode);
    }
}

TEST_F(OptionsDialogTest, AHeldFileShowsItsUnitsGreyedAndOkKeepsTheStoredUnits) {
    struct Case {
        double length, angle;
        std::int32_t lengthEntry, angleEntry;
    };
    const Case cases[] = {
        {1000.0, 1.0, 2, 2},
        {1.0, 57.29577951308232, 1, 1},
        {1000.000001, 57.295775, 2, 1},
        {304.8, 63.66, 1, 2},  // other factors show metres and radians
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Vitrine::ResetDialogs();
        CXOptions stored;
        stored.lengthUnit = 1;
        stored.angleUnit = 1;
        Store(stored);
        gFileHeld = true;
        LengthUnitFactor = c.length;
        AngleUnitFactor = c.angle;
        Play("32550 value 2 2\n32580 click 1\n");
        EXPECT_TRUE(ShowOptionsDialog(true));
        EXPECT_EQ(Item(kUnitsPageId, 2).value, c.lengthEntry);
        EXPECT_EQ(Item(kUnitsPageId, 4).value, c.angleEntry);
        for (std::int16_t item : {2, 4, 6, 8}) EXPECT_FALSE(Item(kUnitsPageId, item).enabled);
        EXPECT_EQ(Stored().lengthUnit, 1);
        EXPECT_EQ(Stored().angleUnit, 1);
    }
}

TEST_F(OptionsDialogTest, FromTheMenuTheFilterPageIsGreyedAndOkStoresFilterModeOne) {
    CXOptions stored;
    stored.filterMode = 5;
    Store(stored);
    Play("32570 value 6 1\n32580 click 1\n");
    EXPECT_TRUE(ShowOptionsDialog(false));
    EXPECT_FALSE(Item(kOptionsDialogId, 4).pages[2].enabled);
    for (std::int16_t item = 2; item <= 6; ++item) EXPECT_FALSE(Item(kFilterPageId, item).enabled);
    EXPECT_EQ(Stored().filterMode, 1);
}

TEST_F(OptionsDialogTest, CancelLeavesTheOptionsFileUntouched) {
    CXOptions stored;
    stored.siteMode = 2;
    Store(stored);
    const auto before = fs::last_write_time(folder_ / CXOptions::kFileName);
    Play("32560 value 2 3\n32580 click 2\n");
    EXPECT_FALSE(ShowOptionsDialog(true));
    EXPECT_EQ(Stored().siteMode, 2);
    EXPECT_EQ(fs::last_write_time(folder_ / CXOptions::kFileName), before);
}

TEST_F(OptionsDialogTest, ClearingShowBeforeSaveLetsTheNextSaveGoAheadWithoutADialog) {
    Play("32580 click 3\n32580 click 1\n");
    EXPECT_TRUE(ShowOptionsBeforeSave());
    ASSERT_EQ(Vitrine::DialogRuns().size(), 1u);
    EXPECT_TRUE(ShowOptionsBeforeSave());
    EXPECT_EQ(Vitrine::DialogRuns().size(), 1u) << "no second dialog";
}

TEST_F(OptionsDialogTest, BeforeSaveRestoresOnlyTheKeepGlobalIdsSwitch) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        Vitrine::ResetDialogs();
        GetOptions()->keepGlobalIds = keep ? 1 : 0;
        GetOptions()->filterMode = 3;
        Play("32580 click 2\n");
        EXPECT_FALSE(ShowOptionsBeforeSave()) << "Cancel abandons the save";
        EXPECT_EQ(GetOptionKeepGlobalIds(), keep);
        EXPECT_EQ(GetOptions()->filterMode, 0) << "the stored defaults replace the memory";
    }
}

}  // namespace
