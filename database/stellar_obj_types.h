#pragma once
// Asteroid-field and nebula types: how the space simulation builds the field
// or cloud that a system map's object of that type names (how many asteroids
// of which meshes; how many clouds of which size, orbit, speed and fade, with
// which sounds). A map change loads the low- or high-detail file of each.
//
// Type names are stored lower-cased and looked up lower-cased.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"

namespace vantorex {

class TStellarObjType_Asteroids {
public:
    virtual ~TStellarObjType_Asteroids() = default;

    std::string Stellar_Object_Type_Name;  // lower-cased
    double Field_Spread = 0.0;
    std::uint16_t Number_Of_Asteroids_Present_Min = 0;
    std::uint16_t Number_Of_Asteroids_Present_Max = 0;
    // Mesh class names of the asteroids, only those present, in order.
    std::vector<std::string> Field_Space_Object_XFile_Names;
};

class TStellarObjType_Nebulae {
public:
    virtual ~TStellarObjType_Nebulae() = default;

    std::string Stellar_Object_Type_Name;  // lower-cased
    std::string Cloud_Filename;
    double Cloud_Size_Radius_Min = 0.0;
    double Cloud_Size_Radius_Max = 0.0;
    double Cloud_Orbit_Radius = 0.0;
    double Cloud_Orbit_Max_Height_Radius = 0.0;
    double Cloud_Orbit_Speed_Min = 0.0;
    double Cloud_Orbit_Speed_Max = 0.0;
    double Cloud_Fade_Rate = 0.0;
    std::uint16_t Number_Of_Clouds_Min = 0;
    std::uint16_t Number_Of_Clouds_Max = 0;
    std::string Nebulae_Type;
    // Sound effect names, only those present, in order.
    std::vector<std::string> Sound_Effect_Names;
};

// Record n of the loaded file is type n.
extern TDefinition_Set<TStellarObjType_Asteroids> Asteroid_Field_Types;
extern TDefinition_Set<TStellarObjType_Nebulae> Nebula_Types;
// The file each set was last loaded from, whether or not that load succeeded.
extern std::string Asteroid_Field_Types_File_Name;
extern std::string Nebula_Types_File_Name;

// What the two loaders share: the set a file is read into (not emptied
// first) and the notes of the types whose list came out shorter than
// announced.
template <class Type>
class TStellar_Obj_Type_Loader : public TData_File_Loader {
public:
    TStellar_Obj_Type_Loader(std::string file_name, TDefinition_Set<Type>& types)
        : TData_File_Loader(std::move(file_name)), types_(types) {}

    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }

    TDefinition_Set<Type>& types_;
    TLoad_Notes notes_;
};

// Reads an asteroid-field types file; a short list is a mesh list.
class TStellarObjType_Asteroids_Data_File_Loader : public TStellar_Obj_Type_Loader<TStellarObjType_Asteroids> {
public:
    using TStellar_Obj_Type_Loader::TStellar_Obj_Type_Loader;

protected:
    void Process_Record(int record_number) override;
};

// Reads a nebula types file; a short list is a sound list.
class TStellarObjType_Nebulae_Data_File_Loader : public TStellar_Obj_Type_Loader<TStellarObjType_Nebulae> {
public:
    using TStellar_Obj_Type_Loader::TStellar_Obj_Type_Loader;

protected:
    void Process_Record(int record_number) override;
};

// Empty the set and read the file (full path) into it, every call. Errors are
// shown under "Stellar Object Type - Asteroids Class Data File Errors: " (or
// "- Nebulae"); the types read stay.
bool Load_Stellar_Obj_Type_Asteroids(const std::string& file_name,
                                     const std::function<void(const std::string&)>& warning_log = {});
bool Load_Stellar_Obj_Type_Nebulae(const std::string& file_name,
                                   const std::function<void(const std::string&)>& warning_log = {});
void Clear_Stellar_Obj_Type_Asteroids();
void Clear_Stellar_Obj_Type_Nebulae();

// Position of the first type of that name (compared lower-cased); 0 when none.
int Find_Stellar_Obj_Type_Asteroids(std::string_view name);
int Find_Stellar_Obj_Type_Nebulae(std::string_view name);

}  // namespace vantorex
