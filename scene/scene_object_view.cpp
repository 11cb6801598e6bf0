/*
 * Adapts simulation objects to the shell's view interfaces. TScene_Object_View wraps one object
 * together with the drawer for its kind, and forwards culling, sorting and drawing to that drawer.
 * Without a drawer it answers neutrally. It also exposes ship, planet and map data read from the
 * object. TScene_List_View builds views lazily per index and replaces a view when a different
 * object sits at that index. Prepare_Frame_All fills the shared context before the per-frame
 * preparation.
 */
#include "scene/scene_object_view.h"

#include "scene/billboard_geometry.h"
#include "scene/scene_context.h"
#include "scene/scene_device.h"
#include "scene/scene_ship_view.h"
#include "foundation/d3d_math.h"
#include "space/planet.h"
#include "space/player_port.h"
#include "space/ship.h"
#include "space/simulation_context.h"
#include "space/space_object.h"
#include "space/space_object_list.h"

namespace vantorex {

TScene_Object_View::TScene_Object_View(TSpace_Object& object, const TObject_Drawer* drawer, TScene_Context& context)
    : object_(object), drawer_(drawer), context_(context) {
    // A ship view is created only for ships, once, at construction.
    if (const auto* ship = dynamic_cast<const TShip*>(&object)) ship_view_ = std::make_unique<TScene_Ship_View>(*ship);
}

TScene_Object_View::~TScene_Object_View() = default;

std::uint16_t TScene_Object_View::ID() const { return object_.Get_ID(); }
D3DVECTOR TScene_Object_View::Position() const { return object_.Position(); }
double TScene_Object_View::Radius() const { return object_.Radius(); }
int TScene_Object_View::Get_Kind() const { return object_.Get_Kind(); }

double TScene_Object_View::Distance_To_Camera() const {
    if (drawer_) return drawer_->Distance_To_Camera(object_, context_);
    // Without a drawer the plain eye distance is used, or 0 without a device.
    return context_.Device ? Distance_Between(context_.Device->Camera_Eye(), object_.Position()) : 0.0;
}

void TScene_Object_View::Draw() {
    if (drawer_) drawer_->Draw(object_, context_);
}

// With no drawer an object is neither transparent nor in view, so it is never drawn.
bool TScene_Object_View::Is_Transparent() const { return drawer_ && drawer_->Is_Transparent(object_); }
bool TScene_Object_View::Is_In_View() const { return drawer_ && drawer_->Is_In_View(object_, context_); }
int TScene_Object_View::Sorted_Part_Count() const { return drawer_ ? drawer_->Sorted_Part_Count(object_) : 0; }

double TScene_Object_View::Sorted_Part_Distance(int part) const {
    return drawer_ ? drawer_->Sorted_Part_Distance(object_, part, context_) : 0.0;
}

void TScene_Object_View::Draw_Sorted_Part(int part) {
    // The part range is checked here as well, before any drawer is reached.
    if (drawer_ && part >= 1 && part <= Sorted_Part_Count()) drawer_->Draw_Sorted_Part(object_, part, context_);
}

void TScene_Object_View::Prepare_Frame() {
    if (drawer_) drawer_->Prepare_Frame(object_, context_);
}

double TScene_Object_View::Sight_Range() const {
    const auto* ship = dynamic_cast<const TShip*>(&object_);
    // Non-ships report a range of 0.
    return ship ? ship->Fields().Radar_Map_Range : 0.0;
}

const TShip_View* TScene_Object_View::As_Ship() const { return ship_view_.get(); }
std::string TScene_Object_View::Display_Name() const { return object_.Displayed_Name(); }
std::string TScene_Object_View::Description() const { return object_.Description(); }

std::string TScene_Object_View::Colony_Type() const {
    const auto* planet = dynamic_cast<const TPlanet*>(&object_);
    // Non-planets give empty strings, here and for the population.
    return planet ? planet->Colony_Type() : std::string{};
}

std::string TScene_Object_View::Population_Text() const {
    const auto* planet = dynamic_cast<const TPlanet*>(&object_);
    return planet ? planet->Population() : std::string{};
}

int TScene_Object_View::Map_Blob_Count() const { return object_.Map_Blob_Count(); }

TMap_Blob TScene_Object_View::Get_Map_Blob(int index) const {
    TMap_Blob blob;
    D3DCOLOR colour = 0;
    object_.Get_Map_Blob(index, blob.Position, colour, blob.Radius);
    // Only the red, green and blue channels are kept; alpha is dropped.
    blob.R = RGBA_GETRED(colour);
    blob.G = RGBA_GETGREEN(colour);
    blob.B = RGBA_GETBLUE(colour);
    return blob;
}

void TScene_Object_View::Map_Colour(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) const {
    const D3DCOLOR colour = object_.Map_Colour();
    r = RGBA_GETRED(colour);
    g = RGBA_GETGREEN(colour);
    b = RGBA_GETBLUE(colour);
}

TScene_List_View::TScene_List_View(TSpace_Object_List& objects, const TDrawer_Registry& drawers,
                                   TScene_Context& context)
    : objects_(objects), drawers_(drawers), context_(context) {}

TScene_List_View::~TScene_List_View() = default;

int TScene_List_View::Count() const { return objects_.Count(); }

TSpace_Object_View* TScene_List_View::Get_Object_At(int index) const {
    TSpace_Object* object = objects_.Get_Object_At(index);
    if (!object) return nullptr;
    // The cache grows to index + 1: index 5 on a size of 3 gives a size of 6, with the new slots
    // null.
    if (views_.size() <= static_cast<std::size_t>(index)) views_.resize(static_cast<std::size_t>(index) + 1);
    std::unique_ptr<TScene_Object_View>& view = views_[static_cast<std::size_t>(index)];
    // Identity is compared by address. A different object at the index gets a fresh view with its
    // own kind's drawer, and the old view is destroyed.
    if (!view || &view->Object() != object)
        view = std::make_unique<TScene_Object_View>(*object, drawers_.Find(object->Get_Kind()), context_);
    return view.get();
}

std::uint16_t TScene_List_View::Player_Ship_ID() const {
    // The simulation's player port takes precedence; the context's stored ID is the fallback.
    if (const TPlayer_Port* player = objects_.Context().Player) return player->Player_Ship_ID();
    return context_.Player_Ship_ID;
}

void TScene_List_View::Prepare_Frame_All() {
    // These are set before the base preparation runs, so each drawer's Prepare_Frame sees this
    // frame's player and list.
    context_.Player_Ship_ID = Player_Ship_ID();
    context_.Objects = &objects_;
    TSpace_Object_List_View::Prepare_Frame_All();
}

}  // namespace vantorex
