// Lengths and rectangles of the banded report engine (DESIGN section 6, layout model). Geometry is
// kept in millimetres; the layouts of this system speak inches, so both units have literals and
// helpers. Page coordinates grow to the right and downwards from the paper's top-left corner.
#pragma once

#include <QRectF>

namespace report {

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;

constexpr double inchesToMm(double inches) {
    return inches * kMillimetresPerInch;
}
constexpr double mmToInches(double mm) {
    return mm / kMillimetresPerInch;
}
constexpr double pointsToMm(double points) {
    return points * kMillimetresPerInch / kPointsPerInch;
}

namespace literals {
// 54.24_mm is 54.24 millimetres; 2.1354_in is the same length in inches, given in millimetres.
constexpr double operator""_mm(long double v) {
    return static_cast<double>(v);
}
constexpr double operator""_mm(unsigned long long v) {
    return static_cast<double>(v);
}
constexpr double operator""_in(long double v) {
    return inchesToMm(static_cast<double>(v));
}
constexpr double operator""_in(unsigned long long v) {
    return inchesToMm(static_cast<double>(v));
}
}  // namespace literals

// A rectangle in millimetres, relative to its band (layout) or to the paper (page model).
using RectMm = QRectF;

}  // namespace report
