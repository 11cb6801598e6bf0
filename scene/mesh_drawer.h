#pragma once
// Drawing an object shown by a model: planets, asteroids, stars, and ships
// beneath their glows. The model's tree is shared by every object showing
// it, so for the length of one draw the tree's root frame carries the
// object's world matrix (and, when the object has one, its own texture on
// every part); both are put back before the next object is drawn.
//
// An object whose model did not load is not drawn: one log line names the
// model, and the frame goes on.

#include "foundation/d3d_types.h"
#include "scene/object_drawer.h"

namespace vantorex {

class TCD3DFileObject;
class TXFile_Object;

class TMesh_Drawer : public TObject_Drawer {
public:
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;

    // The model lit with the ambient colour; false when nothing was drawn.
    static bool Draw_Mesh(const TXFile_Object& object, TScene_Context& context, D3DCOLOR ambient);
    // A shared tree drawn at the world matrix (its root's own matrix put back
    // afterwards), every part on the surface given unless it is kNo_Surface.
    static void Draw_Tree(TCD3DFileObject& root, const D3DMATRIX& world, int override_surface,
                          TScene_Context& context, D3DCOLOR ambient);
};

}  // namespace vantorex
