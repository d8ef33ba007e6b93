// The trimming select: a shared cell holding an IfcCartesianPoint instance or an IfcParameterValue.
#pragma once

#include <cstdint>
#include <cstdio>

#include "step/values/IFC_CellHolder.h"
#include "step/values/IFC_Compare.h"
#include "step/values/IFC_Hnd.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_ValueMemory.h"

class IFC_ReadFileBase;
class IFC_WriteFileBase;
struct IFC_Param;
struct IFC_ValidationContext;

// The cell of IfcTrimmingSelect: kind 0 holds a point instance, kind 1 a parameter value (the
// unset REAL when read from "$"). Memory accounting counts it as 10 bytes.
struct IFC_TrimmingCell : IFC_PooledBlock {
    static constexpr std::uint32_t kByteSize = 10;

    union {
        IFC_Instance* instance_;
        double parameter_;
    };
    std::uint8_t kind_ = 0;
    std::uint8_t shareCount_ = 0;

    IFC_TrimmingCell() noexcept : instance_(nullptr) {}
    // The cell copy used when a cell already has 255 extra holders: the kind, the instance
    // (kind 0) or the double (kind 1), share count 0.
    IFC_TrimmingCell(const IFC_TrimmingCell& other) noexcept;
    IFC_TrimmingCell& operator=(const IFC_TrimmingCell&) = delete;
};

class IFC_TrimmingSelect : public IFC_CellHolder<IFC_TrimmingCell> {
public:
    static constexpr std::uint8_t kPoint = 0;
    static constexpr std::uint8_t kParameter = 1;
    static constexpr const char* kPointMembers = "IfcCartesianPoint";

    IFC_TrimmingSelect() noexcept = default;
    // Kind 0 holding the point's instance (copied unchecked); unset when no cell can be had.
    explicit IFC_TrimmingSelect(const IFC_Hnd& point);
    // Kind 1 holding the parameter value as given; unset when no cell can be had.
    explicit IFC_TrimmingSelect(double parameter);

    // The point of kind 0; unset for other kinds and when unset.
    IFC_Hnd Point() const noexcept;
    // The parameter of kind 1; the unset REAL for other kinds and when unset.
    double Parameter() const noexcept;

    // "$" when unset; kind 0 as an instance reference; kind 1 as the typed parameter
    // IFCPARAMETERVALUE with the REAL inside; other kinds write nothing.
    void WriteStep(IFC_WriteFileBase& writer) const;
    // On an unset select: "#n" gives kind 0; "$" stays unset silently; IFCPARAMETERVALUE gives
    // kind 1 read by the REAL reader; another keyword 20027, a user-defined one 20026, any other
    // parameter 20005 (all leaving the select unset).
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    // Unset passes; kind 0 passes when a live instance holds an IfcCartesianPoint, else 20047;
    // kind 1 with an unset value reports 20048 and fails.
    bool Validate(const IFC_ValidationContext& context) const;
    // 1 when either is unset; 0 for different kinds; kind 0 by instance as entity-only selects
    // do; kind 1: 1 when either value is unset, else 2 for equal doubles, 0 otherwise.
    std::uint32_t Compare(const IFC_TrimmingSelect& other) const noexcept;
    // 10 for a cell of kind 0 or 1; 0 when unset.
    std::uint32_t ByteSize() const noexcept;
    // 0xFF when unset; kind 0: 0x00 and the 8-byte instance reference; kind 1: 0x01 and the
    // 8-byte double.
    void SwapWrite(std::FILE* stream) const;
    // Reads into an unset select; an unreadable kind byte, 0xFF or a payload cut short leave it
    // unset. Answers false when the stream ran short.
    bool SwapRead(std::FILE* stream);
};
