// IOFactory: the tables of operations that the I/O library hands out through its export
// "GetFactory".
#pragma once

#include <cstddef>
#include <cstdint>

// The factory and every object it makes (names, locations, folders, file channels, the file
// system) are a pointer to a record whose first member points at the object's table of
// operations. Each operation takes the object first. Operations are numbered by their slot in
// the table; slots a caller never uses are reserved and stay null. Status 0 means usable.

using IOWord = std::uintptr_t;

// Status codes of the library's operations.
constexpr std::int32_t kIOOk = 0;
constexpr std::int32_t kIOErrFailure = -7001;
constexpr std::int32_t kIOErrNotFound = -7002;
constexpr std::int32_t kIOErrBadArgument = -7003;
constexpr std::int32_t kIOErrNotOpen = -7004;
constexpr std::int32_t kIOErrNoMemory = -7005;
constexpr std::int32_t kIOErrAccess = -7006;
constexpr std::int32_t kIOErrNotSupported = -7007;
constexpr std::int32_t kIOErrAlreadyOpen = -7008;
constexpr std::int32_t kIOErrWriteFailed = -7009;
constexpr std::int32_t kIOErrReadFailed = -7010;

// Special locations of the file system.
constexpr std::int32_t kIOSpecialLibraryParts = 2;
constexpr std::int32_t kIOSpecialOptions = 3;

// Access of a new file channel.
constexpr std::int32_t kIOAccessRead = 0;
constexpr std::int32_t kIOAccessWrite = 1;

// Open modes of a file channel: read an existing file, read and write an existing file,
// write a new or emptied file, append, read and write a new or emptied file.
constexpr std::int32_t kIOModeRead = 0;
constexpr std::int32_t kIOModeReadWrite = 1;
constexpr std::int32_t kIOModeWrite = 2;
constexpr std::int32_t kIOModeAppend = 3;
constexpr std::int32_t kIOModeReadWriteNew = 4;

// Seek origins: from the start, from the current position, from the end.
constexpr std::int32_t kIOSeekStart = 0;
constexpr std::int32_t kIOSeekCurrent = 1;
constexpr std::int32_t kIOSeekEnd = 2;

// A sink the library writes a text into: it calls assign with the sink and the text.
struct IOPathSink {
    void (*assign)(IOPathSink* self, const char* text);
};

struct IOName;
struct IOLocation;
struct IOFolder;
struct IOChannel;
struct IOFileSystem;
struct IOFactory;

using IOReservedSlot = void (*)();

// One component of a path.
struct IONameTable {
    std::int32_t (*Status)(const IOName* self);  // 0
    IOReservedSlot reserved1[9];                 // 1-9
    const char* (*Text)(const IOName* self);     // 10: the text, never null
};
struct IOName {
    const IONameTable* ops;
};

// A full path, possibly empty.
struct IOLocationTable {
    std::int32_t (*Status)(const IOLocation* self);   // 0
    std::int32_t (*IsEmpty)(const IOLocation* self);  // 1: non-zero when it holds no path
    std::int32_t (*Clear)(IOLocation* self);          // 2
    IOReservedSlot reserved3[15];                     // 3-17
    std::int32_t (*GetLastName)(const IOLocation* self, IOName* name);  // 18
    std::int32_t (*SetLastName)(IOLocation* self, const IOName* name);  // 19: replaces it
    std::int32_t (*AppendName)(IOLocation* self, const IOName* name);   // 20
    std::int32_t (*DeleteLastName)(IOLocation* self);                   // 21
    IOReservedSlot reserved22[11];                                      // 22-32
    std::int32_t (*GetPath)(const IOLocation* self, IOPathSink* sink);  // 33: the full path
};
struct IOLocation {
    const IOLocationTable* ops;
};

// A folder of the file system.
struct IOFolderTable {
    std::int32_t (*Status)(const IOFolder* self);                       // 0
    IOReservedSlot reserved1;                                           // 1
    std::int32_t (*CreateFolder)(IOFolder* self, const IOName* name);   // 2: a new sub-folder
    IOReservedSlot reserved3[8];                                        // 3-10
    std::int32_t (*Contains)(const IOFolder* self, const IOName* name,  // 11: *exists 1 or 0
                             std::int32_t* exists);
};
struct IOFolder {
    const IOFolderTable* ops;
};

// A channel to one file. Operations 5, 7 to 9, 12 and 14 to 24 are the generic part of the
// interface; the library answers kIOErrNotSupported for those it does not give a meaning.
struct IOChannelTable {
    std::int32_t (*Status)(const IOChannel* self);             // 0
    std::int32_t (*Open)(IOChannel* self, std::int32_t mode);  // 1
    std::int32_t (*IsOpen)(const IOChannel* self);             // 2
    std::int32_t (*Close)(IOChannel* self);                    // 3
    std::int32_t (*Read)(IOChannel* self, void* buffer, std::uint32_t count,
                         std::uint32_t* countRead);                                   // 4
    std::int32_t (*GetLength)(IOChannel* self, IOWord lengthLow, IOWord lengthHigh);  // 5
    std::int32_t (*Write)(IOChannel* self, const void* buffer, std::uint32_t count,
                          std::uint32_t* countWritten);                               // 6
    std::int32_t (*Flush)(IOChannel* self);                                           // 7
    std::int32_t (*Op8)(IOChannel* self, IOWord a, IOWord b);                         // 8
    std::int32_t (*Op9)(IOChannel* self, IOWord a, IOWord b);                         // 9
    std::int32_t (*Seek)(IOChannel* self, std::int32_t origin, std::int32_t offset);  // 10
    std::int32_t (*SeekLarge)(IOChannel* self, std::int32_t origin,
                              std::int64_t offset);                                      // 11
    std::int32_t (*Op12)(IOChannel* self, IOWord a, IOWord b);                           // 12
    std::int32_t (*GetPosition)(IOChannel* self, IOWord position, IOWord positionHigh);  // 13
    std::int32_t (*Op14)(IOChannel* self, IOWord a);                                     // 14
    std::int32_t (*Op15)(IOChannel* self, IOWord a);                                     // 15
    std::int32_t (*Op16)(IOChannel* self, IOWord a);                                     // 16
    std::int32_t (*Op17)(IOChannel* self, IOWord a);                                     // 17
    std::int32_t (*Op18)(IOChannel* self, IOWord a, IOWord b);                           // 18
    std::int32_t (*Op19)(IOChannel* self, IOWord a, IOWord b);                           // 19
    std::int32_t (*Op20)(IOChannel* self);                                               // 20
    std::int32_t (*Op21)(IOChannel* self);                                               // 21
    std::int32_t (*Op22)(IOChannel* self);                                               // 22
    std::int32_t (*Op23)(IOChannel* self);                                               // 23
    std::int32_t (*Op24)(IOChannel* self, IOWord a);                                     // 24
};
struct IOChannel {
    const IOChannelTable* ops;
};

// The file system: its first operation sets a location to one of the special locations.
struct IOFileSystemTable {
    std::int32_t (*GetSpecialLocation)(const IOFileSystem* self, std::int32_t which,
                                       IOLocation* location);  // 0
};
struct IOFileSystem {
    const IOFileSystemTable* ops;
};

// The factory. Every New operation answers null when it cannot make the object.
struct IOFactoryTable {
    std::int32_t (*Check)(IOFactory* self);                                    // 0
    IOReservedSlot reserved1;                                                  // 1
    IOName* (*NewName)(IOFactory* self);                                       // 2
    IOName* (*NewNameFromText)(IOFactory* self, const char* text);             // 3
    IOReservedSlot reserved4;                                                  // 4
    void (*DeleteName)(IOFactory* self, IOName* name);                         // 5
    IOReservedSlot reserved6[6];                                               // 6-11
    IOLocation* (*NewEmptyLocation)(IOFactory* self);                          // 12
    IOLocation* (*NewLocationFromPath)(IOFactory* self, const char* path);     // 13
    IOReservedSlot reserved14;                                                 // 14
    IOLocation* (*CopyLocation)(IOFactory* self, const IOLocation* location);  // 15
    IOReservedSlot reserved16;                                                 // 16
    void (*DeleteLocation)(IOFactory* self, IOLocation* location);             // 17
    IOFolder* (*NewFolder)(IOFactory* self, const IOLocation* location);       // 18
    IOReservedSlot reserved19[2];                                              // 19-20
    void (*DeleteFolder)(IOFactory* self, IOFolder* folder);                   // 21
    IOChannel* (*NewFileChannel)(IOFactory* self, const IOLocation* location,
                                 std::int32_t access);                    // 22
    IOReservedSlot reserved23[2];                                         // 23-24
    void (*DeleteFileChannel)(IOFactory* self, IOChannel* channel);       // 25
    IOFileSystem* (*NewFileSystem)(IOFactory* self);                      // 26
    void (*DeleteFileSystem)(IOFactory* self, IOFileSystem* fileSystem);  // 27
    void* (*Alloc)(IOFactory* self, std::uint32_t byteCount);             // 28
    void (*Free)(IOFactory* self, void* block);                           // 29
};
struct IOFactory {
    const IOFactoryTable* ops;
};

// The signature of the export "GetFactory".
using IOGetFactoryFn = IOFactory* (*)();

// Slot numbers are part of the interface.
#define IO_SLOT_OF(Table, member) (offsetof(Table, member) / sizeof(void*))
static_assert(IO_SLOT_OF(IONameTable, Text) == 10);
static_assert(IO_SLOT_OF(IOLocationTable, GetLastName) == 18);
static_assert(IO_SLOT_OF(IOLocationTable, AppendName) == 20);
static_assert(IO_SLOT_OF(IOLocationTable, GetPath) == 33);
static_assert(IO_SLOT_OF(IOFolderTable, Contains) == 11);
static_assert(IO_SLOT_OF(IOChannelTable, Op24) == 24);
static_assert(IO_SLOT_OF(IOFactoryTable, NewFileChannel) == 22);
static_assert(IO_SLOT_OF(IOFactoryTable, DeleteFileChannel) == 25);
static_assert(IO_SLOT_OF(IOFactoryTable, Free) == 29);
#undef IO_SLOT_OF
