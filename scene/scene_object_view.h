#pragma once
// The display's views of the current star system, over the simulation's own
// object list: each object is seen through the drawer registered for its
// kind. An object of a kind without a drawer is still listed (and picked) but
// never drawn.

#include <memory>
#include <vector>

#include "scene/object_drawer.h"
#include "shell/space_object_view.h"

namespace vantorex {

class TScene_Context;
class TScene_Ship_View;
class TSpace_Object;
class TSpace_Object_List;

class TScene_Object_View : public TSpace_Object_View {
public:
    TScene_Object_View(TSpace_Object& object, const TObject_Drawer* drawer, TScene_Context& context);
    ~TScene_Object_View() override;

    TSpace_Object& Object() const { return object_; }

    std::uint16_t ID() const override;
    D3DVECTOR Position() const override;
    double Radius() const override;
    int Get_Kind() const override;
    double Distance_To_Camera() const override;
    void Draw() override;
    bool Is_Transparent() const override;
    bool Is_In_View() const override;
    bool Has_Sorted_Parts() const override { return Sorted_Part_Count() > 0; }
    int Sorted_Part_Count() const override;
    double Sorted_Part_Distance(int part) const override;
    void Draw_Sorted_Part(int part) override;
    void Prepare_Frame() override;
    double Sight_Range() const override;

    // What the HUD reads, each straight from the simulation's object.
    const TShip_View* As_Ship() const override;
    std::string Display_Name() const override;
    std::string Description() const override;
    // A planet's; empty for every other kind.
    std::string Colony_Type() const override;
    std::string Population_Text() const override;
    // A nebula's clouds: each a blob of the cloud's size in the map colour.
    int Map_Blob_Count() const override;
    TMap_Blob Get_Map_Blob(int index) const override;
    void Map_Colour(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) const override;

private:
    TSpace_Object& object_;
    const TObject_Drawer* drawer_;
    TScene_Context& context_;
    // Only for a ship.
    std::unique_ptr<TScene_Ship_View> ship_view_;
};

class TScene_List_View : public TSpace_Object_List_View {
public:
    // Neither is owned; both outlive the view.
    TScene_List_View(TSpace_Object_List& objects, const TDrawer_Registry& drawers, TScene_Context& context);
    ~TScene_List_View() override;

    int Count() const override;
    TSpace_Object_View* Get_Object_At(int index) const override;
    // The simulation's player ship when it has a player port, else the
    // context's.
    std::uint16_t Player_Ship_ID() const override;
    // Hands the drawers this frame's player ship, then prepares every object.
    void Prepare_Frame_All() override;

private:
    TSpace_Object_List& objects_;
    const TDrawer_Registry& drawers_;
    TScene_Context& context_;
    // One view per list position, remade when the position holds another
    // object than the view's.
    mutable std::vector<std::unique_ptr<TScene_Object_View>> views_;
};

}  // namespace vantorex
