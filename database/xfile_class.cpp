#include "database/xfile_class.h"

#include <type_traits>

#include "database/stored_ranges.h"
#include "foundation/error_reports.h"

namespace vantorex {

std::unique_ptr<TClass_XFile_List> XFile_Class_List;

namespace {

// The file whose clean load XFile_Class_List holds; empty when none does.
std::string Loaded_File_Name;

template <class Point>
bool Same_Points(const std::vector<Point>& a, const std::vector<Point>& b, std::uint16_t count) {
    for (std::size_t i = 1; i <= count; ++i) {
        const Point none{};
        const Point& left = i < a.size() ? a[i] : none;
        const Point& right = i < b.size() ? b[i] : none;
        if (!(left == right)) return false;
    }
    return true;
}

// The thirteen numbers after Base Model Radius, in file and stream order,
// so the loader and the stream never disagree on them.
template <class Class, class Visit>
void For_Each_Double(Class& c, Visit visit) {
    visit("Starting Rotate X", c.Starting_Rotate_X);
    visit("Starting Rotate Y", c.Starting_Rotate_Y);
    visit("Starting Rotate Z", c.Starting_Rotate_Z);
    visit("Starting Scale X", c.Starting_Scale_X);
    visit("Starting Scale Y", c.Starting_Scale_Y);
    visit("Starting Scale Z", c.Starting_Scale_Z);
    visit("Starting Position Offset X", c.Starting_Position_Offset_X);
    visit("Starting Position Offset Y", c.Starting_Position_Offset_Y);
    visit("Starting Position Offset Z", c.Starting_Position_Offset_Z);
    visit("Continual Rotation Vector X", c.Continual_Rotation_Vector_X);
    visit("Continual Rotation Vector Y", c.Continual_Rotation_Vector_Y);
    visit("Continual Rotation Vector Z", c.Continual_Rotation_Vector_Z);
    visit("Continual Rotation Speed", c.Continual_Rotation_Speed);
}

}  // namespace

bool operator==(const TClass_XFile& a, const TClass_XFile& b) {
    return a.ID == b.ID && a.Name == b.Name && a.XFile == b.XFile &&
           a.Override_Texture_Filename == b.Override_Texture_Filename &&
           a.Transparent_Texture_Filename == b.Transparent_Texture_Filename &&
           a.Base_Model_Radius == b.Base_Model_Radius && a.Starting_Rotate_X == b.Starting_Rotate_X &&
           a.Starting_Rotate_Y == b.Starting_Rotate_Y && a.Starting_Rotate_Z == b.Starting_Rotate_Z &&
           a.Starting_Scale_X == b.Starting_Scale_X && a.Starting_Scale_Y == b.Starting_Scale_Y &&
           a.Starting_Scale_Z == b.Starting_Scale_Z && a.Starting_Position_Offset_X == b.Starting_Position_Offset_X &&
           a.Starting_Position_Offset_Y == b.Starting_Position_Offset_Y &&
           a.Starting_Position_Offset_Z == b.Starting_Position_Offset_Z &&
           a.Continual_Rotation_Vector_X == b.Continual_Rotation_Vector_X &&
           a.Continual_Rotation_Vector_Y == b.Continual_Rotation_Vector_Y &&
           a.Continual_Rotation_Vector_Z == b.Continual_Rotation_Vector_Z &&
           a.Continual_Rotation_Speed == b.Continual_Rotation_Speed && a.Star_Glow_Color == b.Star_Glow_Color &&
           a.Firing_Flash_Color == b.Firing_Flash_Color && a.Explosion_Effect == b.Explosion_Effect &&
           a.Explosion_Center_Color == b.Explosion_Center_Color && a.Explosion_Radius == b.Explosion_Radius &&
           a.Number_Of_Firing_Points == b.Number_Of_Firing_Points &&
           Same_Points(a.Firing_Points, b.Firing_Points, a.Number_Of_Firing_Points) &&
           a.Number_Of_Engine_Points == b.Number_Of_Engine_Points &&
           Same_Points(a.Engine_Points, b.Engine_Points, a.Number_Of_Engine_Points) &&
           a.Number_Of_Lights == b.Number_Of_Lights && Same_Points(a.Light_Points, b.Light_Points, a.Number_Of_Lights);
}

void TClass_XFile_Data_File_Loader::Process_Record(int record_number) {
    // Classes are named by their number in error lines: no record name.
    auto owned = std::make_unique<TClass_XFile>();
    owned->ID = Word_ID(record_number);
    TClass_XFile& c = *owned;
    Add_XFile_Class(list_, std::move(owned));

    Get_String("Name", c.Name);
    Get_String("XFile", c.XFile);
    Get_String("Override Texture Filename", c.Override_Texture_Filename);
    Get_String("Transparent Texture Filename", c.Transparent_Texture_Filename, false);

    Get_Float("Base Model Radius", c.Base_Model_Radius);
    For_Each_Double(c, [this](const char* field, double& value) { Get_Float(field, value); });

    Get_D3D_Color("Star Glow Color", c.Star_Glow_Color);
    Get_D3D_Color("Firing Flash Color", c.Firing_Flash_Color);
    Get_String("Explosion Effect", c.Explosion_Effect);
    Get_D3D_Color("Explosion Center Color", c.Explosion_Center_Color);
    Get_Float("Explosion Radius", c.Explosion_Radius);

    Get_Word("Number Of Firing Points", c.Number_Of_Firing_Points);
    c.Firing_Points.assign(static_cast<std::size_t>(c.Number_Of_Firing_Points) + 1, TXFile_Firing_Point{});
    for (int i = 1; i <= c.Number_Of_Firing_Points; ++i) {
        const std::string prefix = "Firing Point " + std::to_string(i);
        TXFile_Firing_Point& point = c.Firing_Points[static_cast<std::size_t>(i)];
        Get_Float(prefix + " X", point.X);
        Get_Float(prefix + " Y", point.Y);
        Get_Float(prefix + " Z", point.Z);
        double degrees = 0.0;
        if (Get_Float(prefix + " Arc Start", degrees)) point.Arc_Start = Degrees_To_Arc_Tenths(degrees);
        degrees = 0.0;
        if (Get_Float(prefix + " Arc End", degrees)) point.Arc_End = Degrees_To_Arc_Tenths(degrees);
    }

    Get_Word("Number Of Engine Points", c.Number_Of_Engine_Points);
    c.Engine_Points.assign(static_cast<std::size_t>(c.Number_Of_Engine_Points) + 1, TXFile_Engine_Point{});
    for (int i = 1; i <= c.Number_Of_Engine_Points; ++i) {
        const std::string prefix = "Engine Point " + std::to_string(i);
        TXFile_Engine_Point& point = c.Engine_Points[static_cast<std::size_t>(i)];
        Get_Float(prefix + " X", point.X);
        Get_Float(prefix + " Y", point.Y);
        Get_Float(prefix + " Z", point.Z);
        double offset = 0.0;
        if (Get_Float(prefix + " Glow Offset X", offset)) point.Glow_Offset.x = static_cast<float>(offset);
        offset = 0.0;
        if (Get_Float(prefix + " Glow Offset Y", offset)) point.Glow_Offset.y = static_cast<float>(offset);
        offset = 0.0;
        if (Get_Float(prefix + " Glow Offset Z", offset)) point.Glow_Offset.z = static_cast<float>(offset);
        Get_D3D_Color(prefix + " Glow Color", point.Glow_Color);
        Get_Float(prefix + " Glow Radius", point.Glow_Radius);
    }

    Get_Word("Number Of Lights", c.Number_Of_Lights);
    c.Light_Points.assign(static_cast<std::size_t>(c.Number_Of_Lights) + 1, TXFile_Light_Point{});
    for (int i = 1; i <= c.Number_Of_Lights; ++i) {
        const std::string prefix = "Light Point " + std::to_string(i);
        TXFile_Light_Point& point = c.Light_Points[static_cast<std::size_t>(i)];
        Get_Float(prefix + " X", point.X);
        Get_Float(prefix + " Y", point.Y);
        Get_Float(prefix + " Z", point.Z);
    }
}

bool Load_XFile_Classes(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    if (!XFile_Class_List) {
        XFile_Class_List = std::make_unique<TClass_XFile_List>();
        Loaded_File_Name.clear();
    } else if (!Loaded_File_Name.empty() && file_name == Loaded_File_Name) {
        return true;
    }
    // Load_XFile_Class_List forgets the noted file when it empties the list.
    if (!Load_XFile_Class_List(*XFile_Class_List, file_name, warning_log)) return false;
    Loaded_File_Name = file_name;
    return true;
}

bool Load_XFile_Class_List(TClass_XFile_List& list, const std::string& file_name,
                           const std::function<void(const std::string&)>& warning_log) {
    Clear_XFile_Class_List(list);
    TClass_XFile_Data_File_Loader loader(file_name, list);
    return Load_And_Report(loader, Error_Headers::XFile_Class, warning_log);
}

void Clear_XFile_Class_List(TClass_XFile_List& list) {
    list.Classes.Clear();
    if (&list == XFile_Class_List.get()) Loaded_File_Name.clear();
}

void Free_XFile_Class_List() {
    XFile_Class_List.reset();
    Loaded_File_Name.clear();
}

int Add_XFile_Class(TClass_XFile_List& list, std::unique_ptr<TClass_XFile> xfile_class) {
    if (!xfile_class) throw EListError();
    return list.Classes.Add(std::move(xfile_class));
}

TClass_XFile* Get_XFile_Class(const TClass_XFile_List& list, int index) { return list.Classes.Get(index); }

TClass_XFile* Find_XFile_Class_By_Name(const TClass_XFile_List& list, std::string_view name) {
    return list.Classes.Get(
        list.Classes.Find_Last_Exact(name, [](const TClass_XFile& c) -> const std::string& { return c.Name; }));
}

void Clear_XFile_Class(TClass_XFile& xfile_class) { xfile_class = TClass_XFile(); }

void Assign_XFile_Class(TClass_XFile& target, const TClass_XFile& source) {
    // Every member is a value (strings, numbers, vectors of plain points), so
    // copying them is a deep copy.
    target = source;
}

void Save_XFile_Class_To_Stream(const TClass_XFile& xfile_class, TValue_Writer& writer) {
    const TClass_XFile& c = xfile_class;
    Write_Word(writer, c.ID);
    Write_String(writer, c.Name);
    Write_String(writer, c.XFile);
    Write_String(writer, c.Override_Texture_Filename);
    Write_String(writer, c.Transparent_Texture_Filename);
    Write_Float(writer, c.Base_Model_Radius);
    For_Each_Double(c, [&](const char*, const double& value) { Write_Float(writer, value); });
    Write_D3D_Color(writer, c.Star_Glow_Color);
    Write_D3D_Color(writer, c.Firing_Flash_Color);
    Write_String(writer, c.Explosion_Effect);
    Write_D3D_Color(writer, c.Explosion_Center_Color);
    Write_Float(writer, c.Explosion_Radius);

    const auto point = [](const auto& points, int i) -> const auto& {
        using Point = std::decay_t<decltype(points[0])>;
        static const Point none{};
        return static_cast<std::size_t>(i) < points.size() ? points[static_cast<std::size_t>(i)] : none;
    };
    Write_Word(writer, c.Number_Of_Firing_Points);
    for (int i = 1; i <= c.Number_Of_Firing_Points; ++i) {
        const TXFile_Firing_Point& p = point(c.Firing_Points, i);
        Write_Float(writer, p.X);
        Write_Float(writer, p.Y);
        Write_Float(writer, p.Z);
        Write_Word(writer, p.Arc_Start);
        Write_Word(writer, p.Arc_End);
    }
    Write_Word(writer, c.Number_Of_Engine_Points);
    for (int i = 1; i <= c.Number_Of_Engine_Points; ++i) {
        const TXFile_Engine_Point& p = point(c.Engine_Points, i);
        Write_Float(writer, p.X);
        Write_Float(writer, p.Y);
        Write_Float(writer, p.Z);
        Write_Vector(writer, p.Glow_Offset);
        Write_D3D_Color(writer, p.Glow_Color);
        Write_Float(writer, p.Glow_Radius);
    }
    Write_Word(writer, c.Number_Of_Lights);
    for (int i = 1; i <= c.Number_Of_Lights; ++i) {
        const TXFile_Light_Point& p = point(c.Light_Points, i);
        Write_Float(writer, p.X);
        Write_Float(writer, p.Y);
        Write_Float(writer, p.Z);
    }
}

void Load_XFile_Class_From_Stream(TClass_XFile& xfile_class, TValue_Reader& reader) {
    // Read into a class of its own: a damaged stream leaves the target whole.
    TClass_XFile c;
    c.ID = Read_Word(reader);
    c.Name = Read_String(reader);
    c.XFile = Read_String(reader);
    c.Override_Texture_Filename = Read_String(reader);
    c.Transparent_Texture_Filename = Read_String(reader);
    c.Base_Model_Radius = Read_Float(reader);
    For_Each_Double(c, [&](const char*, double& value) { value = Read_Float(reader); });
    c.Star_Glow_Color = Read_D3D_Color(reader);
    c.Firing_Flash_Color = Read_D3D_Color(reader);
    c.Explosion_Effect = Read_String(reader);
    c.Explosion_Center_Color = Read_D3D_Color(reader);
    c.Explosion_Radius = Read_Float(reader);

    c.Number_Of_Firing_Points = Read_Word(reader);
    c.Firing_Points.assign(static_cast<std::size_t>(c.Number_Of_Firing_Points) + 1, TXFile_Firing_Point{});
    for (int i = 1; i <= c.Number_Of_Firing_Points; ++i) {
        TXFile_Firing_Point& p = c.Firing_Points[static_cast<std::size_t>(i)];
        p.X = Read_Float(reader);
        p.Y = Read_Float(reader);
        p.Z = Read_Float(reader);
        p.Arc_Start = Read_Word(reader);
        p.Arc_End = Read_Word(reader);
    }
    c.Number_Of_Engine_Points = Read_Word(reader);
    c.Engine_Points.assign(static_cast<std::size_t>(c.Number_Of_Engine_Points) + 1, TXFile_Engine_Point{});
    for (int i = 1; i <= c.Number_Of_Engine_Points; ++i) {
        TXFile_Engine_Point& p = c.Engine_Points[static_cast<std::size_t>(i)];
        p.X = Read_Float(reader);
        p.Y = Read_Float(reader);
        p.Z = Read_Float(reader);
        p.Glow_Offset = Read_Vector(reader);
        p.Glow_Color = Read_D3D_Color(reader);
        p.Glow_Radius = Read_Float(reader);
    }
    c.Number_Of_Lights = Read_Word(reader);
    c.Light_Points.assign(static_cast<std::size_t>(c.Number_Of_Lights) + 1, TXFile_Light_Point{});
    for (int i = 1; i <= c.Number_Of_Lights; ++i) {
        TXFile_Light_Point& p = c.Light_Points[static_cast<std::size_t>(i)];
        p.X = Read_Float(reader);
        p.Y = Read_Float(reader);
        p.Z = Read_Float(reader);
    }
    xfile_class = std::move(c);
}

}  // namespace vantorex
