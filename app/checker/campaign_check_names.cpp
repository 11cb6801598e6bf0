// Campaign checker rules for the names the game itself asks for: bitmap
// effects of ships, stars, shots, lights and explosions, the model presets
// "Cargo" and "Mine 1" (and every mine's mesh), the sounds played by name
// and the site "default".

#include <array>
#include <string>

#include "app/checker/campaign_check.h"
#include "foundation/enumerations.h"
#include "foundation/text.h"

namespace vantorex::tools {

using N = TCampaign_File_Names;

namespace {

// Checks that campaign content supplies every name the game looks up on its own: the fixed bitmap
// effects, each weapon's shot effect and each mine's explosion effect, ring explosions for mesh
// classes with an explosion size, the "Cargo" and "Mine 1" presets plus each mine's preset, fixed
// and content-named sounds, and a site called "default". Check_Hard_Coded_Names runs four checks
// in turn, and each one returns early when the file it depends on was not found, so a file that is
// missing already adds nothing here. A missing name becomes an error at the campaign data line
// that names the file, or at the record that refers to the name. Missing interface sounds are only
// warnings. The three constant tables are the fixed name lists that the loops walk through.
struct Effect_Name {
    Bitmap_Effect_Type Type;
    std::string_view Specific_Type;
    std::string_view Effect_Name;  // empty: any effect of the specific type
};

// Looked up by the game whatever the content holds.
constexpr std::array<Effect_Name, 13> Fixed_Effects = {{
    {Bitmap_Effect_Type::Engine_Glow, "Engine Glow Standard", "Engine Glow Standard"},
    {Bitmap_Effect_Type::Star_Glow, "Star Glow Standard", "Main Star Glow"},
    {Bitmap_Effect_Type::Shield_Hit, "Shield Hit Standard", "Shield Hit 1"},
    {Bitmap_Effect_Type::Warp_Flash, "Warp Flash Standard", "Flash 1"},
    {Bitmap_Effect_Type::Firing_Flare, "Firing Flare Standard", "Main Firing Flare"},
    {Bitmap_Effect_Type::Blinking_Light, "Blinking Light Standard", "Red Blinking Light"},
    {Bitmap_Effect_Type::Blinking_Light, "Blinking Light Standard", "Blue Blinking Light"},
    {Bitmap_Effect_Type::Blinking_Light, "Blinking Light Standard", "Green Blinking Light"},
    {Bitmap_Effect_Type::Blinking_Light, "Blinking Light Standard", "Yellow Blinking Light"},
    {Bitmap_Effect_Type::Explosion, "Ship Explosion", ""},
    {Bitmap_Effect_Type::Explosion, "Weapon Explosion", ""},
    {Bitmap_Effect_Type::Explosion, "Mine Explosion", ""},
    {Bitmap_Effect_Type::Smoke, "Smoke Standard", ""},
}};

// Sounds played by name in space.
constexpr std::array<std::string_view, 11> Fixed_Sounds = {
    "Warp Point",   "Warp Flash Enter",        "Warp Flash Exit", "Code Omega",  "Put Down Item In Space",
    "Pick Up Item From Space", "Cargo Beep", "Asteroids 1",     "Asteroids 2", "Asteroids 3", "Nebulae 1"};

// Interface sounds: with a sound list loaded they are played from it.
constexpr std::array<std::string_view, 17> Interface_Sounds = {
    "Button Click",     "Select Item",        "New Level",           "Mission Completed",
    "Mission Failed",   "New Mission",        "Money",               "Key Press",
    "Pick Up Item From Inventory", "Put Down Item In Inventory", "Communications Established",
    "Window Opened",    "Window Closed",      "Space Yard Window",   "Use Armor Plating",
    "Use Energy Core",  "Use Shield Capacitor"};

bool Effect_Exists(const Campaign_Contents& c, Bitmap_Effect_Type type, std::string_view specific,
                   std::string_view name) {
    // An empty name accepts any effect that has the given type and specific type; otherwise the
    // effect name must match as well. A nonzero result from either lookup counts as found.
    if (name.empty()) return Find_Bitmap_Effect(c.Bitmap_Effects, static_cast<int>(type), specific) != 0;
    return Find_Bitmap_Effect_Specific(c.Bitmap_Effects, static_cast<int>(type), specific, name) != 0;
}

// Builds the message body shared by every missing-effect finding. The Effect Name clause is added
// only when a name was required, so {Smoke, "Smoke Standard", ""} reports only the type and the
// Specific Type.
std::string Effect_Text(Bitmap_Effect_Type type, std::string_view specific, std::string_view name) {
    std::string text = "no bitmap effect of type \"" + Get_Bitmap_Effect_Type_Text(type) + "\" with Specific Type \"" +
                       std::string(specific) + "\"";
    if (!name.empty()) text += " and Effect Name \"" + std::string(name) + "\"";
    return text;
}

// Only entries marked Used satisfy a lookup, so a record that names a sound but has no file name
// or no instances still leaves the name missing.
bool Sound_Exists(const Campaign_Contents& c, std::string_view name) {
    for (const auto& entry : c.Sounds)
        if (entry.Used && Same_Text(entry.Name, name)) return true;
    return false;
}

bool Preset_Exists(const Campaign_Contents& c, std::string_view name) {
    // Preset classes are numbered from 1 up to Count() inclusive; slots for which Get_XFile_Class
    // gives null are skipped.
    for (int i = 1; i <= c.Preset_Classes.Count(); ++i)
        if (const auto* mesh = Get_XFile_Class(c.Preset_Classes, i); mesh && Same_Text(mesh->Name, name)) return true;
    return false;
}

void Check_Effects(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& effects = c.File(&N::Bitmap_Effects_Filename);
    const Campaign_File& components = c.File(&N::Components_Filename);
    const Campaign_File& meshes = c.File(&N::Master_Space_Objects_XFile_Filename);
    // Without the effects file every lookup would fail, so nothing is reported. The components and
    // meshes files are gated separately below, and each missing one only drops its own part.
    if (!effects.Found) return;
    const Campaign_File& data = c.Campaign_Data;
    // The fixed effects and the ring centre are demanded by the game rather than by a record, so
    // their errors all point at the "Bitmap Effects Filename" field of record 1 in the campaign
    // data.
    const int line = data.Line(1, "Bitmap Effects Filename");
    for (const auto& effect : Fixed_Effects)
        if (!Effect_Exists(c, effect.Type, effect.Specific_Type, effect.Effect_Name))
            report.Add_Error(
                data.Path, line, "Bitmap Effects Filename",
                Effect_Text(effect.Type, effect.Specific_Type, effect.Effect_Name) + " in " + effects.Name);

    // Shots: type "Weapon", the weapon type's name, the display effect name.
    // Mines explode with their component's explosion effect.
    if (components.Found)
        for (int id = 1; id <= c.Components.Classes.Count(); ++id) {
            const TComp_Class* component = c.Components.Classes.Get(id);
            // Get(id) can give null for an unused id. A Weapon_Type of 0 marks a component that is
            // not a weapon, which has no shot or explosion to look up.
            if (component == nullptr || component->Weapon_Type == 0) continue;
            const std::string who = "component \"" + component->Name + "\"";
            // A mine needs an Explosion effect whose specific type is its explosion effect name,
            // with any effect name. The continue keeps mines out of the display-effect check
            // below.
            if (component->Weapon_Type == static_cast<std::uint8_t>(Weapon_Type::Mine)) {
                const std::string& name = component->Weapon_Explosion_Effect_Name;
                // A component's record in its file is taken as id + 1, one past its class id, when
                // locating the field line.
                if (!Effect_Exists(c, Bitmap_Effect_Type::Explosion, name, ""))
                    report.Add_Error(
                        components.Path, components.Line(id + 1, "Weapon Explosion Effect Name"),
                        "Weapon Explosion Effect Name",
                        who + ": " + Effect_Text(Bitmap_Effect_Type::Explosion, name, "") + " in " + effects.Name);
                continue;
            }
            // A shot is looked up under type Weapon, with the weapon type's text as the specific
            // type and the component's display effect name as the effect name. An empty display
            // name therefore accepts any effect of that specific type.
            const std::string specific = Get_Weapon_Type_Text(component->Weapon_Type);
            if (!Effect_Exists(c, Bitmap_Effect_Type::Weapon, specific, component->Weapon_Display_Effect_Name))
                report.Add_Error(
                    components.Path, components.Line(id + 1, "Weapon Display Effect Name"),
                    "Weapon Display Effect Name",
                    who + ": " +
                        Effect_Text(Bitmap_Effect_Type::Weapon, specific, component->Weapon_Display_Effect_Name) +
                        " in " + effects.Name);
        }

    // A ship whose mesh class names an explosion with a size dies in a ring
    // explosion of that name around a centre effect.
    bool rings = false;
    if (meshes.Found)
        for (int id = 1; id <= c.Mesh_Classes.Count(); ++id) {
            const TClass_XFile* mesh = Get_XFile_Class(c.Mesh_Classes, id);
            // A ring explosion is needed only when a mesh class has an explosion effect name and a
            // positive radius. Mesh records are located by id itself, unlike components.
            if (mesh == nullptr || mesh->Explosion_Effect.empty() || mesh->Explosion_Radius <= 0) continue;
            // Set once any mesh needs a ring, so the shared centre effect below is demanded only
            // when some ring explosion can occur.
            rings = true;
            if (!Effect_Exists(c, Bitmap_Effect_Type::Explosion, "Ring Explosion", mesh->Explosion_Effect))
                report.Add_Error(
                    meshes.Path, meshes.Line(id, "Explosion Effect"), "Explosion Effect",
                    "mesh class \"" + mesh->Name +
                        "\": " + Effect_Text(Bitmap_Effect_Type::Explosion, "Ring Explosion", mesh->Explosion_Effect) +
                        " in " + effects.Name);
        }
    // The centre effect is a single fixed name, so its error points at the campaign data line,
    // like the other fixed effects.
    if (rings && !Effect_Exists(c, Bitmap_Effect_Type::Explosion, "Ring Explosion Center", "Ring Explosion Center"))
        report.Add_Error(data.Path, line, "Bitmap Effects Filename",
                         Effect_Text(Bitmap_Effect_Type::Explosion, "Ring Explosion Center", "Ring Explosion Center") +
                             " in " + effects.Name);
}

void Check_Presets(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& presets = c.File(&N::Preset_XFiles_Filename);
    const Campaign_File& components = c.File(&N::Components_Filename);
    if (!presets.Found) return;
    const Campaign_File& data = c.Campaign_Data;
    // Both fixed presets are checked whenever the presets file was found, even if the components
    // file is missing.
    for (const char* name : {"Cargo", "Mine 1"})
        if (!Preset_Exists(c, name))
            report.Add_Error(data.Path, data.Line(1, "Preset XFiles Filename"), "Preset XFiles Filename",
                             std::string("no mesh class \"") + name + "\" in " + presets.Name +
                                 " (the model preset the game asks for)");
    // The per-mine check needs the component classes, so it stops here without the components
    // file, after the fixed presets were already reported.
    if (!components.Found) return;
    for (int id = 1; id <= c.Components.Classes.Count(); ++id) {
        const TComp_Class* component = c.Components.Classes.Get(id);
        // Only mines take a model from the presets. Other components are not checked here.
        if (component == nullptr || component->Weapon_Type != static_cast<std::uint8_t>(Weapon_Type::Mine)) continue;
        if (!Preset_Exists(c, component->Space_Object_XFile_Name))
            report.Add_Error(components.Path, components.Line(id + 1, "Space Object XFile Name"),
                             "Space Object XFile Name",
                             "mine \"" + component->Name + "\": no mesh class \"" + component->Space_Object_XFile_Name +
                                 "\" in " + presets.Name + " (a laid mine takes its model from the presets)");
    }
}

// The sound list decides every lookup, so without it no sound finding is made, not even for names
// in other files.
void Check_Sounds(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& sounds = c.File(&N::Sound_Effects_Filename);
    if (!sounds.Found) return;
    const Campaign_File& data = c.Campaign_Data;
    const int line = data.Line(1, "Sound Effects Filename");
    // Space sounds are played by name, so a missing one is an error; a missing interface sound
    // below only stays silent and is a warning.
    for (const auto name : Fixed_Sounds)
        if (!Sound_Exists(c, name))
            report.Add_Error(data.Path, line, "Sound Effects Filename",
                             "no sound \"" + std::string(name) + "\" in " + sounds.Name);
    for (const auto name : Interface_Sounds)
        if (!Sound_Exists(c, name))
            report.Add_Warning(
                data.Path, line, "Sound Effects Filename",
                "no interface sound \"" + std::string(name) + "\" in " + sounds.Name + " (it stays silent)");

    // Sounds the content names.
    const auto check = [&](const Campaign_File& file, int record, std::string_view field, const std::string& name,
                           const std::string& who) {
        // Skips a referring file that was not found and an empty name, so a sound field left unset
        // is never reported.
        if (!file.Found || name.empty() || Sound_Exists(c, name)) return;
        report.Add_Error(file.Path, file.Line(record, field), std::string(field),
                         who + ": no sound \"" + name + "\" in " + sounds.Name);
    };
    const Campaign_File& components = c.File(&N::Components_Filename);
    // Components are located at record id + 1 in their file, while bitmap effects and hulls below
    // use id itself.
    for (int id = 1; id <= c.Components.Classes.Count(); ++id)
        if (const auto* component = c.Components.Classes.Get(id))
            check(components, id + 1, "Sound Filename", component->Sound_Filename,
                  "component \"" + component->Name + "\"");
    const Campaign_File& effects = c.File(&N::Bitmap_Effects_Filename);
    for (int id = 1; id <= c.Bitmap_Effects.Count(); ++id)
        if (const auto* effect = c.Bitmap_Effects.Get(id))
            check(effects, id, "Sound Filename", effect->Sound_Filename,
                  "bitmap effect \"" + effect->Effect_Name + "\"");
    // Each hull list comes paired with its own file, so an engine sound finding points into the
    // file that list was read from.
    for (const auto& [hulls, file] : c.Hull_Lists()) {
        for (int id = 1; id <= hulls.Count(); ++id)
            if (const auto* hull = hulls.Get(id))
                check(file, id, "Engine Sound", hull->Engine_Sound, "hull \"" + hull->Ship_Class_Name + "\"");
    }
    // Every sound name listed by a low-detail nebula type is checked; the finding goes through
    // Add_Name_Finding against the nebula file, keyed by the type's record and name.
    for (int id = 1; id <= c.Nebula_Types_Low.Count(); ++id)
        if (const auto* type = c.Nebula_Types_Low.Get(id))
            for (const auto& name : type->Sound_Effect_Names)
                if (!Sound_Exists(c, name))
                    Add_Name_Finding(report, c.File(&N::Stellar_Object_Type_Nebulae_Low_Detail_Filename), id, name,
                                     "Stellar Object Type Name",
                                     "nebula type \"" + type->Stellar_Object_Type_Name + "\": no sound \"" + name +
                                         "\" in " + sounds.Name);
}

void Check_Default_Site(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& sites = c.File(&N::Sites_Filename);
    if (!sites.Found) return;
    for (int id = 1; id <= c.Sites.Count(); ++id)
        if (const auto* site = c.Sites.Get(id); site && Lower_Case(site->Site_Name) == "default") return;
    report.Add_Error(c.Campaign_Data.Path, c.Campaign_Data.Line(1, "Sites Filename"), "Sites Filename",
                     "no site \"default\" in " + sites.Name +
                         " (the planet screen falls back to it for a landing site without a site)");
}

}  // namespace

// Each check only reads the contents and adds to the report. This order sets the order in which
// findings are added, which the report keeps within each group it prints.
void Check_Hard_Coded_Names(const Campaign_Contents& c, Campaign_Check_Report& report) {
    Check_Effects(c, report);
    Check_Presets(c, report);
    Check_Sounds(c, report);
    Check_Default_Site(c, report);
}

}  // namespace vantorex::tools
