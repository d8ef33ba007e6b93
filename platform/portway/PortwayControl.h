// PortwayControl: what tests and the command-line host set and observe in the I/O library.
#pragma once

#include <cstdint>

namespace Portway {

// Calls that a test can make fail. Alloc covers the factory's Alloc and every New operation;
// Open, Read and Write cover the file channel operations of the same name. Write failures, like
// the write limit, are those of the system's file calls (SystemFiles.h): they also fail the
// other file writes of the platform, a replacement file's among them.
enum class FaultKind { Alloc, Open, Read, Write, Check };

// Sets the folder that special location `which` (2 library parts, 3 options) stands for. A null
// or empty folder makes the special location unknown again; it then answers kIOErrNotFound.
void SetSpecialFolder(std::int32_t which, const char* folder);

// Makes the next `count` calls of the given kind fail (count 0 cancels).
void FailNext(FaultKind kind, std::int32_t count);

// Makes the file channels' writes (and the platform's other file writes) fail, as on a full
// disk, once `bytes` bytes have been written by all of them together from now on: the write that
// would pass the count puts what still fits and fails. A negative count lifts the limit.
void FailWritesAfter(std::int64_t bytes);

// Cancels every pending failure, the numbered ones of SystemFiles too, and the write limit.
void ClearFaults();

// Number of objects made by the factory (names, locations, folders, channels, file systems,
// blocks) and not given back yet.
std::int32_t LiveObjectCount();

// Number of file channels the factory has made since the library was loaded.
std::int32_t MadeChannelCount();

// Number of times the export "GetFactory" was called.
std::int32_t GetFactoryCallCount();

}  // namespace Portway
