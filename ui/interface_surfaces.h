#pragma once
// The interface bitmaps as surface components: each loaded from its file
// (paths from the path settings) with magenta as its colour key, plus the
// 256 x 256 work surface, and handed to an interface for drawing. A bitmap
// that cannot be loaded stays inactive and draws nothing; the others load.
//
// The display object may keep its surfaces this way; the dialogs' own
// backgrounds load through Load_Interface_Picture.

#include <array>
#include <memory>
#include <string>

#include "engine/surface_components.h"
#include "ui/interface_blits.h"

namespace vantorex {

// The file of an interface bitmap (through the global path settings).
std::string Interface_Bitmap_Path(TUI_Bitmap which);
// The component name the display object gives the bitmap ("f_srf_...").
const char* Interface_Bitmap_Name(TUI_Bitmap which);

// A picture component from a file, keyed magenta, in system memory when the
// machine options ask for it. Starts it on direct_x when given; false when
// the picture could not be loaded.
bool Load_Interface_Picture(TWDirectDrawSurface& surface, const std::string& path, TWDirectX* direct_x);

class TInterface_Surfaces {
public:
    // Components owned by owner (the main window); nothing is loaded yet.
    explicit TInterface_Surfaces(TComponent* owner = nullptr);
    ~TInterface_Surfaces();

    // Loads every bitmap and makes the work surface; the count of bitmaps
    // that failed to load.
    int Start(TWDirectX& direct_x);
    // Stops every bitmap and the work surface.
    void Stop();
    // Points the interface at the loaded bitmaps and the work surface.
    void Attach(TInterface_Blits& blits) const;

    TWDirectDrawSurface& Surface(TUI_Bitmap which) { return *surfaces_[static_cast<int>(which)]; }
    TWDirectDrawSurface& Work_Surface() { return *work_; }

private:
    std::array<std::unique_ptr<TWDirectDrawSurface>, kUI_Bitmap_Count> surfaces_;
    std::unique_ptr<TWDirectDrawSurface> work_;
};

}  // namespace vantorex
