// IOFactoryUse: loading the I/O library's factory, counting its uses and its memory operations.
#pragma once

#include <cstdint>

#include "platform/portway/IOFactory.h"

// Loads the library "Portway", takes its factory from the export "GetFactory" and checks it.
// Answers 0 when the factory is usable, -1 otherwise (the factory then stays null). The library
// is never unloaded.
std::int32_t LoadIOFactory();

// Does nothing and answers 0: the library stays loaded for the life of the process.
std::int32_t UnloadIOFactory();

// The loaded factory, or null when it could not be loaded.
IOFactory* GetIOFactory();

// A block of the factory's memory, or null when there is no factory or no memory.
void* IOFactoryAlloc(std::uint32_t byteCount);
// Gives a block back; nothing for a null block or without a factory.
void IOFactoryFree(void* block);

// One use of the factory: the first use loads it (whatever the load answers), the last one
// calls UnloadIOFactory.
class CIOFactoryUse {
public:
    CIOFactoryUse();
    ~CIOFactoryUse();
    CIOFactoryUse(const CIOFactoryUse&);
    CIOFactoryUse& operator=(const CIOFactoryUse&) = default;

    // Number of live uses in the process.
    static std::int32_t UseCount();
};

// The file-system object made from the factory at load time, or null without a factory. It is
// held, with one use of the factory, until the process unloads the add-on.
IOFileSystem* GetIOFileSystem();
