// Test support for the value tests: instance records of chosen entities and a captured message log.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "step/file/IFC_Report.h"
#include "step/store/IFC_Instance.h"
#include "step/store/IFC_InstanceType.h"
#include "step/values/IFC_Hnd.h"

// Instance records that live as long as the test: each has a number and holds the given
// entity codes (an instance holds its entity and every supertype).
class TestInstances {
public:
    IFC_Instance* Make(std::uint32_t number, std::initializer_list<std::uint32_t> entities) {
        IFC_InstanceType& type = types_.emplace_back();
        type.Init();
        for (std::uint32_t entity : entities) {
            type.AddPartial(entity, 8, 8, 8);
        }
        IFC_Instance& instance = instances_.emplace_back();
        instance.type_ = &type;
        instance.number_ = number;
        return &instance;
    }

private:
    std::deque<IFC_InstanceType> types_;
    std::deque<IFC_Instance> instances_;
};

// A handle class as the entity layer declares them: the element type of reference aggregates.
class TestPersonHnd : public IFC_Hnd {
public:
    static constexpr std::uint32_t kEntityCode = 106;
    static constexpr const char* kEntityName = "IfcPerson";
    using IFC_Hnd::IFC_Hnd;
};

// Collects the toolkit's messages while it lives; the hook is silenced meanwhile.
class CapturedMessages {
public:
    CapturedMessages() : previous_(IFC_SetMessageLog(&log_)), hook_(IFC_MessageHook) {
        IFC_MessageHook = nullptr;
    }
    ~CapturedMessages() {
        IFC_SetMessageLog(previous_);
        IFC_MessageHook = hook_;
    }
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    // Every message as formatted: severity prefix, code, ": " and text.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (std::uint32_t i = 0; i < log_.MessageCount(); ++i) {
            texts.emplace_back(log_.Message(i).View());
        }
        return texts;
    }
    std::uint32_t Count() const { return log_.MessageCount(); }

private:
    IFC_MessageLog log_;
    IFC_MessageLog* previous_;
    IFC_MessageHookFn hook_;
};

// The bytes a swap-file writer produces, read back from a temporary stream.
class SwapStream {
public:
    SwapStream() : stream_(std::tmpfile()) {}
    ~SwapStream() {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
    }
    SwapStream(const SwapStream&) = delete;
    SwapStream& operator=(const SwapStream&) = delete;

    std::FILE* Get() const { return stream_; }
    // Everything written so far; leaves the stream positioned at its start for reading.
    std::vector<unsigned char> Bytes() {
        std::fflush(stream_);
        std::rewind(stream_);
        std::vector<unsigned char> bytes;
        int c = 0;
        while ((c = std::fgetc(stream_)) != EOF) {
            bytes.push_back(static_cast<unsigned char>(c));
        }
        std::rewind(stream_);
        return bytes;
    }

private:
    std::FILE* stream_;
};
