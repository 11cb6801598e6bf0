#pragma once
// The control panel of a map screen: its picture, standing centred on the
// screen's bottom edge. Both maps draw their buttons and texts over it.

#include <memory>
#include <string>

namespace vantorex {

class TComponent;
class TWDirectDrawSurface;
class TWDirectX;

struct TMap_Panel {
    std::unique_ptr<TWDirectDrawSurface> Picture;
    int X = 0, Y = 0, Width = 0, Height = 0;

    TMap_Panel();
    ~TMap_Panel();
    // Loads the picture (a missing one leaves the panel 0 x 0) and places it
    // on the screen of direct_x.
    void Load(const std::string& path, TWDirectX* direct_x, TComponent* owner_form);
};

}  // namespace vantorex
