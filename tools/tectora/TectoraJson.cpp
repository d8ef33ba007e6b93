// TectoraJson: the --json option, which writes the host's project as JSON when the command ends.
#include "tools/tectora/TectoraJson.h"

#include <array>
#include <ostream>
#include <streambuf>
#include <optional>
#include <nlohmann/json.hpp>

#include "addon/text/CodePageInfo.h"
#include "addon/text/FileSystemText.h"
#include "platform/host/HostProject.h"
#include "platform/win32/ReplacementFile.h"
#include "tools/tectora/TectoraAddOnData.h"

namespace {

// Hands what a stream writes to a replacement file in blocks, through its descriptor.
class ReplacementFileBuffer : public std::streambuf {
public:
    explicit ReplacementFileBuffer(ReplacementFile& file) : file_(file) {
        setp(block_.data(), block_.data() + block_.size());
    }

protected:
    int_type overflow(int_type c) override {
        if (!HandOver()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override { return HandOver() ? 0 : -1; }

private:
    bool HandOver() {
        const std::size_t count = static_cast<std::size_t>(pptr() - pbase());
        setp(block_.data(), block_.data() + block_.size());
        return count == 0 || file_.Write(block_.data(), count);
    }

    ReplacementFile& file_;
    std::array<char, 1 << 16> block_{};
};

}  // namespace

std::string Utf8FromHostText(std::string_view hostText) {
    std::string out;
    out.reserve(hostText.size());
    for (const char c : hostText) {
        const auto byte = static_cast<std::uint8_t>(c);
        const std::uint16_t character = CodePageCharacter(HostCodePage(), byte);
        AppendUtf8(byte == 0 || character != 0 ? character : 0xFFFD, out);
    }
    return out;
}

bool WriteProjectJsonIfAsked(HostState& state, const std::string& path, std::string& error) {
    if (path.empty()) return true;
    nlohmann::ordered_json json = HostStateJsonValue(state, &Utf8FromHostText);
    AddElementUserData(state, json);
    json["addOnData"] = AddOnDataJson(state);
    // Written beside the file and moved over it once whole.
    std::optional<ReplacementFile> replacement = ReplacementFile::Create(path);
    if (!replacement.has_value()) {
        error = "cannot write " + path;
        return false;
    }
    // Written as it is formatted: a dump of hundreds of MB is never held as one text.
    ReplacementFileBuffer buffer(*replacement);
    std::ostream file(&buffer);
    WriteHostJson(json, file);
    file.flush();
    if (!file || !replacement->Commit()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
