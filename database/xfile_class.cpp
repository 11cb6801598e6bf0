/*
 * Reads mesh classes from a data file into a TClass_XFile_List, and writes or reads one class to
 * or from a value stream. The global XFile_Class_List remembers the file of its last clean load,
 * so asking for that file again does no reading. For_Each_Double gives the file loader and the
 * stream code the same thirteen numbers in the same order. Class_Fields is one template that the
 * writer and the reader both run, so save and load use the same order. Each point array is
 * 1-based: slot 0 is a default point, and the number of points is stored in a separate count.
 */
#include "database/xfile_class.h"

#include <type_traits>

#include "database/stored_ranges.h"
#include "foundation/error_reports.h"
#include "foundation/record_fields.h"

namespace vantorex {

std::unique_ptr<TClass_XFile_List> XFile_Class_List;

namespace {

// The file whose clean load XFile_Class_List holds; empty when none does.
std::string Loaded_File_Name;

template <class Point>
bool Same_Points(const std::vector<Point>& a, const std::vector<Point>& b, std::uint16_t count) {
    // Only slots 1..count are compared, and a slot that a vector lacks counts as a default point,
    // so a short vector equals one padded with defaults.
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

// Counts are compared before points, so by the time Same_Points runs both sides have the same
// count; points stored past the count are ignored.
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
    // Word_ID throws for record 0 or above 65535, before the class joins the list.
    owned->ID = Word_ID(record_number);
    TClass_XFile& c = *owned;
    // Moving the unique_ptr leaves the object where it is, so c still refers to the class now held
    // by the list.
    Add_XFile_Class(list_, std::move(owned));

    Get_String("Name", c.Name);
    Get_String("XFile", c.XFile);
    Get_String("Override Texture Filename", c.Override_Texture_Filename);
    Get_String("Transparent Texture Filename", c.Transparent_Texture_Filename, false);

    Get_Float("Base Model Radius", c.Base_Model_Radius);
    // The lambda hands each field name and member to Get_Float in For_Each_Double's order.
    For_Each_Double(c, [this](const char* field, double& value) { Get_Float(field, value); });

    Get_D3D_Color("Star Glow Color", c.Star_Glow_Color);
    Get_D3D_Color("Firing Flash Color", c.Firing_Flash_Color);
    Get_String("Explosion Effect", c.Explosion_Effect);
    Get_D3D_Color("Explosion Center Color", c.Explosion_Center_Color);
    Get_Float("Explosion Radius", c.Explosion_Radius);

    Get_Word("Number Of Firing Points", c.Number_Of_Firing_Points);
    // Example: 3 firing points gives 4 slots, with slot 0 left as a default point and indices 1..3
    // filled below.
    c.Firing_Points.assign(static_cast<std::size_t>(c.Number_Of_Firing_Points) + 1, TXFile_Firing_Point{});
    for (int i = 1; i <= c.Number_Of_Firing_Points; ++i) {
        const std::string prefix = "Firing Point " + std::to_string(i);
        TXFile_Firing_Point& point = c.Firing_Points[static_cast<std::size_t>(i)];
        Get_Float(prefix + " X", point.X);
        Get_Float(prefix + " Y", point.Y);
        Get_Float(prefix + " Z", point.Z);
        double degrees = 0.0;
        // Converted only when the field is present; otherwise Arc_Start keeps its default. The
        // temporary is reset so Arc End does not inherit this value.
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
        // Each file value is a double narrowed to the float component of the glow offset.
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
    // The first call creates the list. A later call for the same non-empty file returns at once.
    // After a failed load the noted name stays empty, so the next call tries again.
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
    // Only the global list's noted file is forgotten; clearing any other list leaves the cache
    // alone.
    if (&list == XFile_Class_List.get()) Loaded_File_Name.clear();
}

void Free_XFile_Class_List() {
    XFile_Class_List.reset();
    Loaded_File_Name.clear();
}

int Add_XFile_Class(TClass_XFile_List& list, std::unique_ptr<TClass_XFile> xfile_class) {
    // A null class is refused with EListError; the result is whatever Add returns for the appended
    // class.
    if (!xfile_class) throw EListError();
    return list.Classes.Add(std::move(xfile_class));
}

TClass_XFile* Get_XFile_Class(const TClass_XFile_List& list, int index) { return list.Classes.Get(index); }

TClass_XFile* Find_XFile_Class_By_Name(const TClass_XFile_List& list, std::string_view name) {
    // Find_Last_Exact matches on each class's Name, and Get turns the position it gives into the
    // class pointer.
    return list.Classes.Get(
        list.Classes.Find_Last_Exact(name, [](const TClass_XFile& c) -> const std::string& { return c.Name; }));
}

// Resets every member to its default, including emptying the point arrays.
void Clear_XFile_Class(TClass_XFile& xfile_class) { xfile_class = TClass_XFile(); }

void Assign_XFile_Class(TClass_XFile& target, const TClass_XFile& source) {
    // Every member is a value (strings, numbers, vectors of plain points), so
    // copying them is a deep copy.
    target = source;
}

namespace {

// A count, then points 1 .. count of a 1-based array, each as `point_fields`
// lists it. Reading makes the array count + 1 long; writing takes a point the
// array lacks as a default one.
template <class Io, class Points, class Point_Fields>
void Counted_Points(Io& io, auto& count, Points& points, Point_Fields point_fields) {
    using Point = std::remove_cvref_t<decltype(points[0])>;
    // io.Count handles the count field, given kMost_Record_List_Items as its limit, and n is the
    // number of points to process.
    const std::size_t n = io.Count(count, kMost_Record_List_Items);
    if constexpr (Io::Reading) points.assign(n + 1, Point{});
    for (std::size_t i = 1; i <= n; ++i) {
        if constexpr (Io::Reading) {
            point_fields(points[i]);
        } else {
            // Writing a count larger than the array supplies default points, so the stream still
            // holds as many points as the count says.
            static const Point none{};
            point_fields(i < points.size() ? points[i] : none);
        }
    }
}

// The class's stream record, in its order.
template <class Class, class Io>
void Class_Fields(Class& c, Io& io) {
    // Both Save and Load run this sequence, so changing the order changes both sides together.
    io.Word(c.ID);
    io.String(c.Name, c.XFile, c.Override_Texture_Filename, c.Transparent_Texture_Filename);
    io.Float(c.Base_Model_Radius);
    // The same list as the file loader, with the field names ignored.
    For_Each_Double(c, [&](const char*, auto& value) { io.Float(value); });
    io.D3D_Color(c.Star_Glow_Color, c.Firing_Flash_Color);
    io.String(c.Explosion_Effect);
    io.D3D_Color(c.Explosion_Center_Color);
    io.Float(c.Explosion_Radius);
    Counted_Points(io, c.Number_Of_Firing_Points, c.Firing_Points, [&](auto& p) {
        io.Float(p.X, p.Y, p.Z);
        io.Word(p.Arc_Start, p.Arc_End);
    });
    Counted_Points(io, c.Number_Of_Engine_Points, c.Engine_Points, [&](auto& p) {
        io.Float(p.X, p.Y, p.Z);
        io.Vector(p.Glow_Offset);
        io.D3D_Color(p.Glow_Color);
        io.Float(p.Glow_Radius);
    });
    Counted_Points(io, c.Number_Of_Lights, c.Light_Points, [&](auto& p) { io.Float(p.X, p.Y, p.Z); });
}

}  // namespace

void Save_XFile_Class_To_Stream(const TClass_XFile& xfile_class, TValue_Writer& writer) {
    TRecord_Writer io(writer);
    // Class is deduced as const here, so the writer side only reads members.
    Class_Fields(xfile_class, io);
}

void Load_XFile_Class_From_Stream(TClass_XFile& xfile_class, TValue_Reader& reader) {
    // Read into a class of its own: a damaged stream leaves the target whole.
    TClass_XFile read;
    TRecord_Reader io(reader);
    Class_Fields(read, io);
    // Reached only after every field was read; the finished class is then moved in.
    xfile_class = std::move(read);
}

}  // namespace vantorex
