/*
 * Estimates where draws land on the screen, and always errs towards larger. Screen_Projection
 * takes points through view × projection into viewport pixels and grows a box around them; a point
 * at or behind the eye's plane, or one that projects to a non-finite position, makes the box
 * Whole. Screen_Cover splits the viewport into square cells, marks the cells each added box
 * covers, and Touches reports whether a later box shares any marked cell. Set (or Begin) must come
 * before Add on a projection, and Reset must size a cover before it is used, with Clear between
 * uses.
 */
#include "platform/screen_cover.h"

#include <algorithm>
#include <cmath>

#include "foundation/d3d_math.h"

namespace vantorex::platform {

namespace {

// Corners closer to the eye's plane than this count as behind it.
constexpr float kNearest_W = 1e-4f;
// Rounding of corners placed on the CPU against the rasteriser's own.
constexpr float kMargin = 1.0f;

}  // namespace

// Stores the combined matrix and the viewport's centre and half-extents so each Add costs one
// projection, then starts an empty box.
void Screen_Projection::Set(const D3DMATRIX& view, const D3DMATRIX& projection, const D3DVIEWPORT7& viewport) {
    MatrixMultiply(projection, view, view_projection_);  // view × projection
    half_width_ = static_cast<float>(viewport.dwWidth) / 2;
    half_height_ = static_cast<float>(viewport.dwHeight) / 2;
    centre_x_ = static_cast<float>(viewport.dwX) + half_width_;
    centre_y_ = static_cast<float>(viewport.dwY) + half_height_;
    Begin();
}

void Screen_Projection::Begin() {
    box_ = Screen_Box{};
    // The box starts inverted so Empty() holds until the first point, which then sets all four
    // edges.
    box_.Left = box_.Top = 1e30f;
    box_.Right = box_.Bottom = -1e30f;
}

void Screen_Projection::Add(float x, float y, float z) {
    // Once Whole, later points cannot shrink the box, so they are skipped.
    if (box_.Whole) return;
    const D3DMATRIX& m = view_projection_;
    const float w = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
    // The negated test also catches a NaN w, so any corner that cannot be placed makes the box
    // Whole.
    if (!(w > kNearest_W)) {
        box_.Whole = true;
        return;
    }
    const float cx = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
    const float cy = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
    // Normalised x in -1..1 maps across the viewport, for example half-width 320, centre 320 and
    // cx/w 0.5 give sx 480.
    const float sx = centre_x_ + cx / w * half_width_;
    // Screen y grows downwards while clip y grows upwards, hence the subtraction.
    const float sy = centre_y_ - cy / w * half_height_;
    if (!std::isfinite(sx) || !std::isfinite(sy)) {
        box_.Whole = true;
        return;
    }
    // Each point widens the box by kMargin on every side, so a point at 480 spans 479 to 481.
    box_.Left = std::min(box_.Left, sx - kMargin);
    box_.Right = std::max(box_.Right, sx + kMargin);
    box_.Top = std::min(box_.Top, sy - kMargin);
    box_.Bottom = std::max(box_.Bottom, sy + kMargin);
}

void Screen_Cover::Reset(int width, int height) {
    // Ceiling division, at least one cell, for example width 100 with 16-pixel cells gives 7
    // columns.
    columns_ = std::max(1, (width + cell_ - 1) / cell_);
    rows_ = std::max(1, (height + cell_ - 1) / cell_);
    cells_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    touched_ = 0;
    whole_ = false;
}

void Screen_Cover::Clear() {
    // The fill is skipped when no cell was marked.
    if (touched_ > 0) std::fill(cells_.begin(), cells_.end(), 0);
    touched_ = 0;
    whole_ = false;
}

bool Screen_Cover::Cells(const Screen_Box& box, int& x0, int& y0, int& x1, int& y1) const {
    const float size = static_cast<float>(cell_);
    // Edges are floored to cell numbers before testing, for example Left -5 and Right 40 with cell
    // 16 give -1 and 2, which clamp to columns 0 through 2.
    const float left = std::floor(box.Left / size), top = std::floor(box.Top / size);
    const float right = std::floor(box.Right / size), bottom = std::floor(box.Bottom / size);
    if (right < 0 || bottom < 0 || left >= static_cast<float>(columns_) || top >= static_cast<float>(rows_))
        return false;
    x0 = static_cast<int>(std::max(left, 0.0f));
    y0 = static_cast<int>(std::max(top, 0.0f));
    x1 = static_cast<int>(std::min(right, static_cast<float>(columns_ - 1)));
    y1 = static_cast<int>(std::min(bottom, static_cast<float>(rows_ - 1)));
    return true;
}

void Screen_Cover::Add(const Screen_Box& box) {
    // A cover that is already whole needs no cells, and an empty box marks nothing.
    if (whole_ || box.Empty()) return;
    if (box.Whole) {
        whole_ = true;
        return;
    }
    int x0, y0, x1, y1;
    if (!Cells(box, x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            std::uint8_t& cell = cells_[static_cast<std::size_t>(y) * columns_ + x];
            // touched_ counts each cell only the first time it is marked, so Empty() stays exact.
            if (!cell) ++touched_;
            cell = 1;
        }
}

bool Screen_Cover::Touches(const Screen_Box& box) const {
    // An empty cover touches nothing, even a Whole box.
    if (Empty() || box.Empty()) return false;
    if (whole_ || box.Whole) return true;
    int x0, y0, x1, y1;
    if (!Cells(box, x0, y0, x1, y1)) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (cells_[static_cast<std::size_t>(y) * columns_ + x]) return true;
    return false;
}

}  // namespace vantorex::platform
