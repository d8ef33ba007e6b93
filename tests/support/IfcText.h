// IfcText: the text of the IFC files the tests write, its numbers written as an exporter writes
// them.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace ifc_text {

// How a file writes a real: with some significant digits, or rounded to some decimals with or
// without its trailing zeros. Every style writes a dot in the mantissa ("2.", "1.e-05") and a
// zero without a sign.
class RealStyle {
public:
    // The value with at most that many significant digits; 17 read back as every double.
    static RealStyle Significant(int digits);
    // The value rounded to that many decimals, its trailing zeros left off ("2.5", "0.").
    static RealStyle Decimals(int decimals);
    // The value rounded to that many decimals, every one of them written ("2.500000").
    static RealStyle FixedDecimals(int decimals);
    // This style, with values nearer zero than magnitude written as zero.
    RealStyle ZeroBelow(double magnitude) const;

    std::string Text(double value) const;

private:
    enum class Kind { Significant, Decimals, FixedDecimals };
    RealStyle(Kind kind, int digits) : kind_(kind), digits_(digits) {}
    Kind kind_;
    int digits_;
    double zeroBelow_ = 0.0;
};

// The numbered records of a file's DATA section. A point's coordinates are written as lengths,
// in the file's unit, a direction's as ratios, each in its own style.
class RecordText {
public:
    explicit RecordText(int firstNumber = 1, RealStyle lengths = RealStyle::Significant(17),
                        RealStyle ratios = RealStyle::Significant(17));

    // Writes the record with the next number and answers it.
    int Add(const std::string& record);
    // Numbers the records from here on from number.
    void NumberFrom(int number) { next_ = number; }
    int NextNumber() const { return next_; }
    static std::string Ref(int number) { return "#" + std::to_string(number); }

    std::string Length(double fileUnits) const { return lengths_.Text(fileUnits); }
    std::string Ratio(double value) const { return ratios_.Text(value); }

    int Point(double x, double y);
    int Point(double x, double y, double z);
    int Direction(double x, double y);
    int Direction(double x, double y, double z);
    // The same of any vector with members x, y and z.
    template <class Vector>
    int Point(const Vector& p) {
        return Point(p.x, p.y, p.z);
    }
    template <class Vector>
    int Direction(const Vector& d) {
        return Direction(d.x, d.y, d.z);
    }
    // An IFCAXIS2PLACEMENT3D at origin with its z and x axes, each written as a record of its own.
    template <class Vector>
    int Axes(const Vector& origin, const Vector& z, const Vector& x) {
        const int point = Point(origin);
        const int up = Direction(z);
        return AxesOf(point, up, Direction(x));
    }
    int AxesOf(int point, int z, int x);

    const std::string& Text() const { return text_; }

private:
    int next_;
    RealStyle lengths_;
    RealStyle ratios_;
    std::string text_;
};

// A length unit a file may be written in: its short name and how many metres one of it is.
struct LengthUnit {
    const char* name;
    double metres;
};
// The metre, millimetre, foot and inch, in that order.
const std::vector<LengthUnit>& LengthUnits();
// The records of the unit: the unit numbered `number`; for a unit converted from the metre (the
// foot and inch), first the records it refers to, numbered from firstPart.
std::string LengthUnitRecords(const LengthUnit& unit, int number, int firstPart);

// The digits of an exporter, chosen once for all the files of a seed: lengths on a 0.1 mm raster
// or with 4 to 6 decimals of the file's unit, direction ratios with 6 to 10 decimals.
struct ExporterDigits {
    bool tenthMillimetre = true;
    int unitDecimals = 4;
    int directionDecimals = 6;
};
ExporterDigits RandomExporterDigits(std::mt19937& random);
// The decimals of a unit of that many metres that its lengths are written with: the fewest that
// still write 0.1 mm, or the exporter's own.
int LengthDecimals(const ExporterDigits& digits, double unitMetres);

}  // namespace ifc_text
