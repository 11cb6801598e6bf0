// The minimal consistent campaign of the campaign checker's tests.

#include "campaign_fixture.h"

#include <fstream>
#include <stdexcept>

namespace vantorex::testing {
namespace {

namespace fs = std::filesystem;

// One bitmap effect record.
Fixture_Record Effect(const std::string& type, const std::string& specific, const std::string& name,
                      const std::string& sound = "") {
    // Each effect shares the bitmap fx.bmp, which the constructor lists among the assets under
    // Images/Effects, and has zero speed, zero turn rate, a 1 by 1 size and zero frames. The sound
    // is empty unless given, so only an effect built with a fourth argument names a sound.
    return {{"Effect Type", type},     {"Specific Type", specific}, {"Effect Name", name},
            {"Bitmap Filename", "fx.bmp"}, {"Sound Filename", sound}, {"Speed", "0"},
            {"Turn Rate", "0"},        {"Width", "1"},              {"Height", "1"},
            {"Number Of Frames", "0"}};
}

// Field order here fixes the line numbers that Line() reports, so a new field anywhere but the end
// shifts every later field. With no firing points a mesh has 25 fields, and with one it has 30.
Fixture_Record Mesh(const std::string& name, int firing_points, const std::string& explosion = "") {
    // Every mesh loads the same box.x, which the constructor lists as an asset under the
    // campaign's xfiles folder. The override texture is left empty.
    Fixture_Record r{{"Name", name},
                     {"XFile", "box.x"},
                     {"Override Texture Filename", ""},
                     {"Base Model Radius", "1"}};
    // The axes are the outer loop, so the fields run in this order: Starting Rotate X, Starting
    // Scale X, Starting Position Offset X, Continual Rotation Vector X, then the same four for Y
    // and for Z, for 12 fields in all.
    for (const char* axis : {"X", "Y", "Z"}) {
        // Rotation starts at zero on every axis.
        r.push_back({std::string("Starting Rotate ") + axis, "0"});
        // Scale starts at 1 rather than 0 on every axis.
        r.push_back({std::string("Starting Scale ") + axis, "1"});
        // The position offset starts at zero on every axis.
        r.push_back({std::string("Starting Position Offset ") + axis, "0"});
        r.push_back({std::string("Continual Rotation Vector ") + axis, "0"});
    }
    // The continual rotation speed is zero, matching the zero vectors above.
    r.push_back({"Continual Rotation Speed", "0"});
    // The star glow colour is black, written as three comma-separated components.
    r.push_back({"Star Glow Color", "0,0,0"});
    // The firing flash colour is black, in the same three-component form.
    r.push_back({"Firing Flash Color", "0,0,0"});
    // The explosion effect is written even when empty, so each mesh has the same fields before the
    // firing points. Only the "Hull" mesh names one, "Big Ring", which is also an effect name in
    // Effects.txt.
    r.push_back({"Explosion Effect", explosion});
    // The explosion centre colour is black in every mesh.
    r.push_back({"Explosion Center Color", "0,0,0"});
    // The radius follows the explosion: 5 when an effect is named and 0 when it is empty.
    r.push_back({"Explosion Radius", explosion.empty() ? "0" : "5"});
    // The count is written before the per-point fields it counts, so it always equals the number
    // of "Firing Point N" groups that follow.
    r.push_back({"Number Of Firing Points", std::to_string(firing_points)});
    // Points are numbered from 1. For firing_points = 1 this adds "Firing Point 1 X", "Firing
    // Point 1 Y", "Firing Point 1 Z", "Firing Point 1 Arc Start" and "Firing Point 1 Arc End", all
    // set to 0.
    for (int i = 1; i <= firing_points; ++i) {
        // The prefix already holds the point number, and each suffix in the list starts with its
        // own space.
        const std::string p = "Firing Point " + std::to_string(i);
        // Each point gets five fields set to 0: a position on three axes and an arc from 0 to 0.
        for (const char* f : {" X", " Y", " Z", " Arc Start", " Arc End"}) r.push_back({p + f, "0"});
    }
    // The engine point count is zero, so no engine point fields follow.
    r.push_back({"Number Of Engine Points", "0"});
    // The light count is zero, so no light fields follow, and this is the mesh's last field.
    r.push_back({"Number Of Lights", "0"});
    return r;
}

// A component has 17 base fields, 12 weapon fields when weapon_type is anything but "NONE", and
// two closing counts. That gives 19 fields for Engine and Ore and 31 for Blaster and Mine Layer.
// The mesh defaults to empty; the constructor passes "Mine Pod" from Presets.txt and "Crate" from
// XFiles.txt.
Fixture_Record Component(const std::string& class_name, const std::string& placement, const std::string& weapon_type,
                         const std::string& mesh = "") {
    // Class Name and Name carry the same text. Placement Locations takes the slot kind, such as
    // "engine" or "weapon (light)", which is the same text the layout slots use for their allowed
    // kind.
    Fixture_Record r{{"Class Name", class_name},
                     {"Name", class_name},
                     {"Description", "A part."},
                     {"Allowed Vehicle Types", "Ship"},
                     {"Space Object XFile Name", mesh},
                     {"Picture Bitmap Index", "1"},
                     {"Placement Locations", placement},
                     {"Default Repair Priority", "5"},
                     {"Tonnage Space Taken", "10"},
                     {"Tonnage Structure", "10"},
                     {"Level Minimum", "1"},
                     {"Illegal Cargo", "false"},
                     {"Event ID", "0"},
                     {"Base Credit Value", "100"},
                     {"Sound Filename", ""},
                     {"Energy Consumption", "0"},
                     {"Weapon Type", weapon_type}};
    // The comparison is exact, so any text other than "NONE", even "none", adds the weapon block.
    if (weapon_type != "NONE") {
        // A "Mine" weapon has no display effect and explodes with "Mine Blast". Every other weapon
        // displays "Red Bolt" and has no explosion effect. Both names are effect names in
        // Effects.txt.
        r.insert(r.end(), {{"Weapon Target", "Ship"},
                           {"Weapon Damage Point Blank", "10"},
                           {"Weapon Damage Dec Per 10 Rng", "0"},
                           {"Weapon Damage Inc Per Level", "0"},
                           {"Weapon Damage Maximum Range", "100"},
                           {"Weapon Damage Type", "Normal"},
                           {"Weapon Reload Rate MS", "1000"},
                           {"Weapon Display Effect Name", weapon_type == "Mine" ? "" : "Red Bolt"},
                           {"Weapon Explosion Effect Name", weapon_type == "Mine" ? "Mine Blast" : ""},
                           {"Weapon Beam Burn Color", "0,0,0"},
                           {"Weapon Autofires", "false"},
                           {"Weapon Mine Activation Time (s)", "1"}});
    }
    // No requirements are listed after this count.
    r.push_back({"Number of Requirements", "0"});
    // No effects are listed, and this count is the component's last field in both shapes.
    r.push_back({"Number of Effects", "0"});
    return r;
}

// A hull has 54 fields: 22 opening fields, 8 armour and shield fields, 6 resistances, 5
// regeneration rates and 13 closing fields. The mesh and layout names are passed in, and the
// constructor gives "Hull" and "Frigate Layout", which also name a record in XFiles.txt and one in
// Layouts.txt.
Fixture_Record Hull(const std::string& name, const std::string& mesh, const std::string& layout) {
    // The portrait, shield layout and side view all use hull.bmp, which the constructor lists as
    // an asset under the campaign's images folder.
    Fixture_Record r{{"Ship Class Name", name},
                     {"Short Description", "A hull."},
                     {"Ship Descriptive Class Name", "Frigate"},
                     {"Displayed Size Name", "Small"},
                     {"Space Object XFile Name", mesh},
                     {"Component Configuration Slots Name", layout},
                     {"Portrait Bitmap Filename", "hull.bmp"},
                     {"Shield Layout Bitmap Filename", "hull.bmp"},
                     {"Side View Portrait Filename", "hull.bmp"},
                     {"Stationary Platform Type", "None"},
                     {"Target Type", "Ship"},
                     {"Number Of Sellers", "0"},
                     {"Ship Buy Credit Value", "1000"},
                     {"Ship Sell Credit Value", "500"},
                     {"Base Hull Tonnage", "100"},
                     {"Base Cargo Hold Tonnage", "10"},
                     {"Base Maximum Speed", "1"},
                     {"Base Acceleration", "1"},
                     {"Base Turn Rate", "1"},
                     {"Base Crew Compliment", "5"},
                     {"Base Hull", "100"},
                     {"Base Energy", "100"}};
    // Armour and shields alternate by side, as Base Armor 1, Base Shields 1, Base Armor 2 and so
    // on, for four sides each set to 10.
    for (int i = 1; i <= 4; ++i) {
        // Each side starts with 10 armour.
        r.push_back({"Base Armor " + std::to_string(i), "10"});
        // Each side starts with 10 shields.
        r.push_back({"Base Shields " + std::to_string(i), "10"});
    }
    // The six resistance fields are all set to 0.
    for (const char* f : {"Shield Piercing", "Armor Piercing", "Crew Toxins", "Energy Absorption", "Psychic",
                          "Speed Reduction"})
        r.push_back({std::string("Base Resistance ") + f, "0"});
    // The five regeneration rates are all set to 0.
    for (const char* f : {"Hull", "Armor", "Shields", "Energy", "Crew"})
        r.push_back({std::string("Base ") + f + " Regeneration Rate Per Second", "0"});
    // "Engine Hum" is one of the sound names written to Sounds.txt. The single starting slot puts
    // an Engine in the "engine" location, the same text as the Engine component's placement and as
    // layout slot 1's allowed kind.
    r.insert(r.end(), {{"Base Crew Death Rate Per Second", "0"},
                       {"Base Radar Map Range", "100"},
                       {"Base Attack Ability", "1"},
                       {"Base Defense Ability", "1"},
                       {"Engine Sound", "Engine Hum"},
                       {"Viewing Distance Rotating Portrait", "10"},
                       {"Viewing Distance Side", "10"},
                       {"Viewing Distance Overhead", "10"},
                       {"Viewing Distance Above Behind XY", "10"},
                       {"Viewing Distance Above Behind Z", "10"},
                       {"Num Starting Configuration Slots", "1"},
                       {"Config Slot 1 Component Class Name", "Engine"},
                       {"Config Slot 1 Location", "engine"}});
    // The record is returned with its fields in insertion order, which is the order Write() prints
    // them.
    return r;
}

// A layout is 2 header fields plus 11 fields per slot, for 24 in all. "Number Of Slots" is fixed
// at 2, so it stays true only while exactly two slot() calls follow.
Fixture_Record Layout(const std::string& name) {
    Fixture_Record r{{"Layout Name", name}, {"Number Of Slots", "2"}};
    // The lambda appends to r by reference, so the slots land in the order they are called, after
    // the two header fields.
    const auto slot = [&](int n, const std::string& kind, int firing_point) {
        // Slot fields are prefixed "Slot N", with N as given by the caller.
        const std::string p = "Slot " + std::to_string(n);
        // Every slot sits at the same spot on the same group and covers the arc from 0 to 90. Only
        // the allowed kind and the firing point differ between slots.
        r.insert(r.end(), {{p + " Xpos", "10"},
                           {p + " Ypos", "10"},
                           {p + " Group Name", "Main"},
                           {p + " Comp Type Allowed", kind},
                           {p + " Comp Type Abbreviation", "X"},
                           {p + " Comp Box Color Index", "1"},
                           {p + " Ship Section", "Other"},
                           {p + " Ship Side Facing", "1"},
                           {p + " Weapon Firing Point", std::to_string(firing_point)},
                           {p + " Weapon Arc Start", "0"},
                           {p + " Weapon Arc End", "90"}});
    };
    // The engine slot uses firing point 0.
    slot(1, "engine", 0);
    // The weapon slot uses firing point 1. The "Hull" mesh is the only mesh built with a firing
    // point, and it has exactly one.
    slot(2, "weapon (light)", 1);
    return r;
}

// A map header has 17 fields: 6 star and portrait fields, 6 skybox faces and 5 entrance fields.
// Its one entrance is placed relative to the object named "Gate", which Map_File adds as a warp
// point.
Fixture_Record Map_Header(const std::string& name) {
    // The three star colours are written as comma-separated components. The portrait file is
    // listed as an asset under Images/Portraits.
    Fixture_Record r{{"Name", name},
                     {"System Physical Type", "Yellow"},
                     {"Star Ambient Color", "10,10,10"},
                     {"Star Diffuse Color", "200,200,200"},
                     {"Star Specular Color", "255,255,255"},
                     {"Job System Portrait Filename", "portrait.bmp"}};
    // All six skybox faces use sky.bmp, listed as an asset under Images/Stellar.
    for (const char* face : {"Left", "Right", "Top", "Bottom", "Front", "Back"})
        r.push_back({std::string("Skybox ") + face + " Bitmap", "sky.bmp"});
    // There is one entrance, numbered 1, offset 10 along X from the Gate object. That number is
    // what the campaign's starting entrance and each map connection refer to.
    r.insert(r.end(), {{"Number of Entrances", "1"},
                       {"Entrance 1 Obj Name", "Gate"},
                       {"Entrance 1 Offset X", "10"},
                       {"Entrance 1 Offset Y", "0"},
                       {"Entrance 1 Offset Z", "0"}});
    // The header is returned as the first record of a map file.
    return r;
}

// Every object starts with the same 9 placement fields at absolute position (100, 100, 0).
// Type-specific fields come after them, so an object's field indices start at 9 for its extra
// fields. The extra record is taken by value and copied onto the end.
Fixture_Record Map_Object(const std::string& name, const std::string& type, Fixture_Record extra) {
    // Displayed Name repeats the object name.
    Fixture_Record r{{"Obj Name", name},
                     {"Displayed Name", name},
                     {"Type", type},
                     {"Position", "absolute coordinates"},
                     {"Offset Name", "none"},
                     {"Offset Radius", "0"},
                     {"Starting X", "100"},
                     {"Starting Y", "100"},
                     {"Starting Z", "0"}};
    // The extra fields go after the common ones, keeping their given order.
    r.insert(r.end(), extra.begin(), extra.end());
    // The object record is returned ready to place in a map file.
    return r;
}

// A map file holds six records: the header, then a star, a planet, a warp gate, an asteroid field
// and an enemy ship, as records 2 to 6. The planet's landing site is set from the argument, and
// the constructor passes "Alpha Port" and "Beta Port", both site names in Sites.txt. "Rubble"
// names the asteroid type in Asteroids.txt, and "Raider" names the enemy in Enemies.txt.
std::vector<Fixture_Record> Map_File(const std::string& name, const std::string& planet_site) {
    return {Map_Header(name),
            Map_Object("Sun", "Star", {{"Space Object XFile Name", "Star"}}),
            Map_Object(name + " Prime", "Planet",
                       {{"Space Object XFile Name", "Planet"},
                        {"Colony Type", "Colony"},
                        {"Population", "1000"},
                        {"Landing Site Name", planet_site},
                        {"Landing Distance", "10"},
                        {"Landscape Bitmap Filename", "land.bmp"}}),
            Map_Object("Gate", "Warp Point", {{"Warp Point Center Filename", "warp.bmp"}, {"Cloud Filename", "cloud.bmp"}}),
            Map_Object("Rocks", "Asteroid Field", {{"Stellar Object Type", "Rubble"}}),
            Map_Object("Raider", "Ship", {{"Enemy Class Name", "Raider"}})};
}

// Every sound plays the same beep.wav, listed as an asset under Sounds. Only the name differs, so
// the constructor can make one record per required name.
Fixture_Record Sound(const std::string& name) {
    // Each sound is a 3D sound with two instances, heard from distance 20 to 200.
    return {{"Sound Effect Name", name},
            {"Sound Effect Filename", "beep.wav"},
            {"Sound Min Distance", "20"},
            {"Sound Max Distance", "200"},
            {"Effect Instances", "2"},
            {"Is 3D Sound Effect", "true"}};
}

// Parent folders are created first, so an asset path such as "Images/Effects/fx.bmp" can be
// written into an empty root. Binary mode writes each newline as one byte, which keeps the line
// numbers from Record_Line and Line true to the file.
void Write_Text(const fs::path& path, const std::string& text) {
    // Creating the folders first lets a path several levels deep be written into an empty root.
    fs::create_directories(path.parent_path());
    // The file is opened in binary mode, so the text is written byte for byte.
    std::ofstream out(path, std::ios::binary);
    // An empty text makes an empty file, which is how Write() creates the assets.
    out << text;
    // A failed open or write is reported as a std::runtime_error naming the path, rather than
    // being ignored.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// The constructor fills Files, which maps each campaign file name to its records, and Assets, the
// other paths the campaign names. Nothing is written to disk here; Write() does that, so a test
// can first change fields with Set and Erase.
Campaign_Fixture::Campaign_Fixture() {
    // The record names every campaign file, and each named file is built below. Comms.txt and
    // ShipNames.txt are the exceptions: they are only listed in Assets. Some names are used twice,
    // such as Ships.txt for starting and purchasable ships and Layouts.txt for player and enemy
    // slots. The restricted site "alpha dock" is also a site centre ID in Sites.txt.
    Fixture_Record campaign{{"Name", "Fixture"},
                            {"Description", "A test campaign."},
                            {"Intro Text Name", "Intro"},
                            {"Conclusion Text Name", "Outro"},
                            {"Character Data Set Identifier", "Standard"},
                            {"AI Script", "AIScript.txt"},
                            {"Character Stats Filename", "Character.txt"},
                            {"Components Filename", "Components.txt"},
                            {"Display Text Filename", "Texts.txt"},
                            {"Missions Filename", "Missions.txt"},
                            {"Communications Filename", "Comms.txt"},
                            {"Events Filename", "Events.txt"},
                            {"Sites Filename", "Sites.txt"},
                            {"Stores Filename", "Stores.txt"},
                            {"Jobs Filename", "Jobs.txt"},
                            {"Sound Effects Filename", "Sounds.txt"},
                            {"Quadrant Map Filename", "Quadrant.txt"},
                            {"Starting Player Ships Filename", "Ships.txt"},
                            {"Purchase Ships Player Filename", "Ships.txt"},
                            {"Purchase Ships Enemy Filename", "EnemyShips.txt"},
                            {"Component Configuration Slots Player Filename", "Layouts.txt"},
                            {"Component Configuration Slots Enemy Filename", "Layouts.txt"},
                            {"Master Space Objects XFile Filename", "XFiles.txt"},
                            {"Preset XFiles Filename", "Presets.txt"},
                            {"Stellar Object Type Asteroids Low Detail Filename", "Asteroids.txt"},
                            {"Stellar Object Type Asteroids High Detail Filename", "Asteroids.txt"},
                            {"Stellar Object Type Nebulae Low Detail Filename", "Nebulae.txt"},
                            {"Stellar Object Type Nebulae High Detail Filename", "Nebulae.txt"},
                            {"Bitmap Effects Filename", "Effects.txt"},
                            {"Master Enemies Filename", "Enemies.txt"},
                            {"Master Enemy Groups Filename", "Groups.txt"},
                            {"Master Enemy Appearance Filename", "Appearances.txt"},
                            {"Master Enemy Random Comps Carried Filename", "Carried.txt"},
                            {"Map Size Width", "1000"},
                            {"Map Size Height", "1000"},
                            {"Map Square Size", "10"},
                            {"Map Scaling Factor", "1.0"},
                            {"Weapon Scaling Factor", "1.0"},
                            {"Job Time Scaling Factor", "1.0"},
                            {"Starting Player Race", "Human"},
                            {"Number Of Races", "1"},
                            {"Race 1 Name", "Human"},
                            {"Race 1 Ship Names Filename", "ShipNames.txt"},
                            {"Race 1 Allies List", "Human"},
                            {"Race 1 Random Speech Filename", "Speech.txt"},
                            {"Race 1 Random Speech Color", "0,255,0"},
                            {"Random Speech Check Time Interval (ms)", "10000"},
                            {"Number Of Specific Speech Files", "0"},
                            {"Number Of Restricted Sites", "1"},
                            {"Restricted Site 1 Site Center ID", "alpha dock"},
                            {"Restricted Site 1 Restriction", "Credits"},
                            {"Restricted Site 1 Amount", "100"}};
    // Defense offsets cover five target types, including Torpedo.
    for (const char* kind : {"Ship", "Base", "Satellite", "Fighter", "Torpedo"})
        campaign.push_back({std::string("Target Type ") + kind + " Defense Offset", "0"});
    // Attack offsets cover four target types; Torpedo has no attack offset.
    for (const char* kind : {"Ship", "Base", "Satellite", "Fighter"})
        campaign.push_back({std::string("Target Type ") + kind + " Attack Offset", "0"});
    // The game starts on map 1 at entrance 1, the system "Alpha" and the entrance its header
    // defines.
    campaign.insert(campaign.end(), {{"Title Music Filename", "title.mp3"},
                                     {"Death Music Filename", "death.mp3"},
                                     {"Base Ambient Lighting Percent For All Space Objects", "5"},
                                     {"Ambient Lighting Percent Increase For All Ships", "35"},
                                     {"Starting Map Number", "1"},
                                     {"Starting Map Entrance ID", "1"}});
    // Each system record names its map file as the name plus ".txt", and that is the key under
    // which Map_File's records are stored below. Every system uses the appearance group "quiet",
    // which Appearances.txt defines. Each has one two-way connection from entrance 1 to entrance 1
    // of the destination map number.
    const auto system = [](const std::string& id, const std::string& name, const std::string& destination) {
        // Map Name and Map Display Name both carry the system name.
        return Fixture_Record{{"Map ID", id},
                              {"Map Name", name},
                              {"Map Display Name", name},
                              {"Map Map Filename", name + ".txt"},
                              {"Map System Type", "Core"},
                              {"Map Enemy Appearance Group", "quiet"},
                              {"Map Music Filename", "space.mp3"},
                              {"Map Number of Connections", "1"},
                              {"Map Conn 1 Entrance ID", "1"},
                              {"Map Conn 1 Destination Map Number", destination},
                              {"Map Conn 1 Dest Entrance ID", "1"},
                              {"Map Conn 1 Connection Type", "Two Way - Always"}};
    };
    // CampaignData.txt holds three records: the settings, then Alpha as map 1 linked to map 2,
    // then Beta as map 2 linked to map 1. That lets the player travel both ways between the two
    // maps.
    Files["CampaignData.txt"] = {campaign, system("1", "Alpha", "2"), system("2", "Beta", "1")};
    // Alpha's planet lands at "Alpha Port".
    Files["Alpha.txt"] = Map_File("Alpha", "Alpha Port");
    // Beta's planet lands at "Beta Port".
    Files["Beta.txt"] = Map_File("Beta", "Beta Port");

    // The mesh names used by the map objects, the hulls, the Ore component and the asteroid field.
    // Only "Hull" has a firing point and an explosion.
    Files["XFiles.txt"] = {Mesh("Hull", 1, "Big Ring"), Mesh("Star", 0), Mesh("Planet", 0), Mesh("Rock", 0),
                           Mesh("Crate", 0)};
    // Preset meshes. "Mine Pod" is the one the Mine Layer component uses.
    Files["Presets.txt"] = {Mesh("Cargo", 0), Mesh("Mine 1", 0), Mesh("Mine Pod", 0)};

    // This settings record comes first in Components.txt, so component records are numbered 2 to 5
    // in Set, Erase and Line.
    Fixture_Record settings{{"Comp Base Credit Value Mod Per Level Add Percent", "10"},
                            {"Comp Energy Consumption Mod Per Level Add Percent", "5"},
                            {"Comp Base Credit Value Mod Per Level Add Amt", "0"},
                            {"Comp Energy Consumption Mod Per Level Add Amt", "0"}};
    // The four components are Engine as record 2, Blaster as 3, Mine Layer as 4 and Ore as 5.
    Files["Components.txt"] = {settings,
                               Component("Engine", "engine", "NONE"),
                               Component("Blaster", "weapon (light)", "Bolt"),
                               Component("Mine Layer", "weapon (light)", "Mine", "Mine Pod"),
                               Component("Ore", "cargo", "NONE", "Crate")};

    // The layout name is the one both hulls use.
    Files["Layouts.txt"] = {Layout("Frigate Layout")};
    // Ships.txt serves as both the starting and the purchasable player ships file.
    Files["Ships.txt"] = {Hull("Frigate", "Hull", "Frigate Layout")};
    // The enemy hull is named "Raider Hull", the purchase class the Raider enemy names.
    Files["EnemyShips.txt"] = {Hull("Raider Hull", "Hull", "Frigate Layout")};

    // "Near" is the one response range, and the Raider enemy uses it. Every race must carry an
    // Engine in the "engine" section.
    Fixture_Record enemy_settings{{"Enemy Base Resist All Start", "0"},
                                  {"Enemy Resist All Modifier Per Level Added Amount", "0"},
                                  {"Number Of Response Ranges", "1"},
                                  {"Response Range 1 Name", "Near"},
                                  {"Response Range 1 Distance", "100"},
                                  {"Tonnage Percent For Easy Difficulty", "50"},
                                  {"Tonnage Percent For Average Difficulty", "75"},
                                  {"Tonnage Percent For Advanced Difficulty", "90"},
                                  {"Tonnage Percent For Expert Difficulty", "100"},
                                  {"Number of Ship Components All Races Must Have", "1"},
                                  {"Must Have Ship Comp 1 Class", "Engine"},
                                  {"Must Have Ship Comp 1 Section", "engine"},
                                  {"Number of Fighter Components All Races Must Have", "0"},
                                  {"Number of Satellite Components All Races Must Have", "0"},
                                  {"Number of Enemy Class Races", "0"}};
    // Every name this enemy refers to is defined in this fixture: the "Loot" grouping in
    // Carried.txt, the "Raider Hull" in EnemyShips.txt, the "Patrol" and "Attack" scripts in
    // AIScript.txt, and the Ore and Blaster components.
    Fixture_Record raider{{"Name", "Raider"},
                          {"Displayed Name", "Raider"},
                          {"Comps Carried Grouping Name", "Loot"},
                          {"Enemy Ship Purchase Class Name", "Raider Hull"},
                          {"Weapon Preference Name", ""},
                          {"Gets Unique Ship Name", "false"},
                          {"Event ID", "0"},
                          {"Intelligence Category", "Novice"},
                          {"Race Group", "Pirates"},
                          {"Does Attack Player", "true"},
                          {"Response Range", "Near"},
                          {"AI Script Name Outside Response Range", "Patrol"},
                          {"AI Script Name Within Range", "Attack"},
                          {"Num Components Carried", "1"},
                          {"Comp Carried 1 Class", "Ore"},
                          {"Comp Carried 1 Chance", "50"},
                          {"Randomly Generate Components For Use", "false"},
                          {"Num Components For Use", "1"},
                          {"Comp For Use 1 Class", "Blaster"},
                          {"Comp For Use 1 Location", "weapon (light)"},
                          {"Store ID", ""},
                          {"Communication Talk Group Name", ""},
                          {"Override Tonnage Usage Percent For Race", "false"},
                          {"Number of Effects", "0"}};
    // The settings come first, so the Raider is record 2 of Enemies.txt.
    Files["Enemies.txt"] = {enemy_settings, raider};

    // The "Loot" grouping has one section that can carry Ore.
    Files["Carried.txt"] = {{{"Ship Grouping Name", "Loot"},
                             {"Number of Sections", "1"},
                             {"Section 1 Base Chance", "50"},
                             {"Section 1 Chance Per Enemy Level", "0"},
                             {"Section 1 Number Of Possible Component Classes", "1"},
                             {"Section 1 Comp Class 1 Name", "Ore"}}};
    // The group "Raiders" has the Raider as its single member and leader, and Appearances.txt
    // names the group.
    Files["Groups.txt"] = {{{"Group Name", "Raiders"},
                            {"Follow Distance", "10"},
                            {"Race Group", "Pirates"},
                            {"Leader Name", "Raider"},
                            {"Number In Group", "1"},
                            {"Group Enemy 1 Class Name", "Raider"},
                            {"Group Enemy 1 Is Leader", "true"},
                            {"Group Enemy 1 Ship Level Plus", "0"},
                            {"Group Enemy 1 Number of Modifiers", "0"}}};
    // The first record holds the modifier chances, so the "quiet" group is record 2. It can bring
    // the Raider ship or the Raiders group.
    Files["Appearances.txt"] = {{{"Chance for Enemy Ship Modifier Percent", "0"},
                                 {"Diff Level Incr Enemy Ship Mod Percent", "0"}},
                                {{"Appearance Group Name", "quiet"},
                                 {"Number Of Possible Enemy Ships", "1"},
                                 {"Ship 1 Name", "Raider"},
                                 {"Ship 1 Num Variations", "0"},
                                 {"Ship 1 Ship Repeats", "1"},
                                 {"Ship 1 Minimum Level For Appearance", "0"},
                                 {"Ship 1 Chance", "50"},
                                 {"Ship 1 Inc Chance Per Difficulty", "0"},
                                 {"Number Of Possible Enemy Groups", "1"},
                                 {"Group 1 Name", "Raiders"},
                                 {"Group 1 Num Variations", "0"},
                                 {"Group 1 Minimum Level For Appearance", "0"},
                                 {"Group 1 Chance", "10"},
                                 {"Group 1 Inc Chance Per Difficulty", "0"}}};

    // The asteroid type "Rubble" is the one the maps' "Rocks" field uses, and it draws the "Rock"
    // mesh. This file serves both the low and high detail names.
    Files["Asteroids.txt"] = {{{"Stellar Object Type Name", "Rubble"},
                               {"Field Spread", "10"},
                               {"Number Of Asteroids Present Min", "1"},
                               {"Number Of Asteroids Present Max", "2"},
                               {"Number Of Field Space Object XFiles", "1"},
                               {"Field Space Object XFile 1 Name", "Rock"}}};
    // "Nebulae 1" is one of the sound names in Sounds.txt. This file also serves both detail
    // levels.
    Files["Nebulae.txt"] = {{{"Stellar Object Type Name", "Mist"},
                             {"Cloud Filename", "cloud.bmp"},
                             {"Cloud Size Radius Min", "1"},
                             {"Cloud Size Radius Max", "2"},
                             {"Cloud Orbit Radius", "1"},
                             {"Cloud Orbit Max Height Radius", "1"},
                             {"Cloud Orbit Speed Min", "1"},
                             {"Cloud Orbit Speed Max", "2"},
                             {"Cloud Fade Rate", "1"},
                             {"Number Of Clouds Min", "1"},
                             {"Number Of Clouds Max", "2"},
                             {"Nebulae Type", "Gas"},
                             {"Number Of Sound Effects", "1"},
                             {"Sound Effect 1 Name", "Nebulae 1"}}};

    // Mission "Main" is the one the Welcome event makes visible.
    Files["Missions.txt"] = {{{"Name", "Main"},
                              {"Displayed Name", "The Main Mission"},
                              {"Visible", "true"},
                              {"Experience for Completion", "100"},
                              {"Game Over", "false"},
                              {"Number of Description Steps", "1"},
                              {"Description Step 1", "Fly."}}};
    // When the player enters the system "Alpha", this event sets the mission "Main" visible.
    Files["Events.txt"] = {{{"Event Name", "Welcome"},
                            {"Event Group ID", "1"},
                            {"Event Enabled", "true"},
                            {"Event Permanent", "false"},
                            {"Event Triggered Only On Map", ""},
                            {"Trigger Conditionals", ""},
                            {"Number of Triggers", "1"},
                            {"Trigger 1 Type", "Player Enters System"},
                            {"Trigger 1 Param 1", "Alpha"},
                            {"Number of Results", "1"},
                            {"Result 1 Type", "Mission Set Visible"},
                            {"Result 1 Param 1", "Main"},
                            {"Result 1 Param 2", "true"}}};
    // Each system is placed at (10, 10) with one link, and its ID is the same number as the map ID
    // in CampaignData.txt.
    const auto quadrant_system = [](const std::string& id, const std::string& name, const std::string& link) {
        return Fixture_Record{{"System ID", id},         {"System Name", name},     {"System Type", "Red"},
                              {"System Xloc", "10"},     {"System Yloc", "10"},     {"Is Visible", "true"},
                              {"Number Of Links", "1"},  {"Link 1 System ID", link}, {"Link 1 Type", "Red"},
                              {"Number Of Text Lines", "0"}, {"Number Of Icons", "0"}};
    };
    // The header's one legend entry describes the "Red" type that both systems and their links
    // use. Systems 1 and 2 link to each other.
    Files["Quadrant.txt"] = {{{"Systems Xloc Offset", "0"},
                              {"Systems Yloc Offset", "0"},
                              {"Number of Legend Items", "1"},
                              {"Legend 1 System Type", "Red"},
                              {"Legend 1 Description", "Core"}},
                             quadrant_system("1", "Alpha", "2"),
                             quadrant_system("2", "Beta", "1")};

    // The fields built below are all fixed values: base ratings, 4 regeneration rates, 7 per-point
    // gains and 7 maxima.
    Fixture_Record character{{"Command Points Per Level", "1"},
                             {"Starting Credits", "1000"},
                             {"Base Attack Rating", "1"},
                             {"Base Defense Rating", "1"},
                             {"Base Negotiation", "1"}};
    // Four regeneration rates, one fewer than a hull has, since this list has no Crew.
    for (const char* f : {"Hull", "Armor", "Shields", "Energy"})
        character.push_back({std::string("Base ") + f + " Regeneration Rate Per Second", "0"});
    // Each of the seven stats gains 1 per command point.
    for (const char* f : {"Attack Rating", "Defense Rating", "Negotiation", "Hull Regen", "Armor Regen",
                          "Shields Regen", "Energy Regen"})
        character.push_back({std::string(f) + " - X Per 1 Command Pt", "1"});
    // Each of the same seven stats has a maximum of 10.
    for (const char* f : {"Attack Rating", "Defense Rating", "Negotiation", "Hull Regen", "Armor Regen",
                          "Shields Regen", "Energy Regen"})
        character.push_back({std::string("Maximum ") + f, "10"});
    // Two levels, at 0 and 100 experience, with 1000 more for each level after the last.
    character.insert(character.end(), {{"Experience Added Past Last Level", "1000"},
                                       {"Number Of Experience Levels", "2"},
                                       {"Experience For Level 1", "0"},
                                       {"Experience For Level 2", "100"}});
    // Character.txt has this one record.
    Files["Character.txt"] = {character};

    // One record is made for each of the 29 names below. They include every sound another file in
    // this fixture names: "Engine Hum" for hulls, "Nebulae 1" for the nebula, and "Warp Point" for
    // the Red Bolt effect.
    std::vector<Fixture_Record> sounds;
    for (const char* name :
         {"Warp Point", "Warp Flash Enter", "Warp Flash Exit", "Code Omega", "Put Down Item In Space",
          "Pick Up Item From Space", "Cargo Beep", "Asteroids 1", "Asteroids 2", "Asteroids 3", "Nebulae 1",
          "Button Click", "Select Item", "New Level", "Mission Completed", "Mission Failed", "New Mission", "Money",
          "Key Press", "Pick Up Item From Inventory", "Put Down Item In Inventory", "Communications Established",
          "Window Opened", "Window Closed", "Space Yard Window", "Use Armor Plating", "Use Energy Core",
          "Use Shield Capacitor", "Engine Hum"})
        sounds.push_back(Sound(name));
    // Sounds.txt gets the 29 sound records in list order.
    Files["Sounds.txt"] = sounds;
    // This is the random speech file that race 1 names. Its one line is said to an enemy ship in
    // combat, half the time.
    Files["Speech.txt"] = {{{"Friend Type", "Enemy"},
                            {"Source Target Types", "Ship"},
                            {"Target Target Types", "Ship"},
                            {"Specific Target Race", "any"},
                            {"Number of Speeches", "1"},
                            {"Speech 1 Event", "In Combat With"},
                            {"Speech 1 Text", "Die, [%TargetShipName%]!"},
                            {"Speech 1 Chance", "50"}}};

    // There are 17 effects. Several are names other records use: "Red Bolt" for the Blaster, "Mine
    // Blast" for the Mine Layer, and "Big Ring" for the Hull mesh. Red Bolt is the only effect
    // with a sound, "Warp Point".
    Files["Effects.txt"] = {Effect("Engine Glow", "Engine Glow Standard", "Engine Glow Standard"),
                            Effect("Star Glow", "Star Glow Standard", "Main Star Glow"),
                            Effect("Shield Hit", "Shield Hit Standard", "Shield Hit 1"),
                            Effect("Warp Flash", "Warp Flash Standard", "Flash 1"),
                            Effect("Firing Flare", "Firing Flare Standard", "Main Firing Flare"),
                            Effect("Blinking Light", "Blinking Light Standard", "Red Blinking Light"),
                            Effect("Blinking Light", "Blinking Light Standard", "Blue Blinking Light"),
                            Effect("Blinking Light", "Blinking Light Standard", "Green Blinking Light"),
                            Effect("Blinking Light", "Blinking Light Standard", "Yellow Blinking Light"),
                            Effect("Explosion", "Ship Explosion", "Boom"),
                            Effect("Explosion", "Weapon Explosion", "Pop"),
                            Effect("Explosion", "Mine Explosion", "Bang"),
                            Effect("Explosion", "Mine Blast", "Mine Blast"),
                            Effect("Explosion", "Ring Explosion", "Big Ring"),
                            Effect("Explosion", "Ring Explosion Center", "Ring Explosion Center"),
                            Effect("Smoke", "Smoke Standard", "Puff"),
                            Effect("Weapon", "Bolt", "Red Bolt", "Warp Point")};
    // The first record is the pattern count. The two scripts follow as records 2 and 3, named as
    // the Raider's scripts out of range and in range.
    Files["AIScript.txt"] = {{{"Number Of Patterns", "0"}},
                             {{"AI Name", "Patrol"}, {"Number Of Possible States", "0"}},
                             {{"AI Name", "Attack"}, {"Number Of Possible States", "0"}}};

    // Each site has a spacedock and a job centre whose centre IDs are the prefix plus " dock" and
    // " jobs". Those are the IDs that Stores.txt and the job's site list use.
    const auto site = [](const std::string& name, const std::string& prefix) {
        return Fixture_Record{{"Site Name", name},
                              {"Site Music", "port.mp3"},
                              {"Number of Sections Present", "2"},
                              {"Section 1 Name", "Dock"},
                              {"Section 1 Type", "Spacedock"},
                              {"Section 1 Center ID", prefix + " dock"},
                              {"Section 2 Name", "Jobs"},
                              {"Section 2 Type", "Job Center"},
                              {"Section 2 Center ID", prefix + " jobs"}};
    };
    // There are three sites: the two landing sites plus "default". Each gets its own dock and jobs
    // IDs.
    Files["Sites.txt"] = {site("Alpha Port", "alpha"), site("Beta Port", "beta"), site("default", "default")};
    // Each store sells only the Blaster, always offered, with buy prices of 90 to 110 percent and
    // sell prices of 50 to 60 percent.
    const auto store = [](const std::string& name) {
        return Fixture_Record{{"Store Name", name},
                              {"Buy Cost Modifier Percentage Min", "90"},
                              {"Buy Cost Modifier Percentage Max", "110"},
                              {"Sell Cost Modifier Percentage Min", "50"},
                              {"Sell Cost Modifier Percentage Max", "60"},
                              {"Hull Repair Cost Per Unit", "10"},
                              {"Energy Repair Cost Per Unit", "1"},
                              {"Crew Repair Cost Per Unit", "1"},
                              {"Cargo Repair Cost Per Unit", "10"},
                              {"Buys Illegal Cargo", "false"},
                              {"Chance For Component Effects Per Ship Level", "0"},
                              {"Comp Min Level Ship Level Offset", "0"},
                              {"Comp Max Level Ship Level Offset", "1"},
                              {"Component Grouping Type", "Standard"},
                              {"Number of Component Groups", "1"},
                              {"Comp Group 1 Name", "Weapons"},
                              {"Comp Group 1 Number of Component Classes", "1"},
                              {"Comp Group 1 Comp Class 1 Name", "Blaster"},
                              {"Comp Group 1 Comp Class 1 Appearance Chance", "100"}};
    };
    // The store names equal the dock centre IDs of the three sites.
    Files["Stores.txt"] = {store("alpha dock"), store("beta dock"), store("default dock")};
    // The intro and conclusion texts named by the campaign record. Both use intro.bmp, listed
    // under Images.
    Files["Texts.txt"] = {{{"Text Name", "Intro"},
                           {"Number Of Pages", "1"},
                           {"Page 1 Bitmap Filename", "intro.bmp"},
                           {"Page 1 Number Of Paragraphs", "1"},
                           {"Page 1 Paragraph 1 Text", "Welcome."}},
                          {{"Text Name", "Outro"},
                           {"Number Of Pages", "1"},
                           {"Page 1 Bitmap Filename", "intro.bmp"},
                           {"Page 1 Number Of Paragraphs", "1"},
                           {"Page 1 Paragraph 1 Text", "Farewell."}}};
    // The one job is offered at all three job centres. It carries 1 to 2 Ore for 100 to 200
    // credits within 1 to 2 days.
    Files["Jobs.txt"] = {{{"Job Present At Site Center IDs", "alpha jobs, beta jobs, default jobs"},
                          {"Job Name", "Courier"},
                          {"Mission Name", "Courier Run"},
                          {"Requirement Order", "Any"},
                          {"Number of Job Requirements", "0"},
                          {"Time Expired Message", "Too late."},
                          {"Number of Job Parameters", "1"},
                          {"Job Param 1 Type", "Component"},
                          {"Job Param 1 Param Name", "Cargo"},
                          {"Job Param 1 Var String Flag Cargo Name", "[%Cargo%]"},
                          {"Job Param 1 Var String Flag Num Comps", "[%Count%]"},
                          {"Job Param 1 Num Variations", "1"},
                          {"Job Param 1 Var 1 Component Display Name", "Ore"},
                          {"Job Param 1 Var 1 Component Class Name", "Ore"},
                          {"Job Param 1 Var 1 Num Comps Min", "1"},
                          {"Job Param 1 Var 1 Num Comps Max", "2"},
                          {"Job Repeats", "1"},
                          {"Minimum Level For Appearance", "0"},
                          {"Base Chance For Appearance", "100"},
                          {"Inc Chance Per Difficulty", "0"},
                          {"Job Portrait Type", "None"},
                          {"Job Portrait Param", ""},
                          {"Job List Display Height", "120"},
                          {"Number of Job Descriptions", "1"},
                          {"Job Description 1 Title", "Courier"},
                          {"Job Description 1 Body", "Carry [%Cargo%]."},
                          {"Job Description 1 Employer", "Guild"},
                          {"Job Min Value", "100"},
                          {"Job Max Value", "200"},
                          {"Job Value Increase Per System Distance", "0"},
                          {"Job Failure Cost", "0"},
                          {"Job Experience Min", "1"},
                          {"Job Experience Max", "2"},
                          {"Job Experience Increase Per System Distance", "0"},
                          {"Job Experience Failure Cost", "0"},
                          {"Job Experience Modifier Per Character Level", "0"},
                          {"Time Limit Days Min", "1"},
                          {"Time Limit Days Max", "2"},
                          {"Time Limit Days Extra Per System Distance", "0"},
                          {"Enemy Appearance Max Groups", "0"},
                          {"Enemy Appearance Max Groups Inc Per Diff", "0"},
                          {"Enemy Appearance Num Locations", "0"}}};

    // Asset paths are relative to the root that Write() is given. Campaign files sit under
    // Campaigns/ and the folder name; shared media have top-level paths.
    const std::string campaign_folder = std::string("Campaigns/") + Folder_Name + "/";
    // These are the files the campaign needs but that have no records here. Write() creates each
    // one empty.
    Assets = {campaign_folder + "ShipNames.txt",
              campaign_folder + "PeopleNames_Last.txt",
              campaign_folder + "PeopleNames_First_Male.txt",
              campaign_folder + "PeopleNames_First_Female.txt",
              campaign_folder + "Comms.txt",
              campaign_folder + "xfiles/box.x",
              campaign_folder + "images/hull.bmp",
              "Music/title.mp3",
              "Music/death.mp3",
              "Music/space.mp3",
              "Music/port.mp3",
              "Sounds/beep.wav",
              "Images/Effects/fx.bmp",
              "Images/Stellar/sky.bmp",
              "Images/Stellar/warp.bmp",
              "Images/Stellar/cloud.bmp",
              "Images/Portraits/portrait.bmp",
              "Images/Landscapes/land.bmp",
              "Images/intro.bmp"};
}

// Record numbers start at 1. at() throws std::out_of_range for an unknown file or for a record
// outside 1 to the number of records; record 0 becomes the largest size_t and is rejected the same
// way. The first field with that name is changed. A name not found is appended as the record's
// last field, so later records then start one line further down.
void Campaign_Fixture::Set(const std::string& file, int record, const std::string& field, const std::string& value) {
    // record - 1 turns the 1-based record number into a vector index.
    auto& fields = Files.at(file).at(static_cast<std::size_t>(record - 1));
    // The search stops at the first field with that name.
    for (auto& [name, text] : fields)
        if (name == field) {
            // Only the value is replaced; the field keeps its place, so no line numbers change.
            text = value;
            return;
        }
    // A new field goes at the end of the record.
    fields.push_back({field, value});
}

// Every field with that name is removed, and a missing name changes nothing. The fields after it,
// and all later records, move up one line per field removed.
void Campaign_Fixture::Erase(const std::string& file, int record, const std::string& field) {
    // The file and record are looked up as in Set, so the same out_of_range rules hold.
    auto& fields = Files.at(file).at(static_cast<std::size_t>(record - 1));
    // std::erase_if removes all matching fields in one pass and keeps the order of the rest.
    std::erase_if(fields, [&](const auto& pair) { return pair.first == field; });
}

// Returns the line in the written file where a record's first field sits. The record itself is not
// looked up; only the ones before it are.
int Campaign_Fixture::Record_Line(const std::string& file, int record) const {
    const auto& records = Files.at(file);
    int line = 5;
    // Each earlier record adds its field count plus one blank separator line. In Components.txt,
    // record 2 starts at 5 + 4 + 1 = 10, and Blaster, record 3, at 10 + 19 + 1 = 30.
    for (int r = 1; r < record; ++r) line += static_cast<int>(records.at(static_cast<std::size_t>(r - 1)).size()) + 1;
    return line;
}

int Campaign_Fixture::Line(const std::string& file, int record, const std::string& field) const {
    // The file and record are checked the same way Set and Erase check them.
    const auto& fields = Files.at(file).at(static_cast<std::size_t>(record - 1));
    // The index is 0-based, so the first field is on the record's own line.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].first == field) return Record_Line(file, record) + static_cast<int>(i);
    // A field that is absent throws, rather than returning a line number.
    throw std::out_of_range("no field " + field + " in " + file);
}

// Every campaign file goes under root/Campaigns/ plus the folder name, and existing files are
// replaced. Records are separated by one blank line, and each field is written as "name := value".
// An empty value leaves the trailing space after ":=".
void Campaign_Fixture::Write(const fs::path& root) const {
    // This is the same folder that Path() uses.
    const fs::path folder = root / "Campaigns" / Folder_Name;
    // Each entry in Files becomes one file named by its key.
    for (const auto& [name, records] : Files) {
        // This writes four lines, a title, "*BEGIN*" and two "//" lines, which is why Record_Line
        // starts at 5.
        std::string text = "Fixture file " + name + "\n*BEGIN*\n//\n//\n";
        // Records are written in their stored order.
        for (std::size_t r = 0; r < records.size(); ++r) {
            // A blank line goes before every record but the first, the same single line
            // Record_Line counts between records.
            if (r > 0) text += "\n";
            // One field per line, in record order.
            for (const auto& [field, value] : records[r]) text += field + " := " + value + "\n";
        }
        // The end marker follows the last field's line directly.
        text += "*END*\n";
        // Write_Text creates the folder if needed and throws if the file cannot be written.
        Write_Text(folder / name, text);
    }
    // Assets are created empty, relative to root rather than the campaign folder, since their
    // paths already say where they go.
    for (const auto& asset : Assets) Write_Text(root / asset, "");
}

// Gives the full path of a campaign file, as Write() would place it under the same root.
std::string Campaign_Fixture::Path(const fs::path& root, const std::string& file) {
    // The result is built the same way as Write()'s folder plus the file name.
    return (root / "Campaigns" / Folder_Name / file).string();
}

}  // namespace vantorex::testing
