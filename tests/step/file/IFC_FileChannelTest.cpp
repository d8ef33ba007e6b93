// Whole-file writes through a file class that opens its own channel.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "step/file/IFC_File.h"
#include "step/write/IFC_HeaderEntities.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/TempSource.h"

namespace {

// Records every Open and sends the channel to a path of its own choosing (or refuses it).
class RedirectingFile : public IFC_File {
public:
    RedirectingFile(std::string target, bool refuse)
        : target_(std::move(target)), refuse_(refuse) {}

    bool Open(const char* path, bool forWriting) override {
        opened.emplace_back(path, forWriting);
        if (refuse_) {
            return false;
        }
        return IFC_FileIO::Open(target_.c_str(), forWriting);
    }
    using IFC_Parser::Open;

    std::vector<std::pair<std::string, bool>> opened;

private:
    std::string target_;
    bool refuse_;
};

bool WriteEmptyModel(IFC_File& file, const char* path) {
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    return file.Write(path, 0, fileName, description, false, false);
}

TEST(IFC_FileChannelTest, WritesThroughTheOpenOfTheSubclass) {
    struct Case {
        bool refuse;
        bool answer;
        const char* frameStart;  // what the subclass's channel receives
    };
    const Case cases[] = {
        {false, true, "ISO-10303-21;\n"},
        {true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refuse);
        MessageCapture capture;
        TempSource target("", "target.ifc");
        TempSource asked("untouched", "asked.ifc");
        RedirectingFile file(target.Path(), c.refuse);
        EXPECT_EQ(WriteEmptyModel(file, asked.Path()), c.answer);
        ASSERT_EQ(file.opened.size(), 1u);
        EXPECT_EQ(file.opened[0].first, asked.Path());
        EXPECT_TRUE(file.opened[0].second);
        EXPECT_EQ(ReadFileBytes(target.Path()).rfind(c.frameStart, 0), 0u);
        EXPECT_EQ(ReadFileBytes(asked.Path()), "untouched");
    }
}

}  // namespace
