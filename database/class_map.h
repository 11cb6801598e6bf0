#pragma once
// A star system's map file: record 1 describes the system itself (name,
// physical type, star light colours, skybox faces, the entrances where ships
// arrive), every later record one object placed in it (planet, star, ship,
// asteroid field, nebula, warp point) with its placement rule. Turning the
// map into live objects, placement rules included, is the space
// simulation's work.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"

namespace vantorex {

struct TMap_Entrance {
    std::string Obj_Name;
    double Offset_X = 0.0;
    double Offset_Y = 0.0;
    double Offset_Z = 0.0;
};

class TClass_Map_Object {
public:
    virtual ~TClass_Map_Object() = default;

    std::int32_t ID = 0;  // record number - 1: the object's position in the map
    std::string Obj_Name;
    std::string Displayed_Name;
    std::string Type;      // as written
    std::string Position;  // the placement rule
    std::string Offset_Name;
    double Offset_Radius = 0.0;  // scaled
    double Starting_X = 0.0;     // scaled
    double Starting_Y = 0.0;     // scaled
    double Starting_Z = 0.0;     // scaled
    std::string Space_Object_XFile_Name;  // planets and stars
    std::string Stellar_Object_Type;      // asteroid fields and nebulae, lower-cased
    std::string Other_Description;
    std::string Cloud_Filename;              // warp points
    std::string Warp_Point_Center_Filename;  // warp points
    std::string Enemy_Class_Name;            // ships
    std::string Colony_Type;                 // planets
    std::string Population;                  // planets
    std::string Landing_Site_Name;           // planets and ships
    double Landing_Distance = 0.0;           // planets and ships, not scaled
    std::string Landscape_Bitmap_Filename;   // planets and ships
};

class TClass_Map {
public:
    static constexpr int Max_Entrances = 50;

    virtual ~TClass_Map() = default;

    // The objects, 1 .. Objects.Count(); object n came from record n + 1.
    TDefinition_Set<TClass_Map_Object> Objects;
    std::string Name;
    std::string System_Physical_Type;
    std::uint32_t Star_Ambient_Color = 0;  // Windows colours
    std::uint32_t Star_Diffuse_Color = 0;
    std::uint32_t Star_Specular_Color = 0;
    std::string Job_System_Portrait_Filename;
    std::string Skybox_Left_Bitmap;
    std::string Skybox_Right_Bitmap;
    std::string Skybox_Top_Bitmap;
    std::string Skybox_Bottom_Bitmap;
    std::string Skybox_Front_Bitmap;
    std::string Skybox_Back_Bitmap;
    // The factor of the last load: every position and radius is multiplied by it.
    double Scaling_Factor = 1.0;
    std::int32_t Number_of_Entrances = 0;  // 0 .. Max_Entrances
    // Entrances[i - 1] is entrance i; connections name entrances by that number.
    std::array<TMap_Entrance, Max_Entrances> Entrances{};

    // Entrance 1 .. Number_of_Entrances; EListError outside.
    const TMap_Entrance& Entrance(int index) const;
};

// The map of the system being entered: the map change creates it, loads the
// system's file into it, has the objects made from it and frees it again.
extern std::unique_ptr<TClass_Map> Current_Class_Map;

// Reads a map file into the map it is given, multiplying positions, radii
// and entrance offsets by the scaling factor.
class TClass_Map_Data_File_Loader : public TData_File_Loader {
public:
    TClass_Map_Data_File_Loader(std::string file_name, TClass_Map& map, double scaling_factor = 1.0)
        : TData_File_Loader(std::move(file_name)), map_(map), scaling_factor_(scaling_factor) {}

    // Objects whose "Type" is none of the known types, at their "Type" line:
    // the game keeps them with the common fields only.
    const std::vector<TLoad_Error>& Get_Unknown_Types() const { return unknown_types_; }

protected:
    void Begin_Load() override { unknown_types_.clear(); }
    void Process_Record(int record_number) override;

private:
    void Read_System_Record();
    void Read_Object_Record(int record_number);

    TClass_Map& map_;
    double scaling_factor_;
    std::vector<TLoad_Error> unknown_types_;
};

// Empties every string and colour, every entrance and every object. The
// scaling factor stays.
void Clear_Class_Map(TClass_Map& map);
// Appends an object at Objects.Count() + 1; the map owns it.
void Add_Map_Object(TClass_Map& map, std::unique_ptr<TClass_Map_Object> object);

// Clears the map and reads the map file (full path) into it; every call reads
// the file. A 51st entrance stops the load ("Unable to load data file"): the
// first fifty stay, no object is read. On errors shows them under "Map Class
// Data File Errors: " and gives false.
bool Load_Class_Map(TClass_Map& map, const std::string& file_name, double scaling_factor);

// Frees Current_Class_Map (map change and game shutdown).
void Free_Current_Class_Map();

}  // namespace vantorex
