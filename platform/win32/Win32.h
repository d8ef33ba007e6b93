// The system functions of the add-ons' home platform, answered by the loader of this one.
#pragma once

#include <cstdint>

// Module handles are handles of the dynamic loader. A module that exports DllMain has it called
// with kDllProcessAttach right after its static initialisation (LoadLibraryA) and with
// kDllProcessDetach before its static objects are destroyed (FreeLibrary of the last use).

using BOOL = int;
using DWORD = std::uint32_t;
using HRESULT = std::int32_t;
using LPCSTR = const char*;
using HMODULE = void*;
struct ModuleResource;
using HRSRC = const ModuleResource*;
using HGLOBAL = const void*;
using FARPROC = void (*)();

constexpr DWORD kDllProcessDetach = 0;
constexpr DWORD kDllProcessAttach = 1;
using DllMainFunc = BOOL (*)(HMODULE module, DWORD reason, void* reserved);

// A resource name or type given as a number rather than a text.
inline LPCSTR MAKEINTRESOURCEA(std::uint16_t id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

// Loads a shared library by path or by name. A bare name ("Portway", "Portway.dll") is looked
// for as lib<name>.so and <name>.so beside the running program, nowhere else. Null when it
// cannot be loaded.
HMODULE LoadLibraryA(LPCSTR name);

// Drops one use of a module; the last use detaches and unloads it. False for a null handle.
BOOL FreeLibrary(HMODULE module);

// The address of an exported function, or null.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// Writes the module's file path (null: the program's), cut to size - 1 characters and
// terminated; answers the number of characters written, 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// Resources of a module (null: the program) as the resource compiler laid them out. The name is
// a number (MAKEINTRESOURCEA or "#123"), the type four characters ("STRS"). The loaded data is
// the resource's bytes: a u32 byte count, then the bytes.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL data);

// Time and identity, from the sources of SystemSources (injectable by tests and the host).
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

DWORD GetTickCount();
void GetSystemTimeAsFileTime(FILETIME* time);
HRESULT CoCreateGuid(GUID* guid);

// Files by path. MoveFileExA moves a file to a new name; with MOVEFILE_REPLACE_EXISTING an
// existing file of the new name is replaced in one step, so that a reader sees either the old or
// the new file; a file marked read-only (its owner may not write it) is never replaced, whoever
// asks, and a link of the new name is replaced itself. DeleteFileA removes a file. Both answer non-zero on success.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
BOOL MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags);
BOOL DeleteFileA(LPCSTR name);
