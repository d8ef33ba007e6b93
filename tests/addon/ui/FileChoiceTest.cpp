// Tests of ChooseIfcFile: the filter and start folder it offers and what it stores.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../host/OwnModuleDialogTest.h"
#include "addon/ui/FileChoice.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vxroot/rsManager.h"

namespace {

class FileChoiceTest : public OwnModuleDialogTest {
protected:
    void SetUp() override {
        OwnModuleDialogTest::SetUp();
        std::memset(name_, 0, sizeof name_);
        std::memset(path_, 0, sizeof path_);
        std::strcpy(name_, "stored.ifc");
        file_.name = name_;
        file_.path = path_;
    }
    char name_[FileNames::kNameSize];
    char path_[FileNames::kPathSize];
    FileNames file_;
};

TEST_F(FileChoiceTest, FiltersOnTheExtensionOfTheLastNameAndStartsInItsFolder) {
    struct Case {
        const char* stored;
        const char* extension;
        const char* folder;
    };
    const Case cases[] = {
        {"/data/projects/house.IFC", "IFC", "/data/projects"},
        {"/data/v1.2/house", "ifc", "/data/v1.2"},
        {"/data/v1.2/house.ifcxml", "ifcxml", "/data/v1.2"},
        {"house.ifc", "ifc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Vitrine::ResetDialogs();
        std::strcpy(path_, c.stored);
        EXPECT_FALSE(ChooseIfcFile(file_, "Select the IFC file to reload.", "IFC files"));
        ASSERT_EQ(Vitrine::FileDialogs().size(), 1u);
        const Vitrine::FileDialogRecord& record = Vitrine::FileDialogs()[0];
        ASSERT_EQ(record.filters.size(), 1u);
        EXPECT_EQ(record.filters[0].extension, c.extension);
        EXPECT_EQ(record.filters[0].name, "IFC files");
        EXPECT_EQ(record.folder, c.folder);
        EXPECT_EQ(record.title, "Select the IFC file to reload.");
        EXPECT_STREQ(path_, c.stored) << "a cancelled choice keeps the path";
    }
}

TEST_F(FileChoiceTest, StoresTheChosenPathAndKeepsTheName) {
    std::strcpy(path_, "/data/old.ifc");
    Vitrine::AnswerFileDialog("/data/new/chosen.ifc");
    EXPECT_TRUE(ChooseIfcFile(file_, nullptr, "IFC files"));
    EXPECT_STREQ(path_, "/data/new/chosen.ifc");
    EXPECT_STREQ(name_, "stored.ifc");
    EXPECT_EQ(Vitrine::FileDialogs()[0].title, "");
}

TEST_F(FileChoiceTest, RefusesAChosenPathThatDoesNotFitInsteadOfCuttingIt) {
    std::strcpy(path_, "/data/old.ifc");
    const std::string fits = "/" + std::string(298, 'f');     // 299 characters and the zero
    const std::string tooLong = "/" + std::string(299, 'l');  // 300 characters
    Vitrine::AnswerFileDialog(tooLong.c_str());
    EXPECT_FALSE(ChooseIfcFile(file_, nullptr, "IFC files"));
    EXPECT_STREQ(path_, "/data/old.ifc");
    ASSERT_EQ(Vitrine::Alerts().size(), 1u);
    EXPECT_EQ(Vitrine::Alerts()[0].title, "Error!");

    Vitrine::AnswerFileDialog(fits.c_str());
    EXPECT_TRUE(ChooseIfcFile(file_, nullptr, "IFC files"));
    EXPECT_EQ(std::string(path_), fits);
}

TEST_F(FileChoiceTest, AnswersFalseAtOnceForAFileWithoutAPath) {
    EXPECT_FALSE(ChooseIfcFile(file_, nullptr, "IFC files"));
    file_.path = nullptr;
    EXPECT_FALSE(ChooseIfcFile(file_, nullptr, "IFC files"));
    EXPECT_TRUE(Vitrine::FileDialogs().empty());
}

}  // namespace
