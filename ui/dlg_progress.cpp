/*
 * Keeps one frame hook for the whole program in a function-local static and lets callers swap it.
 * Each Set_Progress_Percent clamps the value and runs that hook once under a TSweep_Hold. Draw
 * paints the background, the wrapped text and the centred percentage through the canvas. It
 * releases the canvas before filling the blue blocks that Block_Count counts.
 */
#include "ui/dlg_progress.h"

#include <algorithm>

#include "foundation/path_settings.h"
#include "ui/display_fonts.h"
#include "ui/interface_blits.h"
#include "ui/interface_surfaces.h"

namespace vantorex {

namespace {
TFrame_Hook& Frame_Hook() {
    static TFrame_Hook hook;
    return hook;
}
}  // namespace

TFrame_Hook Set_Progress_Frame_Hook(TFrame_Hook hook) {
    // The old hook is moved out before the new one is stored, so the caller gets it back and can
    // put it back in place later.
    TFrame_Hook previous = std::move(Frame_Hook());
    Frame_Hook() = std::move(hook);
    return previous;
}

TDC_Dlg_Progress::TDC_Dlg_Progress(TWDirectX* direct_x, TComponent* owner_form)
    : TDisplay_Class(direct_x, owner_form) {
    background_ = std::make_unique<TWDirectDrawSurface>(owner_form);
    background_->AutoStart = false;
    Load_Interface_Picture(*background_, Path_Settings ? Path_Settings->Dlg_Progress_Bitmap_Path() : std::string(),
                           direct_x);
}

TDC_Dlg_Progress::~TDC_Dlg_Progress() {
    background_->Stopped();
    background_.reset();
}

int TDC_Dlg_Progress::Block_Count(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent < 1) return 0;
    // Any fraction of a block rounds up. For example, 1 % gives 1.449, which is 1 block; 50 %
    // gives 23.499, which is 23 blocks; 100 % gives 45.999, which is 45 blocks.
    return static_cast<int>(percent * 0.45 + 0.999);
}

void TDC_Dlg_Progress::Set_Progress_Percent(int percent) {
    Percent = std::clamp(percent, 0, 100);
    // Copied: the frame may replace the hook.
    const TFrame_Hook hook = Frame_Hook();
    if (!hook) return;
    // The hold lasts for the whole hook call.
    TSweep_Hold hold;
    hook();
}

void TDC_Dlg_Progress::Draw() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    if (const TWDirectDrawBasicSurface* picture = background_->DDBS()) back->DrawSurface(Left, Top, *picture);
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 1);
    Draw_Wrapped_Text(canvas, Left + 38, Top + 40, 270, 80, Progress_Text, 0, false);
    const std::string percent = std::to_string(Percent) + "%";
    Draw_Text(canvas, Left + 174 - Get_Text_Width(canvas, percent) / 2, Top + 100, percent);
    back->ReleaseCanvasDC();
    const std::uint32_t blue = back->RGBToPixel(0, 0, 255);
    const int blocks = Block_Count(Percent);
    for (int k = 0; k < blocks; ++k) {
        // Block k is 5 pixels wide on a 6-pixel step, so block 44, the last, spans Left + 303 to
        // Left + 308.
        const int x = Left + 39 + 6 * k;
        back->ColorFillRect({x, Top + 128, x + 5, Top + 163}, blue);
    }
}

}  // namespace vantorex
