// PortwayObjects: the records behind the factory's objects and the functions that make them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/portway/IOFactory.h"

namespace Portway {

struct NameObject : IOName {
    std::string text;
};

struct LocationObject : IOLocation {
    std::string path;
    std::int32_t status = kIOOk;
};

struct FolderObject : IOFolder {
    std::string path;
    std::int32_t status = kIOOk;
};

struct FileSystemObject : IOFileSystem {};

// Each maker answers null when the Alloc failure switch is set or memory runs out.
NameObject* MakeName(const char* text);
LocationObject* MakeLocation(const char* path);
FolderObject* MakeFolder(const LocationObject* location);
FileSystemObject* MakeFileSystem();
IOChannel* MakeFileChannel(const LocationObject* location, std::int32_t access);

// Each destroyer accepts null.
void DestroyName(IOName* name);
void DestroyLocation(IOLocation* location);
void DestroyFolder(IOFolder* folder);
void DestroyFileSystem(IOFileSystem* fileSystem);
void DestroyFileChannel(IOChannel* channel);

}  // namespace Portway
