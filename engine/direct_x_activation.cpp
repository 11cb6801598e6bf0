// The DirectX component and the application's focus: a full-screen game
// gives the desktop back when it loses the focus and takes the screen again
// when its owner reactivates it; a windowed one carries on. Also the
// application's idle and exception handlers.

#include "engine/direct_x.h"

namespace vantorex {

void TWDirectX::DeActivateAll() {
    Log_All("TDirectX.DeActivateAll");
    if (!OutputControl) return;
    OutputControl->Restore_Display_Mode();
    if (style_changed_) Restore_Form();
    if (stage_ >= 4 && !DisableDirectDraw) {
        std::string ignored;
        OutputControl->Set_Exclusive(false, ignored);
    }
    OutputControl->Invalidate();
    OutputControl->Minimize();
}

void TWDirectX::ActivateAll() {
    Log_All("TDirectX.ActivateAll");
    if (!OutputControl) return;
    if (!DisableDirectDraw && IsFullScreenMode()) {
        // Marked as changed again, so the next stop gives the window back
        // its own style and place.
        OutputControl->Set_Full_Screen_Style(true);
        style_changed_ = true;
        OutputControl->Process_Messages();
    }
    std::string result;
    if (IsFullScreenMode() && !OutputControl->Set_Exclusive(true, result))
        Log_All("TDirectX.ActivateAll - Error:" +
                FormatDXError(kDX_Kind_DirectDraw, "TDirectX.StartAll - Setting DirectDraw coop level", result));
    const auto mode = GetVideoMode();
    if (mode && mode->Windowed == 0) {
        if (!OutputControl->Set_Display_Mode({mode->Width, mode->Height, mode->Bits}, result))
            Log_All("TDirectX.ActivateAll - Error:" +
                    FormatDXError(kDX_Kind_DirectDraw, "TDirectX.StartAll - Setting display mode", result));
        if (!DisableDirectDraw) OutputControl->Maximize();
    }
    UpdateOutputRect();
    // Surfaces are never lost here: nothing to restore.
}

void TWDirectX::AppDeactivate() {
    if (stage_ == 1) {
        Log_All("TDirectX.AppDeactivate - Ignoring");
        return;
    }
    Log_All("TDirectX.AppDeactivate");
    has_focus_ = false;
    active_at_deactivation_ = active_;
    if (OnDeActivating) OnDeActivating(*this);
    if (IsFullScreenMode()) DeActivateAll();
}

void TWDirectX::AppActivate() {
    if (stage_ == 1) {
        Log_All("TDirectX.AppActivate - Ignoring");
        return;
    }
    Log_All("TDirectX.AppActivate");
    has_focus_ = true;
}

void TWDirectX::HandleAppException(const std::exception& error) {
    if (!ExceptionIgnore && style_changed_) Restore_Form();
    if (OnException) OnException(*this);
    if (ExceptionIgnore) return;
    const std::string text = last_error_ + "\r" + error.what();
    if (LogType != TdxLogging::dxlogNone) WriteLog("TDirectX.HandleAppException - " + text);
    StopAll();
    platform_.Show_Message_Box("Exception", text);
}

void TWDirectX::SetIdleEnabled(bool enabled) {
    idle_enabled_ = enabled;
    idle_installed_ = enabled && active_;
}

bool TWDirectX::RunIdle(bool& done) {
    done = true;
    if (!idle_installed_ || !OnIdle) return false;
    OnIdle(*this, done);
    return true;
}

}  // namespace vantorex
