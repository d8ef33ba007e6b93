// IfcText: the text of the IFC files the tests write, its numbers written as an exporter writes
// them.
#include "tests/support/IfcText.h"

#include <cmath>
#include <cstdio>

namespace ifc_text {

RealStyle RealStyle::Significant(int digits) { return RealStyle(Kind::Significant, digits); }

RealStyle RealStyle::Decimals(int decimals) { return RealStyle(Kind::Decimals, decimals); }

RealStyle RealStyle::FixedDecimals(int decimals) {
    return RealStyle(Kind::FixedDecimals, decimals);
}

RealStyle RealStyle::ZeroBelow(double magnitude) const {
    RealStyle style = *this;
    style.zeroBelow_ = magnitude;
    return style;
}

std::string RealStyle::Text(double value) const {
    if (std::fabs(value) < zeroBelow_) value = 0.0;
    char text[400];
    std::snprintf(text, sizeof text, kind_ == Kind::Significant ? "%.*g" : "%.*f", digits_, value);
    std::string s = text;
    // A value that rounds to zero is written without a sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    const std::size_t exponent = s.find_first_of("eE");
    if (s.find('.') == std::string::npos) {
        s.insert(exponent == std::string::npos ? s.size() : exponent, ".");
    } else if (kind_ == Kind::Decimals) {
        s.erase(s.find_last_not_of('0') + 1);
    }
    return s;
}

RecordText::RecordText(int firstNumber, RealStyle lengths, RealStyle ratios)
    : next_(firstNumber), lengths_(lengths), ratios_(ratios) {}

int RecordText::Add(const std::string& record) {
    const int number = next_++;
    text_ += Ref(number) + "=" + record + ";\n";
    return number;
}

int RecordText::Point(double x, double y) {
    return Add("IFCCARTESIANPOINT((" + Length(x) + "," + Length(y) + "))");
}

int RecordText::Point(double x, double y, double z) {
    return Add("IFCCARTESIANPOINT((" + Length(x) + "," + Length(y) + "," + Length(z) + "))");
}

int RecordText::Direction(double x, double y) {
    return Add("IFCDIRECTION((" + Ratio(x) + "," + Ratio(y) + "))");
}

int RecordText::Direction(double x, double y, double z) {
    return Add("IFCDIRECTION((" + Ratio(x) + "," + Ratio(y) + "," + Ratio(z) + "))");
}

int RecordText::AxesOf(int point, int z, int x) {
    return Add("IFCAXIS2PLACEMENT3D(" + Ref(point) + "," + Ref(z) + "," + Ref(x) + ")");
}

const std::vector<LengthUnit>& LengthUnits() {
    static const std::vector<LengthUnit> units = {
        {"m", 1.0}, {"mm", 0.001}, {"ft", 0.3048}, {"in", 0.0254}};
    return units;
}

std::string LengthUnitRecords(const LengthUnit& unit, int number, int firstPart) {
    const std::string id = RecordText::Ref(number);
    if (unit.metres == 1.0) return id + "=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n";
    if (unit.metres == 0.001) return id + "=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n";
    const std::string exponents = RecordText::Ref(firstPart);
    const std::string metre = RecordText::Ref(firstPart + 1);
    const std::string measure = RecordText::Ref(firstPart + 2);
    return exponents + "=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);\n" + metre +
           "=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n" + measure +
           "=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(" + RealStyle::Significant(15).Text(unit.metres) +
           ")," + metre + ");\n" + id + "=IFCCONVERSIONBASEDUNIT(" + exponents + ",.LENGTHUNIT.,'" +
           (unit.metres == 0.3048 ? "FOOT" : "INCH") + "'," + measure + ");\n";
}

ExporterDigits RandomExporterDigits(std::mt19937& random) {
    ExporterDigits digits;
    digits.tenthMillimetre = random() % 2 == 0;
    digits.unitDecimals = 4 + static_cast<int>(random() % 3);
    digits.directionDecimals = 6 + static_cast<int>(random() % 5);
    return digits;
}

int LengthDecimals(const ExporterDigits& digits, double unitMetres) {
    if (!digits.tenthMillimetre) return digits.unitDecimals;
    return static_cast<int>(std::ceil(-std::log10(1e-4 / unitMetres) - 1e-9));
}

}  // namespace ifc_text
