#pragma once
// The windows are designed in twips (1/1440 inch): 15 twips are one pixel at 96 dpi.
// Qt's pixels are device-independent, so this one ratio holds on every screen and Qt
// scales for screens of other densities.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace Twips {

inline constexpr int PerPixel = 15;

inline int toPixels(int twips) {
    return int(std::nearbyint(double(twips) / PerPixel));
}

inline int fromPixels(int pixels) {
    return pixels * PerPixel;
}

inline QSize size(int width, int height) {
    return {toPixels(width), toPixels(height)};
}

inline QPoint point(int left, int top) {
    return {toPixels(left), toPixels(top)};
}

inline QRect rect(int left, int top, int width, int height) {
    return {point(left, top), size(width, height)};
}

} // namespace Twips
