// CIOHolder: owner of one object of the I/O factory that gives it back when destroyed.
#pragma once

#include "addon/io/IOFactoryUse.h"

// How each kind of factory object is given back.
template <typename T>
struct CIODeleter;
template <>
struct CIODeleter<IOName> {
    static void Delete(IOFactory* f, IOName* o) { f->ops->DeleteName(f, o); }
};
template <>
struct CIODeleter<IOLocation> {
    static void Delete(IOFactory* f, IOLocation* o) { f->ops->DeleteLocation(f, o); }
};
template <>
struct CIODeleter<IOFolder> {
    static void Delete(IOFactory* f, IOFolder* o) { f->ops->DeleteFolder(f, o); }
};
template <>
struct CIODeleter<IOChannel> {
    static void Delete(IOFactory* f, IOChannel* o) { f->ops->DeleteFileChannel(f, o); }
};
template <>
struct CIODeleter<IOFileSystem> {
    static void Delete(IOFactory* f, IOFileSystem* o) { f->ops->DeleteFileSystem(f, o); }
};

// Holds one factory use for its whole life. The object (null when the factory could not make
// it) is given back with the Delete operation of its kind unless it is marked not owned.
template <typename T>
class CIOHolder {
public:
    explicit CIOHolder(T* object = nullptr, bool notOwned = false)
        : object_(object), notOwned_(notOwned) {}
    ~CIOHolder() { Reset(nullptr); }
    CIOHolder(const CIOHolder&) = delete;
    CIOHolder& operator=(const CIOHolder&) = delete;

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    // The object's status; a missing object reads as kIOErrNoMemory. Not for the file system,
    // whose first operation is its special-location request.
    std::int32_t Status() const {
        return object_ != nullptr ? object_->ops->Status(object_) : kIOErrNoMemory;
    }
    // Gives the held object back (when owned) and holds another one, owned.
    void Reset(T* object) {
        IOFactory* factory = GetIOFactory();
        if (object_ != nullptr && !notOwned_ && factory != nullptr) {
            CIODeleter<T>::Delete(factory, object_);
        }
        object_ = object;
        notOwned_ = false;
    }

private:
    CIOFactoryUse use_;
    T* object_;
    bool notOwned_;
};
