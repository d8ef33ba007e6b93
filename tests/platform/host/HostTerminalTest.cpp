// Tests of the progress window drawn on a terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/HostTerminal.h"

namespace {

// What a progress window drew into a stream in memory.
class DrawnText {
public:
    DrawnText() : stream_(open_memstream(&text_, &size_)) {}
    DrawnText(const DrawnText&) = delete;
    DrawnText& operator=(const DrawnText&) = delete;
    ~DrawnText() {
        std::fclose(stream_);
        std::free(text_);
    }
    std::FILE* Stream() { return stream_; }
    std::string Text() {
        std::fflush(stream_);
        return std::string(text_, size_);
    }

private:
    char* text_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

}  // namespace

TEST(HostTerminalTest, TheLineIsRedrawnInPlaceOnlyWhenItChangesAndClearedAtTheEnd) {
    DrawnText drawn;
    TerminalProgress progress(drawn.Stream());
    progress.Open("Reading IFC File");
    progress.Phase("Reading", 400);
    for (std::int32_t value = 0; value < 400; ++value) progress.Value(value);
    EXPECT_EQ(progress.Line(), "Reading IFC File - Reading: 99%");
    progress.Close();
    const std::string text = drawn.Text();
    EXPECT_EQ(text.rfind("\rReading IFC File\x1b[K\rReading IFC File - Reading: 0%\x1b[K"
                         "\rReading IFC File - Reading: 1%\x1b[K",
                         0),
              0u)
        << text;
    std::size_t redraws = 0;
    for (const char c : text) redraws += c == '\r' ? 1 : 0;
    EXPECT_EQ(redraws, 1u + 100u + 1u) << "the title, one line per percent, the clearing";
    EXPECT_EQ(text.substr(text.size() - 4), "\r\x1b[K");
}

TEST(HostTerminalTest, TheLineShowsWhatTheWindowHolds) {
    struct Case {
        const char* phase;
        std::int32_t maximum;
        std::int32_t value;
        const char* line;
    };
    const Case cases[] = {
        {"", 0, 0, "Saving"},
        {"Writing", 0, 7, "Saving - Writing"},
        {"Writing", 3, 1, "Saving - Writing: 33%"},
        {"Writing", 3, 9, "Saving - Writing: 100%"},
        {"Writing", 3, -2, "Saving - Writing: 0%"},
    };
    for (const Case& c : cases) {
        TerminalProgress progress;
        progress.Open("Saving");
        if (c.phase[0] != '\0') progress.Phase(c.phase, c.maximum);
        progress.Value(c.value);
        EXPECT_EQ(progress.Line(), c.line);
    }
}

TEST(HostTerminalTest, NothingIsDrawnWithoutATerminalOrAfterClosing) {
    DrawnText drawn;
    TerminalProgress closed(drawn.Stream());
    closed.Value(5);
    closed.Close();
    TerminalProgress none;
    none.Open("Reading IFC File");
    none.Close();
    EXPECT_EQ(drawn.Text(), "");
}
