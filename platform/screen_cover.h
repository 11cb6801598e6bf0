#pragma once
// Where held-back draws land on the screen. The device may draw an opaque,
// depth-written mesh before blended draws that came earlier only where the
// two cannot meet on the screen; these boxes and cells answer that, always
// erring towards "they may meet".

#include <cstdint>
#include <vector>

#include "foundation/d3d_types.h"
#include "platform/d3d_device_types.h"

namespace vantorex::platform {

// A box in viewport pixels; Whole when it may reach anywhere (a corner at
// or behind the eye).
struct Screen_Box {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Whole = false;
    bool Empty() const { return !Whole && (Right < Left || Bottom < Top); }
};

// The screen box of points given in world space, seen through a view and a
// projection (Direct3D row vectors) onto a viewport.
class Screen_Projection {
public:
    void Set(const D3DMATRIX& view, const D3DMATRIX& projection, const D3DVIEWPORT7& viewport);
    // A new, empty box.
    void Begin();
    void Add(float x, float y, float z);
    Screen_Box Box() const { return box_; }

private:
    D3DMATRIX view_projection_{};
    float half_width_ = 0, half_height_ = 0, centre_x_ = 0, centre_y_ = 0;
    Screen_Box box_;
};

// The cells of a viewport that some box has touched.
class Screen_Cover {
public:
    explicit Screen_Cover(int cell_size = 16) : cell_(cell_size) {}
    // An empty cover of a viewport of the size.
    void Reset(int width, int height);
    void Clear();
    bool Empty() const { return !whole_ && touched_ == 0; }
    void Add(const Screen_Box& box);
    // Whether the box shares a cell with anything added.
    bool Touches(const Screen_Box& box) const;

private:
    // The cell range of a box, clamped to the viewport; false when it lies
    // wholly outside.
    bool Cells(const Screen_Box& box, int& x0, int& y0, int& x1, int& y1) const;

    int cell_;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint8_t> cells_;
    long long touched_ = 0;
    bool whole_ = false;
};

}  // namespace vantorex::platform
