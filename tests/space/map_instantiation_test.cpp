// Turning a map definition into live objects: each placement rule, each
// object type, the entrances, the failure paths, and the sample campaign's
// systems.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "database/bitmap_effect.h"
#include "database/class_campaign.h"
#include "database/class_map.h"
#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/enemy_classes.h"
#include "database/ship_classes.h"
#include "database/stellar_obj_types.h"
#include "database/xfile_class.h"
#include "foundation/error_reports.h"
#include "meshes/xfile_frame.h"
#include "meshes/xfile_loader.h"
#include "space/asteroid.h"
#include "space/map_instantiation.h"
#include "space/map_record_port.h"
#include "space/enemy_ship_maker.h"
#include "space/map_ship_maker.h"
#include "space/nebulae.h"
#include "space/planet.h"
#include "space/scenery_kinds.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/space_object_kinds.h"
#include "space/star.h"
#include "space/support/test_world.h"
#include "space/warp_point.h"

namespace vantorex {
namespace {

using testing::TTest_Object;
using testing::TTest_World;

// Records each registration the instantiation makes, in call order. Map_Index is fixed at 3 so the
// tests can check that this index reaches every entry and every ship request.
class TRecording_Map_Record : public TMap_Record_Port {
public:
    // One registration. Site is false for Add_Map_Planet calls and true for Add_Map_Site calls.
    struct Entry {
        bool Site;
        int Map_Index;
        std::uint16_t ID;
        std::uint8_t Kind;
        std::string Name, Displayed_Name;
        D3DVECTOR Position;
        double Size;
        std::string Colony_Type, Landing_Site;
    };
    int Map_Index() const override { return 3; }
    // One entry per Set_System_Look call, holding the map's physical type.
    void Set_System_Look(const TClass_Map& map) override { Looks.push_back(map.System_Physical_Type); }
    void Add_Map_Planet(int index, std::uint16_t id, std::uint8_t kind, const std::string& name,
                        const std::string& displayed, const D3DVECTOR& position, double size) override {
        // Plain planets have no colony type or landing site, so those fields stay empty.
        Entries.push_back({false, index, id, kind, name, displayed, position, size, "", ""});
    }
    void Add_Map_Site(int index, std::uint16_t id, std::uint8_t kind, const std::string& name,
                      const std::string& displayed, const D3DVECTOR& position, double size, const std::string& colony,
                      const std::string& site) override {
        Entries.push_back({true, index, id, kind, name, displayed, position, size, colony, site});
    }
    std::vector<std::string> Looks;
    std::vector<Entry> Entries;
};

// Stands in for the ship code: a ship is a test object placed as the map
// says, or nothing for the class "Nobody".
class TStub_Ship_Maker : public TMap_Ship_Maker {
public:
    // Holds the list by reference, so the list must outlive the maker. The fixture declares world
    // before ships for this reason.
    explicit TStub_Ship_Maker(TSpace_Object_List& list) : list_(list) {}
    std::uint16_t Create_Enemy_Ship_For_Map(const TMap_Ship_Request& request,
                                            std::vector<std::string>& errors) override {
        // Logged before the "Nobody" check, so failed requests also appear in Requests.
        Requests.push_back(request);
        // Returns 0 with an error pushed, which the failure test expects the instantiation to
        // treat as a failed object.
        if (request.Enemy_Class_Name == "Nobody") {
            errors.push_back("Could not locate Enemy Class: Nobody");
            return 0;
        }
        auto ship = std::make_unique<TTest_Object>(4, &list_.Context());
        ship->Set_Radius(3);
        ship->Set_Object_Name(request.Name);
        double x = request.X, y = request.Y, z = request.Z;
        // Places the ship through the same rules as other map objects, using its size as the
        // clearance, only when the request carries both the map and the map object. Otherwise the
        // raw request coordinates are used.
        if (request.Map && request.Map_Object)
            Position_Map_Object(*request.Map, list_, x, y, z, *request.Map_Object, ship->Get_Size());
        ship->Set_Position(x, y, z);
        return list_.Add_Object(std::move(ship));
    }
    std::vector<TMap_Ship_Request> Requests;

private:
    TSpace_Object_List& list_;
};

// Adds one object to the map and returns a reference to it. The unique_ptr moves into the map, but
// the object itself stays where it is, so the reference remains valid until the map is cleared.
// Displayed_Name and Other_Description are derived from the name so tests can check that both are
// copied.
TClass_Map_Object& Add(TClass_Map& map, const std::string& type, const std::string& name,
                       const std::string& position = "Absolute Coordinates", double x = 0, double y = 0,
                       double z = 0) {
    auto object = std::make_unique<TClass_Map_Object>();
    object->Obj_Name = name;
    object->Displayed_Name = "The " + name;
    object->Type = type;
    object->Position = position;
    object->Offset_Name = "none";
    object->Starting_X = x, object->Starting_Y = y, object->Starting_Z = z;
    object->Other_Description = name + " described";
    TClass_Map_Object& added = *object;
    Add_Map_Object(map, std::move(object));
    return added;
}

// Ignores z: rings lie in the x-y plane, and their z is checked separately.
double Distance_2D(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

class Map_Instantiation_Test : public ::testing::Test {
protected:
    // A six-point mesh with extreme points at ±2 stands in for every model. The grid of 1000 by
    // 800 sets the system bounds that the placement tests expect: x clamped to 1..1000, y to
    // ..800, z to ±500.
    void SetUp() override {
        auto mesh = std::make_unique<TCD3DFileObject>("Ball");
        const D3DVECTOR points[] = {{2, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {0, -2, 0}, {0, 0, 2}, {0, 0, -2}};
        mesh->SetMeshGeometry(points);
        root.AddChild(std::move(mesh));
        world.Meshes.Meshes["ball.x"] = &root;
        world.List->Setup_Grid(1000, 800);

        XFile_Class_List = std::make_unique<TClass_XFile_List>();
        // Four mesh classes, all on ball.x with radius 2 and scale 1. Lowercase "globe" is
        // deliberately absent, which the failure test relies on.
        for (const char* name : {"Globe", "Sun", "Rock A", "Rock B"}) {
            auto mesh_class = std::make_unique<TClass_XFile>();
            mesh_class->Name = name;
            mesh_class->XFile = "ball.x";
            mesh_class->Base_Model_Radius = 2;
            mesh_class->Starting_Scale_X = mesh_class->Starting_Scale_Y = mesh_class->Starting_Scale_Z = 1;
            Add_XFile_Class(*XFile_Class_List, std::move(mesh_class));
        }
        // These type tables are global and persist between tests, so SetUp clears them before
        // adding its own and TearDown clears them again.
        Clear_Stellar_Obj_Type_Asteroids();
        Clear_Stellar_Obj_Type_Nebulae();
        auto belt = std::make_unique<TStellarObjType_Asteroids>();
        belt->Stellar_Object_Type_Name = "belt";
        belt->Field_Spread = 30;
        belt->Number_Of_Asteroids_Present_Min = 4;
        belt->Number_Of_Asteroids_Present_Max = 6;
        belt->Field_Space_Object_XFile_Names = {"Rock A", "Rock B"};
        Asteroid_Field_Types.Add(std::move(belt));
        auto fog = std::make_unique<TStellarObjType_Nebulae>();
        fog->Stellar_Object_Type_Name = "fog";
        fog->Cloud_Filename = "fog.bmp";
        fog->Cloud_Size_Radius_Min = 10, fog->Cloud_Size_Radius_Max = 14;
        fog->Cloud_Orbit_Radius = 40, fog->Cloud_Orbit_Max_Height_Radius = 3;
        fog->Cloud_Orbit_Speed_Min = 1, fog->Cloud_Orbit_Speed_Max = 1;
        fog->Cloud_Fade_Rate = 0.003;
        fog->Number_Of_Clouds_Min = 3, fog->Number_Of_Clouds_Max = 5;
        fog->Nebulae_Type = "Ion";
        fog->Sound_Effect_Names = {"Hiss"};
        Nebula_Types.Add(std::move(fog));
        // Registers the glow effect, so that the star test can expect a non-zero glow on a created
        // star.
        Clear_Bitmap_Effects();
        auto glow = std::make_unique<TBitmap_Effect>();
        glow->Effect_Type = 8, glow->Specific_Type = "Star Glow Standard", glow->Effect_Name = "Main Star Glow";
        Bitmap_Effects.Add(std::move(glow));
        // Wires the recording map record, the stub ship maker and the counters into every
        // instantiation. Tests may swap or null these before calling Instantiate.
        with.Campaign_Map = &record;
        with.Ships = &ships;
        with.Counts = &counts;
    }
    void TearDown() override {
        Free_XFile_Class_List();
        Clear_Stellar_Obj_Type_Asteroids();
        Clear_Stellar_Obj_Type_Nebulae();
        Clear_Bitmap_Effects();
    }

    bool Instantiate() {
        // Errors are cleared on each call, so a test calling it twice sees only the second run's
        // errors.
        errors.clear();
        return Create_Map_Space_Objects(map, errors, with, entrances);
    }
    // Positions are 1-based: Object(1) is the first object in the list.
    const TSpace_Object& Object(int index) const { return *world.List->Get_Object_At(index); }
    // Places the object once with the clearance; the spot.
    D3DVECTOR Place(const TClass_Map_Object& object, double clearance = 0.0) {
        double x = -1, y = -1, z = -1;
        // Counts and errors accumulate across calls. Tests that check counts reset them with
        // counts = {} before placing.
        Position_Map_Object(map, *world.List, x, y, z, object, clearance, &counts, &errors);
        return D3DVECTOR{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    // The mesh tree that world.Meshes points into. It is declared first so it is destroyed last,
    // after everything that refers to it.
    TCD3DFileObject root{"D3DFile_Root"};
    TTest_World world{11};
    TClass_Map map;
    TRecording_Map_Record record;
    TStub_Ship_Maker ships{*world.List};
    TPlacement_Counts counts;
    TMap_Instantiation with{*world.List};
    std::vector<std::string> errors;
    std::vector<TMap_Entrance_Position> entrances;
};

// ---- Placement rules

TEST_F(Map_Instantiation_Test, ExactRulesPlaceWhereTheyAreToldClampedIntoTheSystem) {
    // This object sits exactly at the first case's target, to show that exact rules do not avoid
    // other objects.
    world.Add(1, 100, 100, 50);  // an object the exact rules ignore
    TTest_Object& anchor = world.Add(1, 300, 200, 5);
    anchor.Set_Object_Name("Anchor");
    anchor.Set_Position(300, 200, 7);
    struct Case {
        const char* name;
        const char* rule;
        double x, y, z;
        const char* offset;
        D3DVECTOR expected;
    };
    // Rule names match regardless of case ("ABSOLUTE COORDINATES"), and so do offset names
    // ("anchor" finds "Anchor"). An offset adds to the object's position: (300, 200, 7) + (10,
    // -20, 3) = (310, 180, 10). Clamping then applies, so 300 + 900 becomes 1000.
    const Case cases[] = {
        {"absolute on top of another object", "absolute coordinates", 100, 100, 0, "none", {100, 100, 0}},
        {"absolute clamped", "ABSOLUTE COORDINATES", -40, 900, 900, "none", {1, 800, 500}},
        {"absolute z clamped below", "absolute coordinates", 5, 5, -800, "", {5, 5, -500}},
        {"offset from an object", "object offset coordinates", 10, -20, 3, "anchor", {310, 180, 10}},
        {"offset clamped", "Object Offset Coordinates", 900, 0, 0, "Anchor", {1000, 200, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TClass_Map_Object& object = Add(map, "Star", c.name, c.rule, c.x, c.y, c.z);
        object.Offset_Name = c.offset;
        counts = {};
        // Clearance 1000 would block any spot, yet exactly one try is counted: exact rules never
        // search.
        const D3DVECTOR spot = Place(object, 1000.0);
        EXPECT_FLOAT_EQ(spot.x, c.expected.x);
        EXPECT_FLOAT_EQ(spot.y, c.expected.y);
        EXPECT_FLOAT_EQ(spot.z, c.expected.z);
        EXPECT_EQ(counts.Tries, 1);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Map_Instantiation_Test, RandomSpotsKeepOutOfTheOuterHundredth) {
    // The offset rule and the ring rule fall back to a random spot when no object has the offset
    // name. Unlike "Random", which keeps the starting z of 12, these fallbacks set z to 0.
    TClass_Map_Object& random = Add(map, "Star", "Wanderer", "Random", 0, 0, 12);
    TClass_Map_Object& orphan = Add(map, "Star", "Orphan", "object offset coordinates", 5, 5, 5);
    orphan.Offset_Name = "Nothing Here";
    TClass_Map_Object& lost_ring = Add(map, "Star", "Lost", "ring from object", 5, 5, 5);
    lost_ring.Offset_Name = "Nothing Here";
    for (const TClass_Map_Object* object : {&random, &orphan, &lost_ring}) {
        SCOPED_TRACE(object->Obj_Name);
        double low_x = 1e9, high_x = -1e9, low_y = 1e9, high_y = -1e9;
        for (int i = 0; i < 2000; ++i) {
            const D3DVECTOR spot = Place(*object);
            low_x = std::min<double>(low_x, spot.x), high_x = std::max<double>(high_x, spot.x);
            low_y = std::min<double>(low_y, spot.y), high_y = std::max<double>(high_y, spot.y);
            EXPECT_FLOAT_EQ(spot.z, object == &random ? 12.0f : 0.0f);
        }
        // Bounds are one hundredth in from each edge: 10..990 of 1000 and 8..792 of 800.
        EXPECT_GE(low_x, 10);
        EXPECT_LE(high_x, 990);
        EXPECT_GE(low_y, 8);
        EXPECT_LE(high_y, 792);
        // The whole range is used.
        EXPECT_LT(low_x, 60);
        EXPECT_GT(high_x, 940);
    }
}

TEST_F(Map_Instantiation_Test, RingsLieAtTheOffsetRadius) {
    TTest_Object& moon = world.Add(1, 600, 400, 1);
    moon.Set_Object_Name("Moon");
    moon.Set_Position(600, 400, -6);
    struct Case {
        const char* name;
        const char* rule;
        double radius;
        double cx, cy, cz;
    };
    // "ring from coordinates" centres on the starting coordinates and ignores Offset_Name, while
    // "ring from object" centres on Moon and takes its z of -6. A radius of 0 always lands on the
    // centre.
    const Case cases[] = {
        {"around coordinates", "ring from coordinates", 80, 200, 300, 4},
        {"around an object", "Ring From Object", 50, 600, 400, -6},
        {"radius 0 is the centre", "ring from coordinates", 0, 200, 300, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TClass_Map_Object& object = Add(map, "Star", c.name, c.rule, 200, 300, 4);
        object.Offset_Name = "Moon";
        object.Offset_Radius = c.radius;
        for (int i = 0; i < 50; ++i) {
            const D3DVECTOR spot = Place(object);
            EXPECT_NEAR(Distance_2D(spot.x, spot.y, c.cx, c.cy), c.radius, 1e-3);
            EXPECT_FLOAT_EQ(spot.z, static_cast<float>(c.cz));
        }
    }
}

TEST_F(Map_Instantiation_Test, SearchingRulesWidenTheClearanceFromTheFirstTryAndCountTheirTries) {
    // An object of radius 0 at (500, 400); rings of radius 1.5 around it.
    // "ring from coordinates" widens the clearance by 2 before its first test,
    // so no spot on the ring is ever free: 1001 tries, left occupied.
    // "ring from object" keeps clearance 0 and its first spot is free.
    TTest_Object& hub = world.Add(1, 500, 400, 0);
    hub.Set_Object_Name("Hub");
    struct Case {
        const char* rule;
        double clearance;
        long long tries;
        long long occupied;
    };
    // With an explicit clearance of 2, above the ring radius of 1.5, "ring from object" also never
    // finds a free spot and gives up after every try.
    const Case cases[] = {
        {"ring from coordinates", 0.0, kMost_Placement_Tries, 1},
        {"ring from object", 0.0, 1, 0},
        {"ring from object", 2.0, kMost_Placement_Tries, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " " + std::to_string(c.clearance));
        // Each case adds a new "Ringed" object, which leaves earlier ones in the map but not in
        // the world list, so the hub is the only obstacle.
        TClass_Map_Object& object = Add(map, "Star", "Ringed", c.rule, 500, 400, 0);
        object.Offset_Name = "Hub";
        object.Offset_Radius = 1.5;
        counts = {};
        const D3DVECTOR spot = Place(object, c.clearance);
        EXPECT_EQ(counts.Placements, 1);
        EXPECT_EQ(counts.Tries, c.tries);
        EXPECT_EQ(counts.Occupied_Landings, c.occupied);
        EXPECT_NEAR(Distance_2D(spot.x, spot.y, 500, 400), 1.5, 1e-3);  // the last try stands
    }

    // The widening follows the map's scale: at scale 0.5 the first test has
    // clearance 1, below the ring's 1.5.
    map.Scaling_Factor = 0.5;
    TClass_Map_Object& object = Add(map, "Star", "Ringed", "ring from coordinates", 500, 400, 0);
    object.Offset_Radius = 1.5;
    counts = {};
    Place(object);
    EXPECT_EQ(counts.Tries, 1);
}

TEST_F(Map_Instantiation_Test, AnUnknownRuleUsesTheStartingCoordinatesAndSaysSo) {
    // The fallback is the starting coordinates exactly, with one warning naming the rule and the
    // object. The placement still succeeds.
    const D3DVECTOR spot = Place(Add(map, "Star", "Odd", "somewhere nice", 40, 50, 6));
    EXPECT_FLOAT_EQ(spot.x, 40);
    EXPECT_FLOAT_EQ(spot.y, 50);
    EXPECT_FLOAT_EQ(spot.z, 6);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Unknown position \"somewhere nice\" of map object: Odd; its starting coordinates are used"}));
}

// ---- Object types

TEST_F(Map_Instantiation_Test, PlanetsAndStarsGetTheirMeshesNamesAndRegistrations) {
    map.System_Physical_Type = "Core";
    // " STAR " checks that object type names are trimmed and matched without regard to case.
    TClass_Map_Object& star = Add(map, " STAR ", "Sol", "absolute coordinates", 500, 400, 0);
    star.Space_Object_XFile_Name = "Sun";
    TClass_Map_Object& home = Add(map, "Planet", "Home", "absolute coordinates", 300, 300, 0);
    home.Space_Object_XFile_Name = "Globe";
    home.Colony_Type = "Capital";
    home.Population = "8 billion";
    home.Landing_Site_Name = "home docks";
    home.Landing_Distance = 60;
    home.Landscape_Bitmap_Filename = "home.bmp";
    TClass_Map_Object& rock = Add(map, "planet", "Rock", "absolute coordinates", 700, 300, 0);
    rock.Space_Object_XFile_Name = "Globe";
    TShip_Component_List components;
    // This component must be gone afterwards: instantiation empties the component list passed in.
    components.Add_Component(TShip_Component{});
    with.Components = &components;
    // Likewise emptied: the world list ends with only the three map objects.
    world.Add(1, 1, 1);  // emptied first

    ASSERT_TRUE(Instantiate()) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(components.Get_Component_Count(), 0);
    EXPECT_EQ(record.Looks, (std::vector<std::string>{"Core"}));
    ASSERT_EQ(world.List->Count(), 3);
    const auto* sun = dynamic_cast<const TStar*>(&Object(1));
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->Object_Name(), "Sol");
    EXPECT_EQ(sun->Displayed_Name(), "The Sol");
    EXPECT_EQ(sun->Description(), "Sol described");
    EXPECT_EQ(sun->Mesh_Class_Name(), "Sun");
    EXPECT_TRUE(sun->Mesh());
    EXPECT_NE(sun->Glow_Effect(), 0);
    const auto* planet = dynamic_cast<const TPlanet*>(&Object(2));
    ASSERT_TRUE(planet);
    EXPECT_EQ(planet->Colony_Type(), "Capital");
    EXPECT_EQ(planet->Population(), "8 billion");
    EXPECT_EQ(planet->Landing_Site_Name(), "home docks");
    EXPECT_DOUBLE_EQ(planet->Landing_Distance(), 60);
    EXPECT_EQ(planet->Landscape_Bitmap(), "home.bmp");
    EXPECT_FLOAT_EQ(planet->Position().x, 300);

    // Both planets are registered; only the one with a landing site as a site.
    ASSERT_EQ(record.Entries.size(), 3u);
    const auto& first = record.Entries[0];
    EXPECT_FALSE(first.Site);
    EXPECT_EQ(first.Map_Index, 3);
    EXPECT_EQ(first.ID, planet->Get_ID());
    EXPECT_EQ(first.Kind, 1);
    EXPECT_EQ(first.Name, "Home");
    EXPECT_EQ(first.Displayed_Name, "The Home");
    EXPECT_DOUBLE_EQ(first.Size, planet->Get_Size());
    EXPECT_TRUE(record.Entries[1].Site);
    EXPECT_EQ(record.Entries[1].Colony_Type, "Capital");
    EXPECT_EQ(record.Entries[1].Landing_Site, "home docks");
    EXPECT_FALSE(record.Entries[2].Site);
    EXPECT_EQ(record.Entries[2].Name, "Rock");
}

TEST_F(Map_Instantiation_Test, AMissingMeshClassOrAnUnknownTypeFailsTheMapAndStopsThere) {
    struct Case {
        const char* type;
        const char* mesh;
        std::vector<std::string> errors;
    };
    // Failure cases: a missing mesh class, a mesh name that differs only in case, an unknown type,
    // and a ship whose class the maker cannot find (which adds the maker's own error first).
    const Case cases[] = {
        {"Planet", "Nowhere", {"Could not create map object: Broken"}},
        {"Star", "globe", {"Could not create map object: Broken"}},
        {"Black Hole", "Globe", {"Could not create map object: Broken"}},
        {"Ship", "", {"Could not locate Enemy Class: Nobody", "Could not create map object: Broken"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The map is cleared for each case, so the Broken object from the previous round is gone.
        Clear_Class_Map(map);
        Add(map, "Warp Point", "Before");
        TClass_Map_Object& broken = Add(map, c.type, "Broken");
        broken.Space_Object_XFile_Name = c.mesh;
        broken.Enemy_Class_Name = "Nobody";
        Add(map, "Warp Point", "After");
        map.Number_of_Entrances = 1;
        map.Entrances[0].Obj_Name = "Before";
        // Creation stops at the broken object: "After" is never made, and no entrance position is
        // produced even though "Before" exists.
        EXPECT_FALSE(Instantiate());
        EXPECT_EQ(errors, c.errors);
        ASSERT_EQ(world.List->Count(), 1);
        EXPECT_EQ(Object(1).Object_Name(), "Before");
        EXPECT_TRUE(entrances.empty());
    }
}

// Only planets and stars fail over a missing mesh class: a rock whose class
// is missing is made without a model, and the map goes on.
TEST_F(Map_Instantiation_Test, ARockWhoseMeshClassIsMissingIsMadeWithoutAModelAndTheMapGoesOn) {
    // Twelve rocks, each drawing from one existing and one missing mesh class. The test expects
    // both kinds among the twelve.
    auto gravel = std::make_unique<TStellarObjType_Asteroids>();
    gravel->Stellar_Object_Type_Name = "gravel";
    gravel->Number_Of_Asteroids_Present_Min = gravel->Number_Of_Asteroids_Present_Max = 12;
    gravel->Field_Spread = 40;
    gravel->Field_Space_Object_XFile_Names = {"Rock A", "Rock Z"};
    Asteroid_Field_Types.Add(std::move(gravel));
    Add(map, "Asteroid Field", "Gravel", "absolute coordinates", 500, 400).Stellar_Object_Type = "gravel";
    Add(map, "Warp Point", "After");
    ASSERT_TRUE(Instantiate());
    EXPECT_TRUE(errors.empty());
    // Twelve rocks and then the warp point, showing that the map continues past the modelless
    // rocks.
    ASSERT_EQ(world.List->Count(), 12 + 1);
    int plain = 0;
    for (int i = 1; i <= 12; ++i) {
        const auto* rock = dynamic_cast<const TAsteroid*>(&Object(i));
        ASSERT_TRUE(rock);
        EXPECT_EQ(rock->Object_Name(), "Gravel");
        if (rock->Mesh_Class_Name().empty()) {
            ++plain;
            EXPECT_EQ(rock->Mesh(), nullptr);
        } else {
            EXPECT_EQ(rock->Mesh_Class_Name(), "Rock A");
        }
    }
    EXPECT_GT(plain, 0);
    EXPECT_LT(plain, 12);
    EXPECT_EQ(Object(13).Object_Name(), "After");
}

// The maker receives the map index, the ship level and the map object's fields. Temporary and
// Build_Model are both expected to be false for map ships.
TEST_F(Map_Instantiation_Test, ShipsAreHandedToTheShipMakerOrFailWithoutOne) {
    TClass_Map_Object& station = Add(map, "Ship", "Station", "absolute coordinates", 360, 480, 0);
    station.Enemy_Class_Name = "Halden Station";
    station.Landing_Site_Name = "station";
    station.Landing_Distance = 30;
    with.Ship_Level = 4;
    ASSERT_TRUE(Instantiate());
    ASSERT_EQ(ships.Requests.size(), 1u);
    const TMap_Ship_Request& request = ships.Requests[0];
    EXPECT_EQ(request.Map_Index, 3);
    EXPECT_EQ(request.Level, 4);
    EXPECT_EQ(request.Enemy_Class_Name, "Halden Station");
    EXPECT_EQ(request.Landing_Site_Name, "station");
    EXPECT_DOUBLE_EQ(request.Landing_Distance, 30);
    EXPECT_EQ(request.Description, "Station described");
    EXPECT_EQ(request.Displayed_Name, "The Station");
    EXPECT_EQ(request.Name, "Station");
    EXPECT_EQ(request.Map_Object, &station);
    EXPECT_EQ(request.Map, &map);
    EXPECT_FALSE(request.Temporary);
    EXPECT_FALSE(request.Build_Model);
    ASSERT_EQ(world.List->Count(), 1);
    EXPECT_FLOAT_EQ(Object(1).Position().x, 360);

    // Without a ship maker a ship object cannot be made, and the whole map fails.
    with.Ships = nullptr;
    EXPECT_FALSE(Instantiate());
    EXPECT_EQ(errors.back(), "Could not create map object: Station");
}

TEST_F(Map_Instantiation_Test, AnAsteroidFieldScattersItsRocksAroundItsCentre) {
    TClass_Map_Object& field = Add(map, "Asteroid Field", "Belt", "absolute coordinates", 500, 400, 20);
    field.Stellar_Object_Type = "belt";
    ASSERT_TRUE(Instantiate());
    // Only the rocks are added; the field itself is not an object in the list.
    const int rocks = world.List->Count();
    EXPECT_GE(rocks, 4);
    EXPECT_LE(rocks, 6);
    EXPECT_EQ(counts.Rocks, rocks);
    EXPECT_GE(counts.Rock_Tries, rocks);
    for (int i = 1; i <= rocks; ++i) {
        const auto* rock = dynamic_cast<const TAsteroid*>(&Object(i));
        ASSERT_TRUE(rock);
        EXPECT_EQ(rock->Object_Name(), "Belt");
        EXPECT_TRUE(rock->Mesh_Class_Name() == "Rock A" || rock->Mesh_Class_Name() == "Rock B");
        // For spread 30 around 500, x must lie in 471..529, i.e. centre + 1 - spread up to centre
        // + 1 + 58 - spread. The same holds for y around 400. z lies within ±4 of the field's 20.
        EXPECT_GE(rock->Position().x, 500 + 1 - 30);
        EXPECT_LE(rock->Position().x, 500 + 1 + 58 - 30);
        EXPECT_GE(rock->Position().y, 400 + 1 - 30);
        EXPECT_LE(rock->Position().y, 400 + 1 + 58 - 30);
        EXPECT_GE(rock->Position().z, 20 - 4);
        EXPECT_LE(rock->Position().z, 20 + 4);
        // Its satellites went with it.
        for (const TAsteroid_Satellite& satellite : rock->Satellites())
            EXPECT_LE(std::fabs(satellite.Position.x - rock->Position().x), 5.0f);
    }
    // Asteroid fields make no planet or site registrations.
    EXPECT_TRUE(record.Entries.empty());

    // A type the loaded types lack makes no rock and is no failure.
    field.Stellar_Object_Type = "sand";
    ASSERT_TRUE(Instantiate());
    // A count of 0 also shows that the list from the first run was emptied before the second.
    EXPECT_EQ(world.List->Count(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Map_Instantiation_Test, ANebulaIsConfiguredFromItsTypeOrLeftPlainWithoutOne) {
    TClass_Map_Object& cloud = Add(map, "Nebulae", "Veil", "absolute coordinates", 600, 500, 0);
    cloud.Stellar_Object_Type = "fog";
    TClass_Map_Object& plain = Add(map, "nebulae", "Plain", "absolute coordinates", 100, 100, 0);
    plain.Stellar_Object_Type = "smoke";
    ASSERT_TRUE(Instantiate());
    ASSERT_EQ(world.List->Count(), 2);
    const auto& veil = dynamic_cast<const TNebulae&>(Object(1));
    EXPECT_EQ(veil.Description(), "Veil described");
    EXPECT_EQ(veil.Cloud_Texture_Name(), "fog.bmp");
    // Size range 10..14 gives 10..13 here: the maximum is not reached.
    EXPECT_GE(veil.Cloud_Size(), 10);
    EXPECT_LE(veil.Cloud_Size(), 13);
    EXPECT_DOUBLE_EQ(veil.Radius(), 40);
    EXPECT_DOUBLE_EQ(veil.Orbit_Height(), 3);
    EXPECT_DOUBLE_EQ(veil.Orbit_Speed(), 1);
    EXPECT_DOUBLE_EQ(veil.Fade_Rate(), 0.003);
    EXPECT_EQ(veil.Nebula_Type(), "Ion");
    EXPECT_EQ(veil.Sound_Effects(), (std::vector<std::string>{"Hiss"}));
    EXPECT_GE(veil.Cloud_Count(), 3);
    EXPECT_LE(veil.Cloud_Count(), 5);
    EXPECT_FLOAT_EQ(veil.Position().x, 600);
    for (const TNebula_Cloud& c : veil.Clouds()) EXPECT_LE(std::fabs(c.Position.x - 600), 40.0f);

    // An unknown nebula type gives a bare nebula. It has no description, type "Normal", no clouds,
    // and is left at the origin instead of being placed.
    const auto& bare = dynamic_cast<const TNebulae&>(Object(2));
    EXPECT_EQ(bare.Object_Name(), "Plain");
    EXPECT_EQ(bare.Description(), "");
    EXPECT_EQ(bare.Cloud_Count(), 0);
    EXPECT_EQ(bare.Nebula_Type(), "Normal");
    EXPECT_FLOAT_EQ(bare.Position().x, 0);  // not placed
    // Neither nebula loads a texture during instantiation.
    EXPECT_TRUE(world.Textures.Loaded.empty());
}

TEST_F(Map_Instantiation_Test, AWarpPointKeepsItsTextureNamesWithoutLoadingThem) {
    TClass_Map_Object& warp = Add(map, "Warp Point", "Gate", "absolute coordinates", 120, 500, 0);
    warp.Cloud_Filename = "warp_cloud.bmp";
    warp.Warp_Point_Center_Filename = "warp_center.bmp";
    ASSERT_TRUE(Instantiate());
    const auto& gate = dynamic_cast<const TWarp_Point&>(Object(1));
    EXPECT_EQ(gate.Cloud_Texture_Name(), "warp_cloud.bmp");
    EXPECT_EQ(gate.Center_Texture_Name(), "warp_center.bmp");
    EXPECT_EQ(gate.Description(), "Gate described");
    EXPECT_FLOAT_EQ(gate.Position().y, 500);
    // Only the names are stored; nothing is loaded into the texture store.
    EXPECT_TRUE(world.Textures.Loaded.empty());
}

// ---- Entrances

TEST_F(Map_Instantiation_Test, EntrancesArriveAtEveryObjectOfTheirName) {
    Add(map, "Warp Point", "North", "absolute coordinates", 100, 700, 30);
    Add(map, "Warp Point", "Twin", "absolute coordinates", 200, 200, 0);
    Add(map, "Warp Point", "Twin", "absolute coordinates", 800, 200, 0);
    map.Number_of_Entrances = 4;
    // Entrance offsets add to each matching object's x and y: North (100, 700) + (20, -10) gives
    // (120, 690). Every expected position has 0 as its last field. Entrances are numbered from 1.
    map.Entrances[0] = {"North", 20, -10, 99};
    map.Entrances[1] = {"Twin", 5, 5, 0};
    // The last two entrances match nothing, and that is not an error.
    map.Entrances[2] = {"north", 0, 0, 0};  // names compare exactly
    map.Entrances[3] = {"Nowhere", 0, 0, 0};
    ASSERT_TRUE(Instantiate());
    EXPECT_EQ(entrances, (std::vector<TMap_Entrance_Position>{
                             {1, 120, 690, 0}, {2, 205, 205, 0}, {2, 805, 205, 0}}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Map_Instantiation_Test, PastFiftyEntrancePositionsTheRestAreListedAndTheMapStands) {
    // 52 objects named "Crowd" under two entrances give 104 candidate positions, of which only 50
    // are kept.
    for (int i = 0; i < 52; ++i) Add(map, "Warp Point", "Crowd", "absolute coordinates", 10.0 + i, 10, 0);
    map.Number_of_Entrances = 2;
    map.Entrances[0] = {"Crowd", 0, 0, 0};
    map.Entrances[1] = {"Crowd", 1, 0, 0};
    ASSERT_TRUE(Instantiate());
    ASSERT_EQ(entrances.size(), 50u);
    EXPECT_EQ(entrances.back().Entrance, 1);
    // Entrance 1 fills all 50 slots, dropping its last 2. All 52 positions of entrance 2 are then
    // dropped, each with its own message; errors[2] is the first of those.
    ASSERT_EQ(errors.size(), 54u);  // two of entrance 1, all 52 of entrance 2
    EXPECT_EQ(errors[0], "Entrance 1 at \"Crowd\" is not used: a system keeps at most 50 entrance positions");
    EXPECT_EQ(errors[2], "Entrance 2 at \"Crowd\" is not used: a system keeps at most 50 entrance positions");
    EXPECT_EQ(world.List->Count(), 52);
}

// ---- A saved system

TEST_F(Map_Instantiation_Test, AnInstantiatedSystemSavesReadsAndSavesTheSameBytes) {
    // The scenery kinds must be registered before the list is read back, so loading can build each
    // saved kind.
    Register_Scenery_Kinds();
    TClass_Map_Object& star = Add(map, "Star", "Sol", "absolute coordinates", 500, 400, 0);
    star.Space_Object_XFile_Name = "Sun";
    TClass_Map_Object& planet = Add(map, "Planet", "Home", "ring from object", 0, 0, 0);
    planet.Space_Object_XFile_Name = "Globe";
    planet.Offset_Name = "Sol";
    planet.Offset_Radius = 120;
    planet.Landing_Site_Name = "home";
    Add(map, "Asteroid Field", "Belt", "random").Stellar_Object_Type = "belt";
    Add(map, "Nebulae", "Veil", "ring from coordinates", 300, 300, 0).Stellar_Object_Type = "fog";
    Add(map, "Warp Point", "Gate", "random").Cloud_Filename = "cloud.bmp";
    ASSERT_TRUE(Instantiate());

    const auto saved = [](const TSpace_Object_List& list) {
        return testing::Written_Bytes([&](TValue_Writer& w) { list.Save_Space_Object_List(w); });
    };
    const auto first = saved(*world.List);
    // A second world with a different seed shares the same mesh tree, so reading does not depend
    // on the first world's state.
    TTest_World other(99);
    other.Meshes.Meshes["ball.x"] = &root;
    TValue_Reader reader = testing::Reader_Of(first);
    ASSERT_TRUE(other.List->Load_Space_Object_List(reader, "1.map"));
    EXPECT_EQ(other.List->Count(), world.List->Count());
    // The bytes saved after reading must equal the bytes saved before, which shows nothing is lost
    // or altered in the round trip.
    EXPECT_EQ(saved(*other.List), first);
    // Read back, the textures of the nebula and the warp point are asked for.
    EXPECT_EQ(other.Textures.Loaded.size(), 3u);
}

// ---- The sample campaign

std::string Sample_Path(const std::string& name) {
    // Paths are built from the source tree, so the test reads the campaign files checked in with
    // the code.
    return (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / name).string();
}

// Reads the sample campaign's models on demand.
class TSample_Mesh_Port : public TMesh_Port {
public:
    // Loads each model file once and caches it by name. operator[] creates an empty slot on the
    // first request, and later requests return the cached frames. Build errors are discarded.
    const TCD3DFileObject* Find_Mesh(const std::string& name) override {
        auto& slot = meshes_[name];
        if (!slot) {
            std::ifstream in(Sample_Path("xfiles/" + name), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string error;
            slot = Build_XFile_Frames(text, {}, error);
        }
        return slot.get();
    }

private:
    std::map<std::string, std::unique_ptr<TCD3DFileObject>> meshes_;
};

TEST_F(Map_Instantiation_Test, TheSampleCampaignsSystemsInstantiateWithoutAnError) {
    // Collects every error reported while the campaign loads and the systems are built, so the
    // final checks can require none.
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scoped(reporter);
    TClass_Campaign campaign;
    // The campaign file is loaded first because it names every other file read below.
    ASSERT_TRUE(Load_Campaign_Data_File(campaign, Sample_Path("CampaignData.txt")));
    ASSERT_TRUE(Load_XFile_Classes(Sample_Path(campaign.Master_Space_Objects_XFile_Filename)));
    ASSERT_TRUE(Load_Stellar_Obj_Type_Asteroids(Sample_Path(campaign.Stellar_Object_Type_Asteroids_Low_Detail_Filename)));
    ASSERT_TRUE(Load_Stellar_Obj_Type_Nebulae(Sample_Path(campaign.Stellar_Object_Type_Nebulae_Low_Detail_Filename)));
    ASSERT_TRUE(Load_Bitmap_Effects(Sample_Path(campaign.Bitmap_Effects_Filename)));
    TSample_Mesh_Port meshes;
    world.Context.Meshes = &meshes;
    world.List->Setup_Grid(campaign.Map_Size_Width, campaign.Map_Size_Height);
    // The systems' computer ships are made and outfitted as the game makes them.
    TShip_Component_List registry;
    world.Context.Components = &registry;
    with.Components = &registry;
    ASSERT_TRUE(Load_Comp_Classes(Sample_Path(campaign.Components_Filename)));
    ASSERT_TRUE(Load_Comp_Config_Classes(Sample_Path(campaign.Component_Configuration_Slots_Enemy_Filename)));
    ASSERT_TRUE(Load_Starting_Player_Ships(Sample_Path(campaign.Purchase_Ships_Enemy_Filename)));
    TEnemy_Class_List enemies;
    ASSERT_TRUE(Load_Enemy_Class_List(enemies, Sample_Path(campaign.Master_Enemies_Filename)));
    TEnemy_Ship_Maker real_ships(*world.List, {&enemies, 2}, &record);
    with.Ships = &real_ships;

    std::map<int, int> kinds;
    std::set<std::string> rules;
    ASSERT_GE(campaign.Maps.Count(), 1);
    for (int m = 1; m <= campaign.Maps.Count(); ++m) {
        const std::string file = campaign.Maps.At(m).Map_Map_Filename;
        SCOPED_TRACE(file);
        ASSERT_TRUE(Load_Class_Map(map, Sample_Path(file), campaign.Map_Scaling_Factor));
        EXPECT_TRUE(Instantiate());
        EXPECT_EQ(errors, std::vector<std::string>{});
        EXPECT_EQ(static_cast<int>(entrances.size()), map.Number_of_Entrances);
        // Tallies object kinds and placement rules across all systems for the checks after the
        // loop.
        for (int i = 1; i <= world.List->Count(); ++i) ++kinds[Object(i).Get_Kind()];
        for (int i = 1; i <= map.Objects.Count(); ++i) rules.insert(map.Objects.At(i).Position);
        // Every component made is held by one of the system's ships.
        int held = 0, installed = 0;
        // A component is counted as held when its id still resolves in the registry, and this
        // total must match the inventory counts of all ships.
        for (int id = 1; id <= registry.Get_Component_Count(); ++id) held += registry.Get_Ship_Component(id) != nullptr;
        for (int i = 1; i <= world.List->Count(); ++i)
            if (const auto* ship = dynamic_cast<const TShip*>(&Object(i))) {
                installed += ship->Fields().Inventory.Get_Inventory_Count();
                EXPECT_TRUE(ship->Fields().AI_Controlled);
                EXPECT_GT(ship->Slot_Count(), 0) << ship->Object_Name();
            }
        EXPECT_EQ(held, installed);
    }
    // Every kind of object appears in at least one sample system.
    for (const Space_Object_Kind kind : {Space_Object_Kind::Planet, Space_Object_Kind::Asteroid,
                                         Space_Object_Kind::Nebulae, Space_Object_Kind::Warp_Point,
                                         Space_Object_Kind::Star, Space_Object_Kind::Ship})
        EXPECT_GT(kinds[static_cast<int>(kind)], 0) << Space_Object_Kind_Name(static_cast<int>(kind));
    // The sample plays every placement rule.
    EXPECT_EQ(rules, (std::set<std::string>{"absolute coordinates", "random", "object offset coordinates",
                                            "ring from coordinates", "ring from object"}));
    EXPECT_TRUE(reporter.Error_Lists().empty());
    EXPECT_TRUE(reporter.Messages().empty());
    EXPECT_TRUE(world.Errors.Error_Lists().empty());
    EXPECT_TRUE(world.Errors.Messages().empty());
}

// Each of the sample's systems as the game instantiated and saved it before
// its records were written and read from lists of their fields (N.section:
// the object section, then the component registry): read back, it saves the
// bytes the game saved then after reading it (N.resaved where reading changes
// something, a radius the model gives; otherwise the same bytes).
TEST_F(Map_Instantiation_Test, TheSampleSystemsSavedBeforeReadBackAndSaveTheSameBytes) {
    // Each .section file holds one system's object list followed by its component registry, read
    // in that order from a single reader.
    TClass_Campaign campaign;
    ASSERT_TRUE(Load_Campaign_Data_File(campaign, Sample_Path("CampaignData.txt")));
    ASSERT_TRUE(Load_Bitmap_Effects(Sample_Path(campaign.Bitmap_Effects_Filename)));
    Register_Scenery_Kinds();
    Register_Ship_Kind();
    TSample_Mesh_Port meshes;
    const std::filesystem::path folder =
        std::filesystem::path(VANTOREX_SOURCE_DIR) / "tests" / "data" / "saved_sections";
    int read = 0;
    const auto file_bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".section") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<std::uint8_t> bytes = file_bytes(entry.path());
        std::filesystem::path resaved = entry.path();
        resaved.replace_extension(".resaved");
        TTest_World other(99);
        other.Context.Meshes = &meshes;
        TShip_Component_List registry;
        other.Context.Components = &registry;
        TValue_Reader reader = testing::Reader_Of(bytes);
        // The sections have no header giving a version, so the version has to be set before
        // reading.
        reader.Version().Set("1.00");  // the sections carry no head: they were saved in 1.00
        ASSERT_TRUE(other.List->Load_Space_Object_List(reader, "1.map"));
        ASSERT_TRUE(registry.Load_Ship_Component_List(reader));
        // Both sections together must consume the whole file, with nothing left over.
        EXPECT_TRUE(reader.At_End());
        EXPECT_EQ(testing::Written_Bytes([&](TValue_Writer& w) {
                      other.List->Save_Space_Object_List(w);
                      registry.Save_Ship_Component_List(w);
                  }),
                  std::filesystem::exists(resaved) ? file_bytes(resaved) : bytes);
        ++read;
    }
    // One section per campaign map, so a missing or extra file shows as a count mismatch.
    EXPECT_EQ(read, campaign.Maps.Count());
}

}  // namespace
}  // namespace vantorex
