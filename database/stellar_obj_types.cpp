/*
 * Loads asteroid-field and nebula types from data files into two global sets and finds a type's
 * position by name. Each Load_ call notes the file name, empties its set, then runs a loader whose
 * Process_Record reads one record into the slot at that record number. Both loaders share
 * Read_Type_Name and Read_Name_List, so names are stored and listed the same way for both kinds.
 * The Find_ functions compare against those lower-cased names, which is why they lower-case the
 * name they are given.
 */
#include "database/stellar_obj_types.h"

#include <memory>

#include "foundation/error_reports.h"
#include "foundation/text.h"

namespace vantorex {

TDefinition_Set<TStellarObjType_Asteroids> Asteroid_Field_Types;
TDefinition_Set<TStellarObjType_Nebulae> Nebula_Types;
std::string Asteroid_Field_Types_File_Name;
std::string Nebula_Types_File_Name;

namespace {

// The type name as written names the record; the type keeps it lower-cased.
void Read_Type_Name(TData_File_Loader& loader, std::string& target) {
    std::string name;
    loader.Get_String("Stellar Object Type Name", name);
    loader.Set_Record_Name(name);
    // Lower-cased here because the Find_ functions compare exactly against a lower-cased copy of
    // the wanted name.
    target = Lower_Case(name);
}

// "Number Of ..." then each "<prefix> i <suffix>" that is present, in order.
void Read_Name_List(TData_File_Loader& loader, TLoad_Notes& notes, const char* count_field, const char* prefix,
                    const char* suffix, const char* what, std::vector<std::string>& names) {
    // Stays 0 unless Get_Word sets it, in which case the loop reads nothing.
    std::uint16_t count = 0;
    loader.Get_Word(count_field, count);
    // Field names are built as prefix, number, suffix: "Sound Effect " + "2" + " Name" gives
    // "Sound Effect 2 Name". For example, a count of 3 with field 2 absent leaves names holding
    // entries 1 and 3, so the list closes up and positions stop matching field numbers.
    for (int i = 1; i <= count; ++i) {
        std::string name;
        if (loader.Get_String(std::string(prefix) + std::to_string(i) + suffix, name)) names.push_back(std::move(name));
    }
    // With the example above, Check_Count gets 3 announced against 2 read; these notes are what
    // Get_Load_Notes returns.
    notes.Check_Count(loader, count_field, count, static_cast<int>(names.size()), what);
}

template <class Type, class Loader>
bool Load_Types(const std::string& file_name, TDefinition_Set<Type>& types, std::string& noted_file_name,
                std::string_view header, const std::function<void(const std::string&)>& warning_log) {
    // Noted before reading, so the name is recorded even when the load then fails.
    noted_file_name = file_name;
    // The loader adds to the set without emptying it, so types from a previous file would
    // otherwise stay mixed in.
    types.Clear();
    Loader loader(file_name, types);
    // Types read before an error stay in the set whatever this returns.
    return Load_And_Report(loader, header, warning_log);
}

}  // namespace

void TStellarObjType_Asteroids_Data_File_Loader::Process_Record(int record_number) {
    // The set owns the new type at position record_number; the reference stays valid for the rest
    // of this record.
    TStellarObjType_Asteroids& type = types_.Place(record_number, std::make_unique<TStellarObjType_Asteroids>());
    Read_Type_Name(*this, type.Stellar_Object_Type_Name);
    Get_Float("Field Spread", type.Field_Spread);
    Get_Word("Number Of Asteroids Present Min", type.Number_Of_Asteroids_Present_Min);
    Get_Word("Number Of Asteroids Present Max", type.Number_Of_Asteroids_Present_Max);
    Read_Name_List(*this, notes_, "Number Of Field Space Object XFiles", "Field Space Object XFile ", " Name",
                   "mesh names", type.Field_Space_Object_XFile_Names);
}

void TStellarObjType_Nebulae_Data_File_Loader::Process_Record(int record_number) {
    TStellarObjType_Nebulae& type = types_.Place(record_number, std::make_unique<TStellarObjType_Nebulae>());
    Read_Type_Name(*this, type.Stellar_Object_Type_Name);
    Get_String("Cloud Filename", type.Cloud_Filename);
    Get_Float("Cloud Size Radius Min", type.Cloud_Size_Radius_Min);
    Get_Float("Cloud Size Radius Max", type.Cloud_Size_Radius_Max);
    Get_Float("Cloud Orbit Radius", type.Cloud_Orbit_Radius);
    Get_Float("Cloud Orbit Max Height Radius", type.Cloud_Orbit_Max_Height_Radius);
    Get_Float("Cloud Orbit Speed Min", type.Cloud_Orbit_Speed_Min);
    Get_Float("Cloud Orbit Speed Max", type.Cloud_Orbit_Speed_Max);
    Get_Float("Cloud Fade Rate", type.Cloud_Fade_Rate);
    Get_Word("Number Of Clouds Min", type.Number_Of_Clouds_Min);
    Get_Word("Number Of Clouds Max", type.Number_Of_Clouds_Max);
    Get_String("Nebulae Type", type.Nebulae_Type);
    Read_Name_List(*this, notes_, "Number Of Sound Effects", "Sound Effect ", " Name", "sound effect names",
                   type.Sound_Effect_Names);
}

bool Load_Stellar_Obj_Type_Asteroids(const std::string& file_name,
                                     const std::function<void(const std::string&)>& warning_log) {
    return Load_Types<TStellarObjType_Asteroids, TStellarObjType_Asteroids_Data_File_Loader>(
        file_name, Asteroid_Field_Types, Asteroid_Field_Types_File_Name, Error_Headers::Asteroid_Types, warning_log);
}

bool Load_Stellar_Obj_Type_Nebulae(const std::string& file_name,
                                   const std::function<void(const std::string&)>& warning_log) {
    return Load_Types<TStellarObjType_Nebulae, TStellarObjType_Nebulae_Data_File_Loader>(
        file_name, Nebula_Types, Nebula_Types_File_Name, Error_Headers::Nebula_Types, warning_log);
}

// Only the set is emptied; the noted file name is kept.
void Clear_Stellar_Obj_Type_Asteroids() { Asteroid_Field_Types.Clear(); }
void Clear_Stellar_Obj_Type_Nebulae() { Nebula_Types.Clear(); }

int Find_Stellar_Obj_Type_Asteroids(std::string_view name) {
    const std::string wanted = Lower_Case(name);
    // Positions are 1-based and a slot can be empty, so Get may give null and that slot is
    // skipped; 0 can therefore mean "none". The first matching position wins when names repeat.
    for (int index = 1; index <= Asteroid_Field_Types.Count(); ++index)
        if (const auto* type = Asteroid_Field_Types.Get(index); type && type->Stellar_Object_Type_Name == wanted)
            return index;
    return 0;
}

int Find_Stellar_Obj_Type_Nebulae(std::string_view name) {
    const std::string wanted = Lower_Case(name);
    for (int index = 1; index <= Nebula_Types.Count(); ++index)
        if (const auto* type = Nebula_Types.Get(index); type && type->Stellar_Object_Type_Name == wanted) return index;
    return 0;
}

}  // namespace vantorex
