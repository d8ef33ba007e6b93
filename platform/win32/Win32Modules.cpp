// Loading and unloading of modules over the dynamic loader, with the attach and detach calls.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/vxroot/RetryOnInterrupt.h"
#include "platform/win32/Win32.h"

namespace {

// Uses of each module loaded through this copy of the functions; the first use attaches the
// module, the last detaches it.
std::map<HMODULE, int>& TheUses() {
    static std::map<HMODULE, int> uses;
    return uses;
}

std::string ProgramFolder() {
    std::vector<char> path(4096);
    const ssize_t length = RetryOnInterrupt(
        [&] { return readlink("/proc/self/exe", path.data(), path.size() - 1); });
    if (length <= 0) return {};
    std::string text(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string{} : text.substr(0, slash);
}

bool EndsWith(const std::string& text, const char* tail) {
    const std::size_t length = std::strlen(tail);
    return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

// A path is taken as it is; a bare name is looked for only beside the running program, as the
// add-ons' home platform looks beside the application first and no user folder is searched.
std::vector<std::string> Candidates(const std::string& name) {
    if (name.find('/') != std::string::npos) return {name};
    std::string base = name;
    if (EndsWith(base, ".dll") || EndsWith(base, ".DLL")) base.resize(base.size() - 4);
    const std::string folder = ProgramFolder();
    std::vector<std::string> candidates;
    if (!folder.empty()) {
        candidates.push_back(folder + "/lib" + base + ".so");
        candidates.push_back(folder + "/" + base + ".so");
    }
    return candidates;
}

// Loads the module; a load whose file calls a signal interrupted (the loader says so in its
// message) is made again. Null when it cannot be loaded.
HMODULE OpenModule(const std::string& path) {
    const std::string interrupted = std::strerror(EINTR);
    for (;;) {
        HMODULE module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module != nullptr) return module;
        const char* failure = dlerror();
        if (failure == nullptr || !EndsWith(failure, interrupted.c_str())) return nullptr;
    }
}

void CallDllMain(HMODULE module, DWORD reason) {
    auto entry = reinterpret_cast<DllMainFunc>(dlsym(module, "DllMain"));
    if (entry != nullptr) entry(module, reason, nullptr);
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR name) {
    if (name == nullptr || *name == '\0') return nullptr;
    for (const std::string& candidate : Candidates(name)) {
        HMODULE module = OpenModule(candidate);
        if (module == nullptr) continue;
        if (++TheUses()[module] == 1) CallDllMain(module, kDllProcessAttach);
        return module;
    }
    return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
    if (module == nullptr) return 0;
    auto found = TheUses().find(module);
    if (found != TheUses().end() && --found->second == 0) {
        TheUses().erase(found);
        CallDllMain(module, kDllProcessDetach);
    }
    return dlclose(module) == 0 ? 1 : 0;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (module == nullptr || name == nullptr) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
    if (buffer == nullptr || size == 0) return 0;
    std::string path;
    if (module == nullptr) {
        std::vector<char> exe(4096);
        const ssize_t length = RetryOnInterrupt(
            [&] { return readlink("/proc/self/exe", exe.data(), exe.size() - 1); });
        if (length > 0) path.assign(exe.data(), static_cast<std::size_t>(length));
    } else {
        link_map* map = nullptr;
        if (dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr &&
            map->l_name != nullptr) {
            path = map->l_name;
        }
    }
    if (path.empty()) return 0;
    const std::size_t length = path.size() < size - 1 ? path.size() : size - 1;
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}
