/*
 * Turns a map definition's objects into live space objects and works out where ships enter the
 * system. Create_Map_Space_Objects empties the object list and the component registry, then hands
 * each map object in order to Create_Map_Object, stopping at the first failure. Create_Map_Object
 * picks a maker by the object's type; most makers call Position_Map_Object, with the object's size
 * or radius as clearance, to find its spot. Every random draw here comes from the generator of the
 * object list's context, so the order of creation fixes which draw each object gets.
 */
#include "space/map_instantiation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "database/class_map.h"
#include "database/stellar_obj_types.h"
#include "database/xfile_class.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"
#include "space/asteroid.h"
#include "space/map_record_port.h"
#include "space/map_ship_maker.h"
#include "space/nebulae.h"
#include "space/planet.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_list.h"
#include "space/star.h"
#include "space/warp_point.h"

namespace vantorex {
namespace {

// The z range every placed spot is clamped into; x and y are clamped to the system's width and
// height instead.
constexpr double kLowest_Z = -500.0;
constexpr double kHighest_Z = 500.0;

// Unknown is placed like Absolute, after an error line is written.
enum class Rule { Absolute, Random, Object_Offset, Ring_From_Coordinates, Ring_From_Object, Unknown };

// The text is trimmed and lower-cased first, so "Random " and "RANDOM" both give Random; any other
// text gives Unknown.
Rule Rule_Of(const std::string& position) {
    const std::string rule = Lower_Case(Trim(position));
    if (rule == "absolute coordinates") return Rule::Absolute;
    if (rule == "random") return Rule::Random;
    if (rule == "object offset coordinates") return Rule::Object_Offset;
    if (rule == "ring from coordinates") return Rule::Ring_From_Coordinates;
    if (rule == "ring from object") return Rule::Ring_From_Object;
    return Rule::Unknown;
}

// Random(n) of the game: 0 .. n - 1, 0 for n below 1; n is a whole part of a
// spread from the data, kept within what a draw can take.
long long Random_Below(Game_Random& random, double n) {
    // The negated test also catches a spread that is no number, which gives 0. Capping at 2^62
    // before the cast keeps a huge spread from overflowing int64. For example, n = 9.7 truncates
    // to 9 and draws 0 .. 8.
    if (!(n >= 1.0)) return 0;
    const double most = 4611686018427387904.0;  // 2^62
    return random.Below(static_cast<std::int64_t>(std::min(std::trunc(n), most)));
}

void Random_Spot(Game_Random& random, const TSpace_Object_List& list, double& x, double& y) {
    // Integer division leaves a hundredth of each side unused. A width of 10000 gives a margin of
    // 100, so x is drawn between 100 and 9900; a width below 100 gives no margin.
    const int margin_x = list.Width() / 100, margin_y = list.Height() / 100;
    x = Random_Range(random, margin_x, list.Width() - margin_x);
    y = Random_Range(random, margin_y, list.Height() - margin_y);
}

// A draw from 0 .. 2000 becomes thousandths of pi, so the angle covers up to one full turn.
double Ring_Angle(Game_Random& random) { return Random_Range(random, 0, 2000) / 1000.0 * std::numbers::pi; }

// Nebulae pass false, so their description is set only when their type is found.
void Name_Object(TSpace_Object& object, const TClass_Map_Object& map_object, bool with_description = true) {
    object.Set_Object_Name(map_object.Obj_Name);
    object.Set_Displayed_Name(map_object.Displayed_Name);
    if (with_description) object.Set_Description(map_object.Other_Description);
}

// Gives a mesh object its mesh class and builds its model; false when the
// class is missing (the map's own line names the object that failed).
bool Give_Mesh(TXFile_Object& object, const std::string& class_name) {
    // With no mesh class list loaded, every mesh lookup fails.
    const TClass_XFile* mesh_class = XFile_Class_List ? Find_XFile_Class_By_Name(*XFile_Class_List, class_name)
                                                      : nullptr;
    if (!mesh_class) return false;
    Apply_XFile_Class_To_Object(object, *mesh_class);
    // The model is built from the file, texture and extra names that the class just applied.
    object.Set_Model(object.Get_XFile_Name(), object.Get_Texture_Name(), object.Get_Extra_Name(), true);
    return true;
}

// The object is only moved here; adding it to the list is left to the caller.
void Place(TSpace_Object& object, const TClass_Map& map, const TMap_Instantiation& with,
           const TClass_Map_Object& map_object, double clearance, std::vector<std::string>& errors) {
    double x = 0, y = 0, z = 0;
    Position_Map_Object(map, with.Objects, x, y, z, map_object, clearance, with.Counts, &errors);
    object.Set_Position(x, y, z);
}

// Without a campaign record the ship request carries map index 0.
int Map_Index(const TMap_Instantiation& with) { return with.Campaign_Map ? with.Campaign_Map->Map_Index() : 0; }

// The last type of that name (names are compared as stored, lower-cased).
template <class Type>
const Type* Last_Type_Named(const TDefinition_Set<Type>& types, const std::string& name) {
    // Lists are 1-based. The scan goes from last to first, so a later type with the same name
    // hides an earlier one.
    for (int i = types.Count(); i >= 1; --i)
        if (types.At(i).Stellar_Object_Type_Name == name) return &types.At(i);
    return nullptr;
}

bool Create_Planet(const TClass_Map& map, std::vector<std::string>& errors, const TMap_Instantiation& with,
                   const TClass_Map_Object& o) {
    // The mesh is given before placement, and the size used as clearance is read only after that.
    auto planet = std::make_unique<TPlanet>(&with.Objects.Context());
    if (!Give_Mesh(*planet, o.Space_Object_XFile_Name)) return false;
    Name_Object(*planet, o);
    planet->Set_Landing_Site(o.Landing_Site_Name, o.Landscape_Bitmap_Filename, o.Landing_Distance);
    planet->Set_Planet_Names(o.Colony_Type, o.Population);
    Place(*planet, map, with, o, planet->Get_Size(), errors);
    // The reference is taken before the move, because the unique_ptr is empty once the list owns
    // the planet.
    TPlanet& added = *planet;
    const std::uint16_t id = with.Objects.Add_Object(std::move(planet));
    if (TMap_Record_Port* record = with.Campaign_Map) {
        const int index = record->Map_Index();
        record->Add_Map_Planet(index, id, added.Get_Kind(), added.Object_Name(), added.Displayed_Name(),
                               added.Position(), added.Get_Size());
        // A planet is registered as a site only when its landing site name is not empty.
        if (!added.Landing_Site_Name().empty())
            record->Add_Map_Site(index, id, added.Get_Kind(), added.Object_Name(), added.Displayed_Name(),
                                 added.Position(), added.Get_Size(), added.Colony_Type(), added.Landing_Site_Name());
    }
    return true;
}

bool Create_Star(const TClass_Map& map, std::vector<std::string>& errors, const TMap_Instantiation& with,
                 const TClass_Map_Object& o) {
    // Same steps as a planet, without landing data and without being registered on the campaign
    // record.
    auto star = std::make_unique<TStar>(&with.Objects.Context());
    if (!Give_Mesh(*star, o.Space_Object_XFile_Name)) return false;
    Name_Object(*star, o);
    Place(*star, map, with, o, star->Get_Size(), errors);
    with.Objects.Add_Object(std::move(star));
    return true;
}

bool Create_Ship(const TClass_Map& map, std::vector<std::string>& errors, const TMap_Instantiation& with,
                 const TClass_Map_Object& o) {
    // A failure here leaves two error lines, this one and the caller's "Could not create map
    // object".
    if (!with.Ships) {
        errors.push_back("Could not make ship \"" + o.Obj_Name + "\": ships cannot be made here");
        return false;
    }
    TMap_Ship_Request request;
    request.Map_Index = Map_Index(with);
    request.Level = with.Ship_Level;
    request.Enemy_Class_Name = o.Enemy_Class_Name;
    request.Landing_Site_Name = o.Landing_Site_Name;
    request.Landing_Distance = o.Landing_Distance;
    request.Landscape_Bitmap = o.Landscape_Bitmap_Filename;
    request.Description = o.Other_Description;
    request.Displayed_Name = o.Displayed_Name;
    request.Name = o.Obj_Name;
    request.Map_Object = &o;
    request.Map = &map;
    // An ID of 0 means the ship maker failed, and it has already appended the reason.
    return with.Ships->Create_Enemy_Ship_For_Map(request, errors) > 0;
}

bool Create_Asteroid_Field(const TClass_Map& map, std::vector<std::string>& errors, const TMap_Instantiation& with,
                           const TClass_Map_Object& o) {
    const TStellarObjType_Asteroids* type = Last_Type_Named(Asteroid_Field_Types, o.Stellar_Object_Type);
    // A missing type or an empty mesh list counts as success, with no rocks made.
    if (!type || type->Field_Space_Object_XFile_Names.empty()) return true;
    TSpace_Object_List& list = with.Objects;
    Game_Random& random = list.Context().Generator();
    const double spread = type->Field_Spread;
    double cx = 0, cy = 0, cz = 0;
    // Only the field's centre goes through the placement rule, using the spread as clearance; each
    // rock is then scattered around it.
    Position_Map_Object(map, list, cx, cy, cz, o, spread, with.Counts, &errors);
    const int rocks = Random_Range(random, type->Number_Of_Asteroids_Present_Min, type->Number_Of_Asteroids_Present_Max);
    const auto& meshes = type->Field_Space_Object_XFile_Names;
    for (int rock = 0; rock < rocks; ++rock) {
        // Draws from 1 .. count and converts to a 0-based index into the mesh names.
        const int pick = Random_Range(random, 1, static_cast<int>(meshes.size()));
        auto asteroid = std::make_unique<TAsteroid>(&list.Context());
        // Only planets and stars fail their map over a missing mesh class: a
        // rock without one is still made, a model-less rock the drawing and
        // the hit tests pass over.
        const std::string& mesh = meshes[static_cast<std::size_t>(pick - 1)];
        if (XFile_Class_List && Find_XFile_Class_By_Name(*XFile_Class_List, mesh)) Give_Mesh(*asteroid, mesh);
        Name_Object(*asteroid, o);
        const double size = asteroid->Get_Size();
        double x = cx, y = cy, z = cz;
        // A rock whose every try hits an occupied spot is still added at the last spot it tried.
        for (int tries = 1; tries <= kMost_Rock_Tries; ++tries) {
            // With spread 100 this draws Random_Below(199), giving 0 .. 198, so x lies from cx -
            // 99 to cx + 99. The z line draws 0 .. 8, giving cz - 4 .. cz + 4.
            x = cx + 1.0 + static_cast<double>(Random_Below(random, 2 * spread - 1.0)) - spread;
            y = cy + 1.0 + static_cast<double>(Random_Below(random, 2 * spread - 1.0)) - spread;
            z = cz + 1.0 + static_cast<double>(Random_Below(random, 10.0 - 1.0)) - 5.0;
            if (with.Counts) ++with.Counts->Rock_Tries;
            if (!list.Is_Spot_Occupied(x, y, z, size)) break;
        }
        if (with.Counts) ++with.Counts->Rocks;
        asteroid->Set_Position(x, y, z);
        list.Add_Object(std::move(asteroid));
    }
    return true;
}

bool Create_Nebula(const TClass_Map& map, std::vector<std::string>& errors, const TMap_Instantiation& with,
                   const TClass_Map_Object& o) {
    TSpace_Object_List& list = with.Objects;
    auto nebula = std::make_unique<TNebulae>(&list.Context());
    const TStellarObjType_Nebulae* type = Last_Type_Named(Nebula_Types, o.Stellar_Object_Type);
    // Without a type the nebula is still added, but nothing is set on it and it keeps its default
    // position.
    if (type) {
        Game_Random& random = list.Context().Generator();
        nebula->Set_Description(o.Other_Description);
        nebula->Set_Nebula_Texture(type->Cloud_Filename, false);
        nebula->Set_Cloud_Size(Random_Float_Range(random, type->Cloud_Size_Radius_Min, type->Cloud_Size_Radius_Max));
        const double speed = Random_Float_Range(random, type->Cloud_Orbit_Speed_Min, type->Cloud_Orbit_Speed_Max);
        nebula->Set_Cloud_Orbit(type->Cloud_Orbit_Radius, type->Cloud_Orbit_Max_Height_Radius, speed,
                                type->Cloud_Fade_Rate);
        nebula->Set_Nebula_Type(type->Nebulae_Type);
        nebula->Set_Sound_Effects(type->Sound_Effect_Names);
        nebula->Set_Cloud_Count(
            static_cast<std::uint16_t>(Random_Range(random, type->Number_Of_Clouds_Min, type->Number_Of_Clouds_Max)));
        Place(*nebula, map, with, o, nebula->Radius(), errors);
    }
    Name_Object(*nebula, o, false);
    list.Add_Object(std::move(nebula));
    return true;
}

bool Create_Warp_Point(const TClass_Map& map, std::vector<std::string>& errors, const TMap_Instantiation& with,
                       const TClass_Map_Object& o) {
    // The radius used as clearance is read from the warp point as newly built, before any names or
    // textures are set.
    auto warp = std::make_unique<TWarp_Point>(&with.Objects.Context());
    Place(*warp, map, with, o, warp->Radius(), errors);
    Name_Object(*warp, o);
    warp->Set_Warp_Cloud_Texture(o.Cloud_Filename, false);
    warp->Set_Center_Texture(o.Warp_Point_Center_Filename, false);
    with.Objects.Add_Object(std::move(warp));
    return true;
}

}  // namespace

void Position_Map_Object(const TClass_Map& map, const TSpace_Object_List& list, double& x, double& y, double& z,
                         const TClass_Map_Object& object, double clearance, TPlacement_Counts* counts,
                         std::vector<std::string>* errors) {
    const Rule rule = Rule_Of(object.Position);
    const TSpace_Object* offset = nullptr;
    const std::string offset_name = Lower_Case(Trim(object.Offset_Name));
    // "none" or a blank name means no offset object. The lookup uses the untrimmed name, while the
    // check above compares the trimmed one.
    if (!offset_name.empty() && offset_name != "none") offset = list.Find_By_Name(object.Offset_Name);
    if (rule == Rule::Unknown && errors)
        errors->push_back("Unknown position \"" + object.Position + "\" of map object: " + object.Obj_Name +
                          "; its starting coordinates are used");
    Game_Random& random = list.Context().Generator();
    // The amount the searching rules widen their clearance by on each try.
    const double step = 2.0 * map.Scaling_Factor;
    const double radius = object.Offset_Radius;
    if (counts) ++counts->Placements;

    // Each pass computes one spot; only the rules that are not exact loop again.
    for (int tries = 1;; ++tries) {
        bool exact = false;
        switch (rule) {
            case Rule::Absolute:
            case Rule::Unknown:
                x = object.Starting_X, y = object.Starting_Y, z = object.Starting_Z;
                exact = true;
                break;
            case Rule::Random:
                Random_Spot(random, list, x, y);
                z = object.Starting_Z;
                // The widening starts on the first try. With clearance 10 and scale 5, the tries
                // test 20, 30, 40 and so on.
                clearance += step;
                break;
            case Rule::Object_Offset:
                // Marked exact even when the offset object is missing, so the random spot used
                // then is never checked for occupancy.
                exact = true;
                if (offset) {
                    x = offset->Position().x + object.Starting_X;
                    y = offset->Position().y + object.Starting_Y;
                    z = offset->Position().z + object.Starting_Z;
                } else {
                    Random_Spot(random, list, x, y);
                    z = 0.0;
                }
                break;
            case Rule::Ring_From_Coordinates: {
                const double a = Ring_Angle(random);
                x = object.Starting_X - std::sin(a) * radius;
                y = object.Starting_Y + std::cos(a) * radius;
                z = object.Starting_Z;
                clearance += step;
                break;
            }
            // This rule searches for a free spot but, unlike ring from coordinates, never widens
            // its clearance.
            case Rule::Ring_From_Object:
                if (offset) {
                    const double a = Ring_Angle(random);
                    x = offset->Position().x - std::sin(a) * radius;
                    y = offset->Position().y + std::cos(a) * radius;
                    z = offset->Position().z;
                } else {
                    Random_Spot(random, list, x, y);
                    z = 0.0;
                }
                break;
        }
        // The clamp happens before the occupancy test, so the spot that is tested is the spot that
        // is returned.
        x = std::clamp(x, 1.0, static_cast<double>(list.Width()));
        y = std::clamp(y, 1.0, static_cast<double>(list.Height()));
        z = std::clamp(z, kLowest_Z, kHighest_Z);
        if (counts) ++counts->Tries;
        // Exact rules return after a single try, even onto an occupied spot.
        if (exact) return;
        if (!list.Is_Spot_Occupied(x, y, z, clearance)) return;
        // After 1001 tries the last spot stands, and the landing is counted as occupied.
        if (tries >= kMost_Placement_Tries) {
            if (counts) ++counts->Occupied_Landings;
            return;
        }
    }
}

bool Create_Map_Object(const TClass_Map& map, std::vector<std::string>& errors, const TMap_Instantiation& with,
                       const TClass_Map_Object& object) {
    // Types are compared trimmed and lower-cased; the nebula type must be spelled "nebulae".
    const std::string type = Lower_Case(Trim(object.Type));
    if (type == "planet") return Create_Planet(map, errors, with, object);
    if (type == "star") return Create_Star(map, errors, with, object);
    if (type == "ship") return Create_Ship(map, errors, with, object);
    if (type == "asteroid field") return Create_Asteroid_Field(map, errors, with, object);
    if (type == "nebulae") return Create_Nebula(map, errors, with, object);
    if (type == "warp point") return Create_Warp_Point(map, errors, with, object);
    // An unknown type fails without a reason line of its own; only the caller's line names the
    // object.
    return false;
}

bool Create_Map_Space_Objects(const TClass_Map& map, std::vector<std::string>& errors,
                              const TMap_Instantiation& with, std::vector<TMap_Entrance_Position>& entrances) {
    // All outputs and the object list are emptied first, so a failed run leaves only the objects
    // made before the failure.
    entrances.clear();
    with.Objects.Clear();
    if (with.Components) with.Components->Clear_Components();
    // The system's look is copied before any object is made.
    if (with.Campaign_Map) with.Campaign_Map->Set_System_Look(map);

    for (int i = 1; i <= map.Objects.Count(); ++i) {
        const TClass_Map_Object& object = map.Objects.At(i);
        if (!Create_Map_Object(map, errors, with, object)) {
            errors.push_back("Could not create map object: " + object.Obj_Name);
            return false;
        }
    }

    // Entrance numbers past the map's maximum are ignored.
    const int entrance_count = std::min(map.Number_of_Entrances, TClass_Map::Max_Entrances);
    for (int k = 1; k <= entrance_count; ++k) {
        const TMap_Entrance& entrance = map.Entrance(k);
        for (int i = 1; i <= with.Objects.Count(); ++i) {
            const TSpace_Object* object = with.Objects.Get_Object_At(i);
            // Names must match exactly, with no trimming or case folding. Each object with a
            // matching name adds its own position, so one entrance can yield several.
            if (!object || object->Object_Name() != entrance.Obj_Name) continue;
            // z is always 0, whatever the object's height.
            const TMap_Entrance_Position position{static_cast<std::uint16_t>(k), object->Position().x + entrance.Offset_X,
                                                  object->Position().y + entrance.Offset_Y, 0.0};
            // Positions past the 50-position limit are reported in errors and skipped, and the
            // loop carries on.
            if (static_cast<int>(entrances.size()) < kMax_Entrance_Positions) {
                entrances.push_back(position);
                continue;
            }
            // The system keeps 50 arrival points; one more is a content error
            // to show, not a reason to lose the system.
            errors.push_back("Entrance " + std::to_string(k) + " at \"" + entrance.Obj_Name +
                             "\" is not used: a system keeps at most " + std::to_string(kMax_Entrance_Positions) +
                             " entrance positions");
        }
    }
    return true;
}

}  // namespace vantorex
