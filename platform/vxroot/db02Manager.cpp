// The platform's debug log: lines written by the add-ons, kept for tests and the host to read.
#include "platform/vxroot/db02Manager.h"

namespace {

std::vector<std::string>& TheLog() {
    static std::vector<std::string> log;
    return log;
}

}  // namespace

void db02Manager::Write(const char* text) {
    if (text != nullptr) TheLog().emplace_back(text);
}

const std::vector<std::string>& db02Manager::Written() { return TheLog(); }

void db02Manager::Clear() { TheLog().clear(); }
