// Tests of IFCXString: message texts from the own string lists, their warnings and TEXT 1000.
#include <gtest/gtest.h>

#include <string>

#include "OwnModuleSetup.h"
#include "addon/text/IFCXString.h"
#include "addon/text/OwnResources.h"
#include "platform/vxroot/bmManager.h"

namespace {

using Builder = IFCXString& (*)(IFCXString&);

std::string Build(Builder builder) {
    IFCXString text;
    return builder(text).CStr();
}

}  // namespace

TEST(IFCXStringTest, AppendsTheListedTextsByteForByte) {
    OwnModuleSetup module(true);
    struct Case {
        const char* name;
        Builder builder;
        std::string text;
    };
    const Case cases[] = {
        {"error 27", [](IFCXString& s) -> IFCXString& { return s.AppendError(27); },
         "Error:   Allocation failed, probably memory full !\r\n"},
        {"error 4", [](IFCXString& s) -> IFCXString& { return s.AppendError(4); },
         "Error:   Unable to write the file:  '%s' !\r\n"},
        {"warning 54", [](IFCXString& s) -> IFCXString& { return s.AppendWarning(54); },
         "Warning: layer has no name!\r\n"},
        {"warning 50", [](IFCXString& s) -> IFCXString& { return s.AppendWarning(50); },
         "Warning: Cannot create BREP\t: '%s' !\r\n"},
        {"text 1", [](IFCXString& s) -> IFCXString& { return s.AppendText(1); }, "\r\n"},
        {"text 7", [](IFCXString& s) -> IFCXString& { return s.AppendText(7); },
         std::string(21, ' ')},
        {"texts 11, 12",
         [](IFCXString& s) -> IFCXString& { return s.AppendText(11).AppendText(12); }, ")\r\n)"},
        {"info 9", [](IFCXString& s) -> IFCXString& { return s.AppendInfo(9); },
         "ImplementationLevel: "},
        {"info 25", [](IFCXString& s) -> IFCXString& { return s.AppendInfo(25); },
         "Undefined Space Name"},
        {"fixed 1", [](IFCXString& s) -> IFCXString& { return s.AppendFixText(1); }, "Orvane TC80"},
        {"fixed 6 and build",
         [](IFCXString& s) -> IFCXString& { return s.AppendFixText(6).AppendTextResource(1000); },
         "Build Number of the Lintel interface: 01011 (07-04-2003)\r\n"},
        {"text resource", [](IFCXString& s) -> IFCXString& { return s.AppendTextResource(1000); },
         "01011 (07-04-2003)\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Build(c.builder), c.text);
    }
}

TEST(IFCXStringTest, TextsThatCannotBeHadBecomeWarnings) {
    struct Case {
        const char* name;
        bool initialised;
        Builder builder;
        std::string text;
    };
    const Case cases[] = {
        {"not initialised", false, [](IFCXString& s) -> IFCXString& { return s.AppendText(14); },
         kLocStringNotInited},
        {"not initialised, fixed", false,
         [](IFCXString& s) -> IFCXString& { return s.AppendFixText(1); }, kFixStringNotInited},
        {"not initialised, error", false,
         [](IFCXString& s) -> IFCXString& { return s.AppendError(27); },
         std::string(kLocStringNotInited) + kLocStringNotInited},
        {"row beyond the list", true, [](IFCXString& s) -> IFCXString& { return s.AppendText(42); },
         kLocStringFailed},
        {"row 0", true, [](IFCXString& s) -> IFCXString& { return s.AppendInfo(0); },
         kLocStringFailed},
        {"fixed row beyond the list", true,
         [](IFCXString& s) -> IFCXString& { return s.AppendFixText(8); }, kFixStringFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnModuleSetup module(c.initialised);
        EXPECT_EQ(Build(c.builder), c.text);
    }
}

TEST(IFCXStringTest, FetchingLeavesTheCurrentModuleAsItWas) {
    OwnModuleSetup module(true);
    rsManager::SetCurrentModule(77);
    IFCXString text;
    text.AppendError(1).AppendFixText(2);
    EXPECT_EQ(rsManager::CurrentModule(), 77);
    EXPECT_EQ(std::string(text.CStr()),
              "Error:   The file does not belong to the IFC-schema !\r\nCommon");
}

TEST(IFCXStringTest, TextResourceZeroEmptiesAndAMissingOneLeavesTheText) {
    OwnModuleSetup module(true);
    const std::int64_t liveBefore = bmManager::LiveHandleCount();
    IFCXString text("kept");
    text.AppendTextResource(999);
    EXPECT_STREQ(text.CStr(), "kept");
    text.AppendTextResource(0);
    EXPECT_STREQ(text.CStr(), "");
    text.AppendTextResource(1000);
    EXPECT_EQ(bmManager::LiveHandleCount(), liveBefore);
}

TEST(IFCXStringTest, TextResourceWorksOutsideTheInitialisedState) {
    OwnModuleSetup module(false);
    const std::int64_t liveBefore = bmManager::LiveHandleCount();
    IFCXString text;
    text.AppendTextResource(1000);
    EXPECT_STREQ(text.CStr(), "01011 (07-04-2003)\r\n");
    EXPECT_EQ(bmManager::LiveHandleCount(), liveBefore);
}
