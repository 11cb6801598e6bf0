#pragma once
// The screen size and the mouse position as the controls need them. The
// shell's display object answers these (the output's size, the pointer in
// client coordinates); the interface only asks through this small seam, so
// the controls and the interface blits do not depend on the shell.
//
// While nobody has installed an answer, the size is the DirectX component's
// viewport when one is given, else 0, and the mouse is at (-1, -1)
// (outside every control).

namespace vantorex {

class TWDirectX;

class TScreen_Query {
public:
    virtual ~TScreen_Query() = default;
    virtual int Get_Screen_Width() const = 0;
    virtual int Get_Screen_Height() const = 0;
    // The pointer in the main window's client coordinates; may lie outside
    // the window.
    virtual void Get_Mouse_Pos(int& x, int& y) const = 0;
};

// Installs the answer (null removes it); the caller keeps it alive.
void Set_Screen_Query(TScreen_Query* query);
TScreen_Query* Screen_Query();

// Through the installed answer, else the fallbacks above.
int UI_Screen_Width(const TWDirectX* direct_x);
int UI_Screen_Height(const TWDirectX* direct_x);
void UI_Mouse_Pos(int& x, int& y);

// A fixed answer: tests, and tools that draw without a window.
class TFixed_Screen_Query : public TScreen_Query {
public:
    TFixed_Screen_Query(int width, int height) : width_(width), height_(height) {}
    int Get_Screen_Width() const override { return width_; }
    int Get_Screen_Height() const override { return height_; }
    void Get_Mouse_Pos(int& x, int& y) const override {
        x = mouse_x_;
        y = mouse_y_;
    }
    void Set_Mouse_Pos(int x, int y) {
        mouse_x_ = x;
        mouse_y_ = y;
    }

private:
    int width_, height_;
    int mouse_x_ = -1, mouse_y_ = -1;
};

}  // namespace vantorex
