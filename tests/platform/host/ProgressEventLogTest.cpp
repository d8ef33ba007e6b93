// Tests of the progress window's log of requests: the texts it keeps for runs of moves and polls.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/HostProgress.h"

namespace {

// The log as a plain list of texts, kept by the rule itself: a value after a value replaces it,
// and a value after poll, value, poll drops the last poll and replaces the value.
class PlainLog {
public:
    void Add(const std::string& text) { texts_.push_back(text); }
    void Poll() { texts_.push_back("cancel?"); }
    void Value(std::int32_t value) {
        const std::size_t n = texts_.size();
        if (n >= 3 && IsPoll(n - 1) && IsValue(n - 2) && IsPoll(n - 3)) {
            texts_.pop_back();
        } else if (n == 0 || !IsValue(n - 1)) {
            texts_.emplace_back();
        }
        texts_.back() = "value " + std::to_string(value);
    }
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    bool IsPoll(std::size_t i) const { return texts_[i] == "cancel?"; }
    bool IsValue(std::size_t i) const { return texts_[i].rfind("value ", 0) == 0; }

    std::vector<std::string> texts_;
};

// Each letter is one request: 'v' a move (to the next value), 'p' a poll, 'o' another text,
// 'r' a read of the log between requests.
TEST(ProgressEventLogTest, KeepsTheTextsOfEveryRunOfMovesAndPolls) {
    const char* const sequences[] = {
        "",          "v",          "p",           "vp",          "pv",
        "vvv",       "ppp",        "vpvpvp",      "pvpvpvp",     "vpvpvpo",
        "vppvpvp",   "vpvppvpv",   "ovpvpvpovp",  "ppvpvppvpvp", "vrpvrpvp",
        "vpvprvpvp", "pvprpvrp",   "vvpvvpp",     "vpovpvp",     "pppvvvppp",
    };
    for (const char* sequence : sequences) {
        SCOPED_TRACE(sequence);
        ProgressEventLog log;
        PlainLog plain;
        std::int32_t value = 0;
        for (const char* c = sequence; *c != '\0'; ++c) {
            switch (*c) {
                case 'v':
                    log.Value(++value);
                    plain.Value(value);
                    break;
                case 'p':
                    log.Poll();
                    plain.Poll();
                    break;
                case 'o':
                    log.Add("phase Reading 9");
                    plain.Add("phase Reading 9");
                    break;
                default:
                    EXPECT_EQ(log.Texts(), plain.Texts());
                    break;
            }
        }
        EXPECT_EQ(log.Texts(), plain.Texts());
    }
}

// Every sequence of up to eight moves and polls, after an open text.
TEST(ProgressEventLogTest, MatchesTheRuleForEveryShortSequence) {
    for (int length = 0; length <= 8; ++length) {
        for (unsigned bits = 0; bits < (1u << length); ++bits) {
            ProgressEventLog log;
            PlainLog plain;
            log.Add("open Reading IFC File");
            plain.Add("open Reading IFC File");
            for (int i = 0; i < length; ++i) {
                if ((bits >> i) & 1u) {
                    log.Value(i);
                    plain.Value(i);
                } else {
                    log.Poll();
                    plain.Poll();
                }
            }
            ASSERT_EQ(log.Texts(), plain.Texts()) << "length " << length << " bits " << bits;
        }
    }
}

TEST(ProgressEventLogTest, ClearingEmptiesTheLogAndEndsTheRun) {
    ProgressEventLog log;
    log.Value(1);
    log.Poll();
    log.Clear();
    EXPECT_TRUE(log.Texts().empty());
    log.Poll();
    log.Value(2);
    log.Poll();
    log.Value(3);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"cancel?", "value 3"}));
}

}  // namespace
