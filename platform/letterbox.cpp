/*
 * Fits a picture into a window area while keeping its shape, and maps window positions back into
 * picture pixels. Both treat a zero or negative size as nothing to scale: Letterbox returns the
 * area itself and Window_To_Picture returns the position unchanged.
 */
#include "platform/letterbox.h"

namespace vantorex::platform {

TRect Letterbox(int source_w, int source_h, const TRect& area) {
    const int area_w = area.right - area.left, area_h = area.bottom - area.top;
    if (source_w <= 0 || source_h <= 0 || area_w <= 0 || area_h <= 0) return area;
    // Try the full width first. For example, a 640x480 picture in a 1000x600 area gives h = 750,
    // which is too tall, so the height becomes 600 and w = 800, centred at left 100.
    int w = area_w, h = static_cast<int>(static_cast<long long>(area_w) * source_h / source_w);
    if (h > area_h) {
        h = area_h;
        w = static_cast<int>(static_cast<long long>(area_h) * source_w / source_h);
    }
    const int left = area.left + (area_w - w) / 2, top = area.top + (area_h - h) / 2;
    return {left, top, left + w, top + h};
}

void Window_To_Picture(int window_x, int window_y, const TRect& shown, int source_w, int source_h, int& x, int& y) {
    const int w = shown.right - shown.left, h = shown.bottom - shown.top;
    if (w <= 0 || h <= 0 || source_w <= 0 || source_h <= 0) {
        x = window_x;
        y = window_y;
        return;
    }
    // Floor division, so a position just outside stays outside.
    const auto scale = [](int value, int from, int to) {
        const long long n = static_cast<long long>(value) * to;
        return static_cast<int>(n >= 0 ? n / from : -((-n + from - 1) / from));
    };
    x = scale(window_x - shown.left, w, source_w);
    y = scale(window_y - shown.top, h, source_h);
}

}  // namespace vantorex::platform
