#pragma once
// Shared by the component, registry and inventory tests: components with
// every field set, and the bytes of a record written through the value stream.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/value_stream.h"
#include "space/ship_component.h"

namespace vantorex::test {

// A weapon with every field away from its default, so a field the record
// drops or misplaces shows.
inline TShip_Component Full_Component(const std::string& name = "Pulse Emitter") {
    TShip_Component c;
    c.ID = 7;
    c.Class_Name = name + " Class";
    c.Name = name;
    c.Description = "Fires pulses.";
    c.Allowed_Vehicle_Types = "SBF";
    c.Model_File = "pulse.x";
    c.Picture_Index = 41;
    c.Placement_Locations = "Weapon";
    c.Repair_Priority = 3;
    c.Tonnage_Space = 12;
    c.Tonnage_Structure = 40;
    c.Damage = 7.25;
    c.Store_Item = true;
    c.Level = 4;
    c.Event_ID = -77;
    c.Value = 123456;
    c.Illegal = true;
    c.Sound = "pulse.wav";
    c.Energy = 15;
    c.Weapon_Type = 4;
    c.Target_Flags[1] = true;
    c.Target_Flags[3] = true;
    c.Target_Flags[19] = true;
    c.Damage_Point_Blank = 30.5;
    c.Damage_Decrease_Per_10 = 1.5;
    c.Maximum_Range = 250.0;
    c.Damage_Type = 2;
    c.Reload_Time = 1500;
    c.Display_Effect_Name = "Pulse";
    c.Explosion_Effect_Name = "Small Blast";
    c.Beam_Colour = 0x00112233;  // the record keeps no alpha
    c.Autofires = true;
    c.Mine_Activation_Time = 2.5;
    c.Requirements.Types.Add(1);
    c.Requirements.Amounts.Add(5);
    c.Requirements.Modifier_Types.Add(2);
    c.Requirements.Modifier_Amounts.Add(10);
    c.Effects.Add_Effect(10, 2.0, 0.5);
    c.Effects.Add_Effect(27, 20.0, 0.0);
    return c;
}

template <class Save>
std::vector<std::uint8_t> Saved_Bytes(Save&& save) {
    TValue_Writer writer;
    Write_Key_Header(writer, 4);
    save(writer);
    const auto bytes = writer.Bytes();
    return {bytes.begin(), bytes.end()};
}

// Reads the bytes with the reader the writer above matches; the load must
// take every byte.
template <class Load>
void Load_Bytes(const std::vector<std::uint8_t>& bytes, Load&& load) {
    TValue_Reader reader(bytes);
    Read_Key_Header(reader);
    load(reader);
    EXPECT_TRUE(reader.At_End());
}

}  // namespace vantorex::test
