// Tests of the file dialog: scripted answers and the recorded title, folder and filters.
#include <gtest/gtest.h>

#include "platform/vitrine/FileDialog.h"
#include "platform/vitrine/VitrineControl.h"

namespace {

TEST(FileDialogTest, AnswersTheScriptedPathAndRecordsItsSettings) {
    Vitrine::ResetDialogs();
    FTM::FileTypeManager manager("IFC man");
    const FTM::TypeID type = manager.AddType(
        FTM::FileType("IFC files", "ifc", 0, 0, -1, nullptr, nullptr), FTM::RootGroup);
    Vitrine::AnswerFileDialog("/data/chosen.ifc");

    Vitrine::FileDialog dialog(Vitrine::FileDialog::Type::OpenFile);
    EXPECT_TRUE(dialog.AddFilter(type, 0));
    EXPECT_FALSE(dialog.AddFilter(type + 1000, 0));
    dialog.SetTitle("Pick one");
    dialog.SetFolder(IO::Location("/data"));
    ASSERT_TRUE(dialog.Invoke());
    EXPECT_STREQ(dialog.GetSelectedFile(0).PathText(), "/data/chosen.ifc");
    EXPECT_TRUE(dialog.GetSelectedFile(1).IsEmpty());

    ASSERT_EQ(Vitrine::FileDialogs().size(), 1u);
    const Vitrine::FileDialogRecord& record = Vitrine::FileDialogs()[0];
    EXPECT_EQ(record.title, "Pick one");
    EXPECT_EQ(record.folder, "/data");
    ASSERT_EQ(record.filters.size(), 1u);
    EXPECT_EQ(record.filters[0].extension, "ifc");
    EXPECT_EQ(record.filters[0].name, "IFC files");

    EXPECT_FALSE(dialog.Invoke()) << "without an answer the user cancels";
    Vitrine::AnswerFileDialog(nullptr);
    EXPECT_FALSE(dialog.Invoke());
    EXPECT_EQ(dialog.GetSelectionCount(), 0u);
    Vitrine::ResetDialogs();
}

}  // namespace
