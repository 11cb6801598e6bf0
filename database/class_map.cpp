/*
 * Loads a star system's map file into a TClass_Map. Load_Class_Map clears the map first. A
 * TClass_Map_Data_File_Loader then reads record 1 as the system record and every later record as
 * one map object, which Add_Map_Object appends. Positions, radii and entrance offsets are
 * multiplied by the loader's scaling factor as they are read, and that factor is stored on the
 * map. Objects whose Type matches none of the known types are still added with their common fields
 * and are also noted in the loader's unknown-type list.
 */
#include "database/class_map.h"

#include <utility>

#include "foundation/data_file_parser.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

std::unique_ptr<TClass_Map> Current_Class_Map;

const TMap_Entrance& TClass_Map::Entrance(int index) const {
    // The index is checked against both the loaded count and the array size, so
    // Number_of_Entrances alone can never lead past the array. With a count of 3, indexes 1 to 3
    // pass and 0 or 4 throw EListError.
    if (index < 1 || index > Number_of_Entrances || index > Max_Entrances) throw EListError();
    // Converts the 1-based entrance number to the array index: entrance 1 is Entrances[0].
    return Entrances[static_cast<std::size_t>(index - 1)];
}

void Clear_Class_Map(TClass_Map& map) {
    map.Objects.Clear();
    map.Name.clear();
    map.System_Physical_Type.clear();
    map.Star_Ambient_Color = 0;
    map.Star_Diffuse_Color = 0;
    map.Star_Specular_Color = 0;
    map.Job_System_Portrait_Filename.clear();
    map.Skybox_Left_Bitmap.clear();
    map.Skybox_Right_Bitmap.clear();
    map.Skybox_Top_Bitmap.clear();
    map.Skybox_Bottom_Bitmap.clear();
    map.Skybox_Front_Bitmap.clear();
    map.Skybox_Back_Bitmap.clear();
    // Every entrance slot is reset along with the count, so a shorter file loaded later never
    // shows entrances left from a longer one.
    map.Number_of_Entrances = 0;
    map.Entrances.fill(TMap_Entrance{});
}

void Add_Map_Object(TClass_Map& map, std::unique_ptr<TClass_Map_Object> object) {
    // A null object throws EListError instead of being added.
    if (!object) throw EListError();
    map.Objects.Add(std::move(object));
}

void Free_Current_Class_Map() { Current_Class_Map.reset(); }

// ---- The map file ----------------------------------------------------------

void TClass_Map_Data_File_Loader::Process_Record(int record_number) {
    // Record 1 is the system record; each later record is one map object whose number also sets
    // its ID.
    if (record_number == 1)
        Read_System_Record();
    else
        Read_Object_Record(record_number);
}

void TClass_Map_Data_File_Loader::Read_System_Record() {
    TClass_Map& map = map_;
    // Stored before any field is read, so the map holds the factor of this load even when the
    // record fails partway.
    map.Scaling_Factor = scaling_factor_;
    Get_String("Name", map.Name);
    Get_String("System Physical Type", map.System_Physical_Type);
    Get_Color("Star Ambient Color", map.Star_Ambient_Color);
    Get_Color("Star Diffuse Color", map.Star_Diffuse_Color);
    Get_Color("Star Specular Color", map.Star_Specular_Color);
    Get_String("Job System Portrait Filename", map.Job_System_Portrait_Filename);
    Get_String("Skybox Left Bitmap", map.Skybox_Left_Bitmap);
    Get_String("Skybox Right Bitmap", map.Skybox_Right_Bitmap);
    Get_String("Skybox Top Bitmap", map.Skybox_Top_Bitmap);
    Get_String("Skybox Bottom Bitmap", map.Skybox_Bottom_Bitmap);
    Get_String("Skybox Front Bitmap", map.Skybox_Front_Bitmap);
    Get_String("Skybox Back Bitmap", map.Skybox_Back_Bitmap);

    std::uint16_t entrances = 0;
    // Read as a 16-bit word, so the file may claim up to 65535 entrances; the loop below stops at
    // entrance 51.
    Get_Word("Number of Entrances", entrances);
    for (int i = 1; i <= entrances; ++i) {
        // A system has room for 50 entrances: entrance 51 stops the load
        // ("Unable to load data file"), with the first fifty kept and the
        // count never past them.
        if (i > TClass_Map::Max_Entrances)
            throw ERange_Error("Entrance " + std::to_string(i) + " is past the " +
                               std::to_string(TClass_Map::Max_Entrances) + " entrances a map has");
        const std::string prefix = "Entrance " + std::to_string(i);
        TMap_Entrance& entrance = map.Entrances[static_cast<std::size_t>(i - 1)];
        // Reset before its fields are read, so a field the file leaves out gives an empty name or
        // a zero offset.
        entrance = TMap_Entrance{};
        Get_String(prefix + " Obj Name", entrance.Obj_Name);
        Get_Float(prefix + " Offset X", entrance.Offset_X);
        Get_Float(prefix + " Offset Y", entrance.Offset_Y);
        Get_Float(prefix + " Offset Z", entrance.Offset_Z);
        // Scaled after reading: with a factor of 2.0, an Offset X of 150 is stored as 300.
        entrance.Offset_X *= scaling_factor_;
        entrance.Offset_Y *= scaling_factor_;
        entrance.Offset_Z *= scaling_factor_;
        // Raised only after an entrance's fields are read, so when entrance 51 throws the count
        // stays at 50.
        map.Number_of_Entrances = i;
    }
}

void TClass_Map_Data_File_Loader::Read_Object_Record(int record_number) {
    auto object = std::make_unique<TClass_Map_Object>();
    TClass_Map_Object& o = *object;
    // Record 2 becomes ID 1, record 3 becomes ID 2, and so on.
    o.ID = record_number - 1;
    Get_String("Obj Name", o.Obj_Name);
    Get_String("Displayed Name", o.Displayed_Name);
    Get_String("Type", o.Type);
    Get_String("Position", o.Position);
    Get_String("Offset Name", o.Offset_Name);
    Get_Float("Offset Radius", o.Offset_Radius);
    Get_Float("Starting X", o.Starting_X);
    Get_Float("Starting Y", o.Starting_Y);
    Get_Float("Starting Z", o.Starting_Z);
    // Only these four values are scaled; Landing Distance, read later, is stored as written.
    o.Offset_Radius *= scaling_factor_;
    o.Starting_X *= scaling_factor_;
    o.Starting_Y *= scaling_factor_;
    o.Starting_Z *= scaling_factor_;
    Get_String("Other Description", o.Other_Description, false);

    // Trimmed and lower-cased only for the comparison; o.Type keeps the text as written, so "
    // Planet" still selects the planet fields.
    const std::string type = Lower_Case(Trim_Data_Text(o.Type));
    if (type == "planet") {
        Get_String("Space Object XFile Name", o.Space_Object_XFile_Name);
        Get_String("Colony Type", o.Colony_Type, false);
        Get_String("Population", o.Population, false);
        Get_String("Landing Site Name", o.Landing_Site_Name, false);
        Get_Float("Landing Distance", o.Landing_Distance, false);
        Get_String("Landscape Bitmap Filename", o.Landscape_Bitmap_Filename, false);
    } else if (type == "star") {
        Get_String("Space Object XFile Name", o.Space_Object_XFile_Name);
    } else if (type == "ship") {
        Get_String("Enemy Class Name", o.Enemy_Class_Name);
        Get_String("Landing Site Name", o.Landing_Site_Name, false);
        Get_Float("Landing Distance", o.Landing_Distance, false);
        Get_String("Landscape Bitmap Filename", o.Landscape_Bitmap_Filename, false);
    } else if (type == "asteroid field" || type == "nebulae") {
        // Lower-cased only when Get_String reports that the field was read.
        if (Get_String("Stellar Object Type", o.Stellar_Object_Type, false))
            o.Stellar_Object_Type = Lower_Case(o.Stellar_Object_Type);
    } else if (type == "warp point") {
        Get_String("Warp Point Center Filename", o.Warp_Point_Center_Filename);
        Get_String("Cloud Filename", o.Cloud_Filename);
    } else {
        // The note points at the Type field's line when the record has one, else at the record's
        // first line.
        const TData_Field* field = Current_Record().Find("Type");
        unknown_types_.push_back({field ? field->Line : Current_Record().First_Line(), "Type",
                                  "\"" + o.Type +
                                      "\" is not Planet, Star, Ship, Asteroid Field, Nebulae or Warp Point: the "
                                      "object has only the common fields"});
    }
    // Objects of unknown type are added too, so each object's position still follows its record
    // number.
    Add_Map_Object(map_, std::move(object));
}

bool Load_Class_Map(TClass_Map& map, const std::string& file_name, double scaling_factor) {
    Clear_Class_Map(map);
    // The loader fills map directly, so whatever was read before an error stays in it.
    TClass_Map_Data_File_Loader loader(file_name, map, scaling_factor);
    return Load_And_Report(loader, Error_Headers::Map_Class);
}

}  // namespace vantorex
