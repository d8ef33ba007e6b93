// RecordingFileCalls: the system's file calls, each noted in order before it is made.
#pragma once

#include <string>
#include <vector>

#include "platform/vxroot/SystemFiles.h"

// One call: its name ("open", "write", "sync", "close", "rename", "unlink"), the path it names
// (the first for a rename, whose second is `to`), the descriptor it was given or, for an open,
// answered, and the open's flags.
struct FileCall {
    std::string name;
    std::string path;
    int descriptor = -1;
    int flags = 0;
    std::string to;
};

// Installed for its lifetime; every call goes on to the system.
class RecordingFileCalls : public SystemFileCalls {
public:
    RecordingFileCalls() : previous_(SystemFiles::SetCalls(this)) {}
    ~RecordingFileCalls() override { SystemFiles::SetCalls(previous_); }
    RecordingFileCalls(const RecordingFileCalls&) = delete;
    RecordingFileCalls& operator=(const RecordingFileCalls&) = delete;

    int Open(const char* path, int flags, mode_t mode) override {
        const int descriptor = SystemFileCalls::Open(path, flags, mode);
        calls.push_back({"open", path, descriptor, flags, {}});
        return descriptor;
    }
    ssize_t Write(int descriptor, const void* bytes, std::size_t count) override {
        calls.push_back({"write", {}, descriptor, 0, {}});
        return SystemFileCalls::Write(descriptor, bytes, count);
    }
    int Sync(int descriptor) override {
        calls.push_back({"sync", {}, descriptor, 0, {}});
        return SystemFileCalls::Sync(descriptor);
    }
    int Close(int descriptor) override {
        calls.push_back({"close", {}, descriptor, 0, {}});
        return SystemFileCalls::Close(descriptor);
    }
    int Rename(const char* from, const char* to) override {
        calls.push_back({"rename", from, -1, 0, to});
        return SystemFileCalls::Rename(from, to);
    }
    int Unlink(const char* path) override {
        calls.push_back({"unlink", path, -1, 0, {}});
        return SystemFileCalls::Unlink(path);
    }

    // The names of the calls in order, a run of writes as one "write".
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const FileCall& call : calls) {
            if (call.name == "write" && !names.empty() && names.back() == "write") continue;
            names.push_back(call.name);
        }
        return names;
    }

    std::vector<FileCall> calls;

private:
    SystemFileCalls* previous_;
};
