// CIO::File: the add-on's file object, 24 operations forwarded to a file channel of the I/O
// factory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "addon/io/FileNames.h"
#include "addon/io/IOFactoryUse.h"

namespace CIO {

// Answer of an operation given a mode or origin out of range; the channel is not called.
constexpr std::int32_t kBadArgument = -7003;
// Answer of every operation of an object whose channel could not be made.
constexpr std::int32_t kNoChannel = -7005;

// Each operation k forwards to channel operation k + 1, except that slot 9 (SeekLarge) goes to
// channel operation 11 and slot 10 (Seek) to operation 10. Arguments pass unchanged; the
// ForwardN operations are named by their own slot and complete the interface.
class File {
public:
    // Makes a channel for the location: access 1 to write, 0 to read. The object holds one use
    // of the factory for its channel.
    File(const IOLocation* location, bool write);
    // Wraps a channel made elsewhere; with notOwned set it is not given back.
    File(IOChannel* channel, bool notOwned);
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    virtual std::int32_t Open(std::int32_t mode);                                            // 0
    virtual bool IsOpen();                                                                   // 1
    virtual std::int32_t Close();                                                            // 2
    virtual std::int32_t Read(void* buffer, std::uint32_t count, std::uint32_t* countRead);  // 3
    virtual std::int32_t Forward4(IOWord a, IOWord b);                                       // 4
    virtual std::int32_t Write(const void* buffer, std::uint32_t count,
                               std::uint32_t* countWritten);                   // 5
    virtual std::int32_t Forward6();                                           // 6
    virtual std::int32_t Forward7(IOWord a, IOWord b);                         // 7
    virtual std::int32_t Forward8(IOWord a, IOWord b);                         // 8
    virtual std::int32_t SeekLarge(std::int32_t origin, std::int64_t offset);  // 9
    virtual std::int32_t Seek(std::int32_t origin, std::int32_t offset);       // 10
    virtual std::int32_t Forward11(IOWord a, IOWord b);                        // 11
    virtual std::int32_t GetPosition(std::uint32_t* position, IOWord second);  // 12
    virtual std::int32_t Forward13(IOWord a);                                  // 13
    virtual std::int32_t Forward14(IOWord a);                                  // 14
    virtual std::int32_t Forward15(IOWord a);                                  // 15
    virtual std::int32_t Forward16(IOWord a);                                  // 16
    virtual std::int32_t Forward17(IOWord a, IOWord b);                        // 17
    virtual std::int32_t Forward18(IOWord a, IOWord b);                        // 18
    virtual std::int32_t Forward19();                                          // 19
    virtual std::int32_t Forward20();                                          // 20
    virtual std::int32_t Forward21();                                          // 21
    virtual std::int32_t Forward22();                                          // 22
    virtual std::int32_t Forward23(const IOWord* argument);                    // 23

    // Gives the channel back unless it is not owned, then drops the channel's factory use.
    virtual ~File();

    // The channel's status (0 usable); kNoChannel when there is none.
    std::int32_t Status() const;
    IOChannel* Channel() const { return channel_; }

    // The object's memory comes from the factory; null when there is none, and then no object
    // is made.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

private:
    CIOFactoryUse channelUse_;
    IOChannel* channel_ = nullptr;
    bool notOwned_ = false;
};

}  // namespace CIO

// Makes and opens a file object for the path of `file`: mode 2 when writing, 0 when reading,
// unless the channel is open already. Answers -1 and leaves *out null for a null out, a path
// that gives no valid location, no memory or an unusable channel. Otherwise *out holds the
// object and the answer is the channel's status after opening (0 when usable); the caller
// destroys the object also when that status is not 0.
std::int32_t NewCIOFile(const FileNames* file, CIO::File** out, bool write);
