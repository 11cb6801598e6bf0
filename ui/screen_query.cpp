/*
 * Keeps the installed screen query in one file-level pointer that it does not own, and each UI_
 * function asks it first.
 */
#include "ui/screen_query.h"

#include "engine/direct_x.h"

namespace vantorex {

namespace {
TScreen_Query* Installed = nullptr;
}

void Set_Screen_Query(TScreen_Query* query) { Installed = query; }
TScreen_Query* Screen_Query() { return Installed; }

int UI_Screen_Width(const TWDirectX* direct_x) {
    // An installed query wins even when a DirectX component is given.
    if (Installed) return Installed->Get_Screen_Width();
    return direct_x ? static_cast<int>(direct_x->Viewport().dwWidth) : 0;
}

int UI_Screen_Height(const TWDirectX* direct_x) {
    if (Installed) return Installed->Get_Screen_Height();
    return direct_x ? static_cast<int>(direct_x->Viewport().dwHeight) : 0;
}

void UI_Mouse_Pos(int& x, int& y) {
    if (Installed) {
        Installed->Get_Mouse_Pos(x, y);
        return;
    }
    x = -1;
    y = -1;
}

}  // namespace vantorex
