#pragma once
// The progress box shown during long operations (changing star systems,
// loading a game): a text, the percentage and a bar of 45 blue blocks.
// Each new percentage runs one whole frame at once through the frame hook,
// so the screen moves on although the game loop is blocked below the
// operation; the shell connects the hook to its frame (tick the control
// tree, draw, present). Dead controls are not swept during that frame: the
// operation's own dispatch is still under way further up the call chain.

#include <functional>
#include <memory>
#include <string>

#include "engine/surface_components.h"
#include "ui/display_class.h"

namespace vantorex {

using TFrame_Hook = std::function<void()>;
// Installs the whole-frame function (empty: none); returns the previous one.
TFrame_Hook Set_Progress_Frame_Hook(TFrame_Hook hook);

class TDC_Dlg_Progress : public TDisplay_Class {
public:
    static constexpr int kWidth = 348;
    static constexpr int kHeight = 214;
    static constexpr int kBlock_Count = 45;

    // Loads the background; no sounds.
    TDC_Dlg_Progress(TWDirectX* direct_x, TComponent* owner_form);
    ~TDC_Dlg_Progress() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    void Draw() override;

    void Set_Progress_Text(const std::string& text) { Progress_Text = text; }
    // Kept within 0 .. 100, then one whole frame runs.
    void Set_Progress_Percent(int percent);
    // Blue blocks shown for a percentage: none at 0, one from 1 %, 45 at 100 %.
    static int Block_Count(int percent);

    TWDirectDrawSurface& Background() { return *background_; }

    std::string Progress_Text;
    int Percent = 0;

private:
    std::unique_ptr<TWDirectDrawSurface> background_;
};

}  // namespace vantorex
