#pragma once
// X-file classes: a name tied to a mesh file and how the mesh is shown (its
// textures, model radius, starting rotation, scale and offset, continual
// spin, glow and flash colours, its explosion) and the points where weapons
// fire, engines glow and lights sit. Components, ship classes and map objects
// name their mesh class; the campaign's presets save classes in the value
// stream form.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/d3d_types.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/value_stream.h"

namespace vantorex {

struct TXFile_Firing_Point {
    double X = 0, Y = 0, Z = 0;
    std::uint16_t Arc_Start = 0;  // tenths of a degree
    std::uint16_t Arc_End = 0;    // tenths of a degree
    friend bool operator==(const TXFile_Firing_Point&, const TXFile_Firing_Point&) = default;
};

struct TXFile_Engine_Point {
    double X = 0, Y = 0, Z = 0;
    D3DVECTOR Glow_Offset;
    D3DCOLOR Glow_Color = 0;
    double Glow_Radius = 0;
    friend bool operator==(const TXFile_Engine_Point&, const TXFile_Engine_Point&) = default;
};

struct TXFile_Light_Point {
    double X = 0, Y = 0, Z = 0;
    friend bool operator==(const TXFile_Light_Point&, const TXFile_Light_Point&) = default;
};

class TClass_XFile {
public:
    TClass_XFile() = default;
    TClass_XFile(const TClass_XFile&) = default;
    TClass_XFile& operator=(const TClass_XFile&) = default;
    TClass_XFile(TClass_XFile&&) = default;
    TClass_XFile& operator=(TClass_XFile&&) = default;
    virtual ~TClass_XFile() = default;

    std::uint16_t ID = 0;  // the record number
    std::string Name;
    std::string XFile;
    std::string Override_Texture_Filename;
    std::string Transparent_Texture_Filename;
    double Base_Model_Radius = 0;
    double Starting_Rotate_X = 0, Starting_Rotate_Y = 0, Starting_Rotate_Z = 0;
    double Starting_Scale_X = 0, Starting_Scale_Y = 0, Starting_Scale_Z = 0;
    double Starting_Position_Offset_X = 0, Starting_Position_Offset_Y = 0, Starting_Position_Offset_Z = 0;
    double Continual_Rotation_Vector_X = 0, Continual_Rotation_Vector_Y = 0, Continual_Rotation_Vector_Z = 0;
    double Continual_Rotation_Speed = 0;
    D3DCOLOR Star_Glow_Color = 0;
    D3DCOLOR Firing_Flash_Color = 0;
    std::string Explosion_Effect;
    D3DCOLOR Explosion_Center_Color = 0;
    double Explosion_Radius = 0;

    // Point arrays are 1-based: [i] is point i, [0] holds nothing. A loaded
    // class has count + 1 entries in each; a cleared one has none.
    std::uint16_t Number_Of_Firing_Points = 0;
    std::vector<TXFile_Firing_Point> Firing_Points;
    std::uint16_t Number_Of_Engine_Points = 0;
    std::vector<TXFile_Engine_Point> Engine_Points;
    std::uint16_t Number_Of_Lights = 0;
    std::vector<TXFile_Light_Point> Light_Points;

    // Equal in every field and in points 1 .. count of each array.
    friend bool operator==(const TClass_XFile& a, const TClass_XFile& b);
};

class TClass_XFile_List {
public:
    TDefinition_Set<TClass_XFile> Classes;  // 1 .. Count
    int Count() const { return Classes.Count(); }
};

// Reads every record into the list it is given: record n is the class with
// ID n, appended at position n of the emptied list.
class TClass_XFile_Data_File_Loader : public TData_File_Loader {
public:
    TClass_XFile_Data_File_Loader(std::string file_name, TClass_XFile_List& list)
        : TData_File_Loader(std::move(file_name)), list_(list) {}

protected:
    void Process_Record(int record_number) override;

private:
    TClass_XFile_List& list_;
};

// The game's mesh classes: made at start-up or by the first load.
extern std::unique_ptr<TClass_XFile_List> XFile_Class_List;

// Loads the file (full path) into XFile_Class_List, making the list when
// there is none. Asking again for the file last loaded cleanly does nothing
// and answers true; after a load with errors the next call reads it again.
bool Load_XFile_Classes(const std::string& file_name,
                        const std::function<void(const std::string&)>& warning_log = {});
// Empties the list and reads the file into it. Errors are shown under "XFile
// Class Data File Errors: " and give false; what was read stays.
bool Load_XFile_Class_List(TClass_XFile_List& list, const std::string& file_name,
                           const std::function<void(const std::string&)>& warning_log = {});
// Frees every class of the list (the game's list: also forgets its file).
void Clear_XFile_Class_List(TClass_XFile_List& list);
// Frees XFile_Class_List itself (shutdown).
void Free_XFile_Class_List();
// Appends the class; the list owns it. Returns its position.
int Add_XFile_Class(TClass_XFile_List& list, std::unique_ptr<TClass_XFile> xfile_class);
// The class at 1 .. Count; nullptr elsewhere.
TClass_XFile* Get_XFile_Class(const TClass_XFile_List& list, int index);
// The last class whose Name equals the name exactly, letter case included; nullptr when none.
TClass_XFile* Find_XFile_Class_By_Name(const TClass_XFile_List& list, std::string_view name);

// Every field 0 or empty, every point array without entries.
void Clear_XFile_Class(TClass_XFile& xfile_class);
// A deep copy of every field and point.
void Assign_XFile_Class(TClass_XFile& target, const TClass_XFile& source);

// The stream form, as the campaign presets store mesh classes. Colours keep
// red, green and blue (alpha reads back as 0). A damaged stream raises
// Game_Error and leaves the class as it was.
void Save_XFile_Class_To_Stream(const TClass_XFile& xfile_class, TValue_Writer& writer);
void Load_XFile_Class_From_Stream(TClass_XFile& xfile_class, TValue_Reader& reader);

}  // namespace vantorex
