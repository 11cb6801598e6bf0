/*
 * Builds a campaign in which every saved part holds data, plus a small in-memory model source for
 * its presets. Triangle_Model produces the text of a one-triangle X-file, and Test_Model_Reader
 * serves it under two file names. Mesh_Class makes the preset classes that point at those names.
 * Fill_Campaign sets the campaign's settings, races, maps, presets, speech, queued objects,
 * appearances, missions, events and galaxy map. It installs the model reader on Presets before
 * adding the two presets that name "flat.x" and "raised.x".
 */
#pragma once
// A campaign with something in every saved part, and a small model for the
// presets, shared by the campaign tests.

#include <memory>
#include <string>

#include "campaign/campaign.h"

namespace vantorex::test {

// One frame holding one triangle with a corner at (3, 4, 12) when
// `translated`, else at (3, 4, 0); its material names "hull.bmp".
inline std::string Triangle_Model(bool translated) {
    // The value goes into the translation row of the frame matrix, so "12" lifts the corner (3, 4,
    // 0) to (3, 4, 12).
    const std::string z = translated ? "12" : "0";
    return "xof 0303txt 0032\n"
           "Frame Body {\n"
           "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0," + z + ",1;; }\n"
           "  Mesh Hull { 3; 3;4;0;, 0;0;0;, 1;0;0;; 1; 3;0,1,2;;\n"
           "    MeshMaterialList { 1; 1; 0;;\n"
           "      Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"hull.bmp\"; } }\n"
           "    }\n"
           "  }\n"
           "}\n";
}

// Knows "flat.x" (the plain triangle) and "raised.x" (the translated one).
inline TPreset_Model_Reader Test_Model_Reader() {
    // Any other name returns false and leaves `bytes` as it was; the two known names overwrite it
    // and return true.
    return [](const std::string& name, std::string& bytes) {
        if (name == "flat.x") bytes = Triangle_Model(false);
        else if (name == "raised.x") bytes = Triangle_Model(true);
        else return false;
        return true;
    };
}

// One `scale` is applied to all three axes, and the base radius is always 2.5.
inline TClass_XFile Mesh_Class(const std::string& name, const std::string& file, double scale) {
    TClass_XFile mesh_class;
    mesh_class.Name = name;
    mesh_class.XFile = file;
    mesh_class.Starting_Scale_X = mesh_class.Starting_Scale_Y = mesh_class.Starting_Scale_Z = scale;
    mesh_class.Base_Model_Radius = 2.5;
    return mesh_class;
}

inline void Fill_Campaign(TCampaign& c) {
    int k = 0;
    // Each string is numbered from 1 in the order Definition_Strings yields them, so no two are
    // equal.
    for (std::string* text : c.Definition_Strings()) *text = "Definition string " + std::to_string(++k);
    c.Map_Width = 2000;
    c.Map_Height = 1500;
    c.Square_Size = 25;
    c.Grid_Columns = 80;
    c.Grid_Rows = 60;
    c.Map_Scaling_Factor = 1.5;
    c.Weapon_Scaling_Factor = 0.75;
    // This is a value with no exact binary form, unlike the other two factors.
    c.Job_Time_Scaling_Factor = 2.0 / 3.0;
    c.Starting_Player_Race = "Terran";
    // The three races differ in every field; Krell has an empty speech file and colour 0, and
    // Vell's allies text is empty.
    c.Races.Add_Race("Terran", "TerranShips.txt", "Terrans and the Vell", "TerranSpeech.txt", 0x00FF8040);
    c.Races.Add_Race("Vell", "VellShips.txt", "", "VellSpeech.txt", 0x00102030);
    c.Races.Add_Race("Krell", "KrellShips.txt", "nobody", "", 0);
    // The allies matrix is derived from the allies texts, so it is rebuilt after the last race is
    // added.
    c.Races.Rebuild_Race_Allies();
    c.Random_Speech_Check_Interval = 45000;
    // The identifier and file lists run in parallel and must have the same length; the same holds
    // for the restricted-site ids, restrictions and amounts below.
    c.Specific_Speech_Identifiers = {"Pirates"};
    c.Specific_Speech_Files = {"PirateSpeech.txt"};
    c.Restricted_Site_Centre_Ids = {"guild hall", "black market"};
    c.Restricted_Site_Restrictions = {"Fee", "Fee"};
    c.Restricted_Site_Amounts.Add(500);
    c.Restricted_Site_Amounts.Add(-20);
    // Every target type from 1 to kTarget_Types is set. For example, type 2 gets a defense offset
    // of 6 and an attack offset of -2.
    for (int t = 1; t <= kTarget_Types; ++t) {
        c.Set_Target_Type_Defense_Offset(t, t * 3);
        c.Set_Target_Type_Attack_Offset(t, -t);
    }
    c.Starting_Location = {1, "Sol", "Sol System", 100.5, 200.25, 0};
    c.Current_Location = {2, "Vega", "Vega Reach", -3.125, 1e6, 7};

    // Each of the two maps has one connection to the other: 3 - m gives destination 2 for map 1
    // and destination 1 for map 2.
    for (int m = 1; m <= 2; ++m) {
        auto map = std::make_unique<TCampaign_Map>();
        map->Map_Number = static_cast<std::uint16_t>(m);
        map->Name = m == 1 ? "Sol" : "Vega";
        map->Display_Name = map->Name + " System";
        map->System_Type = "Core";
        map->Enemy_Appearance_Group = "Raiders " + std::to_string(m);
        map->Music_Filename = "track" + std::to_string(m) + ".mp3";
        map->Physical_Type = "Yellow Dwarf";
        map->Star_Colors = {0x00FFFFFF, 0x00102030, 0};
        map->Portrait_Name = "portrait.bmp";
        map->Skybox_Names = {"l.bmp", "r.bmp", "t.bmp", "b.bmp", "f.bmp", "k.bmp"};
        auto connection = std::make_unique<TCampaign_Map_Connection>();
        connection->Connection_Number = 1;
        connection->Destination_Map_Number = static_cast<std::uint16_t>(3 - m);
        connection->First_X = 10.5;
        connection->Second_Z = -0.1;
        connection->Warp_Link_Type = 4;
        connection->Flag = true;
        map->Connections.Add(std::move(connection));
        c.Maps.Add(std::move(map));
    }
    // Map 1 gets a planet and a site that share site id 7. Map 2 gets a site with an empty second
    // name and an empty colony type.
    c.Add_Map_Planet(1, 7, 1, "Earth", "Terra", {10, 20, 0}, 55.5);
    c.Add_Map_Site(1, 7, 1, "Earth", "Terra", {10, 20, 0}, 55.5, "Capital", "Earth Dock");
    c.Add_Map_Site(2, 9, 2, "Vega Station", "", {-5, 5, 1}, 12, "", "Vega Dock");
    c.Campaign_File_Name = "campaign.dat";

    c.Presets.Set_Model_Reader(Test_Model_Reader());
    c.Presets.Add_Preset(Mesh_Class("Cargo Pod", "flat.x", 2));
    // A starting scale of 0 is kept as an edge value.
    c.Presets.Add_Preset(Mesh_Class("Mine", "raised.x", 0));
    c.Speech.Add_Row("Terran", "any", "ship", "ship", 1, 2, 50, "Hello [%TargetShipName%]");

    c.Queue_Map_Object("Vega", 2, "Vega Station", "Crate", "", "Escort");
    c.Queue_Map_Object("Sol", 4, "Beacon", "", "Note", "");
    TEnemy_Specific_Appearance ambush;
    ambush.Kind = 3;
    ambush.Map_Name = "Vega";
    ambush.Mode = 1;
    ambush.Number = 12;
    ambush.Parameters = {"", "Vega", "", "Raiders", "Attack", "Warp 1"};
    ambush.Delay = 3;
    ambush.Value_1 = 12;
    c.Add_Enemy_Appearance(ambush);
    // Records are indexed from 1, so this sets the elapsed count of the ambush just added.
    c.Appearances.Records.At(1).Elapsed = 2;
    c.Add_Site_Text("Welcome back, captain.", "Guild Hall", "", "Earth");
    c.Last_Job_Id = 4;
    c.Last_Appearance_Number = 12;
    TCampaign_Mission mission;
    mission.Name = "Mission 1001";
    mission.Displayed_Name = "Deliver the crates";
    mission.Visible = true;
    mission.Failed = true;
    mission.Experience_For_Completion = 250;
    mission.Game_Over = true;
    mission.Description_Step_Index = 2;
    mission.Description_Steps = {"Load them", "Fly them"};
    c.Missions.Add_Mission_Copy(mission, nullptr);
    // Advancing the counters after the copies means the saved counters differ from their defaults.
    c.Missions.Next_Mission_Number();
    TWriteable_Campaign_Event event;
    event.Name = "Event 1001";
    event.Group_Id = 1001;
    event.Enabled = true;
    event.Map = "Vega";
    event.Conditional = "or";
    event.Add_Trigger(11, "Vega", "Vega Station", "300", "");
    event.Add_Trigger(18, "243800");
    event.Add_Result(3, "Well done", "Guild Hall", "Vega", "Vega Station");
    c.Events.Add_Event_Copy(event);
    event.Name = "Event 1002";
    event.Group_Id = 1002;
    c.Events.Add_Event_Copy(event);
    // Two groups are added and 1002 is deleted, so only Event 1001 remains, but both group ids
    // have already been used.
    c.Events.Delete_Event_Group(1002);
    c.Events.Next_Event_Number();
    c.Events.Next_Group_Id();
    TQuadrant_Map_System sol;
    sol.System_Id = 1;
    sol.Name = "Sol";
    sol.System_Type = 4;
    sol.X = 10;
    sol.Y = 20;
    sol.Visible = true;
    // Each count matches the length of the list it describes: one link, one text line, one icon.
    sol.Link_Count = 1;
    sol.Linked_System_Ids.Add(2);
    sol.Link_Types.Add(3);
    sol.Text_Line_Count = 1;
    sol.Text_Lines = {"Home"};
    sol.Icon_Count = 1;
    sol.Icons = {"star.bmp"};
    c.Galaxy_Map.Add_System(sol);
    c.Galaxy_Map.Legend_System_Types.Add(4);
    c.Galaxy_Map.Legend_Descriptions.push_back("Core worlds");
    c.Title_Music_Filename = "title.mp3";
    c.Death_Music_Filename = "death.mp3";
    c.Base_Ambient_Lighting_Percent = 20;
    c.Ship_Ambient_Lighting_Increase_Percent = 35;
}

}  // namespace vantorex::test
