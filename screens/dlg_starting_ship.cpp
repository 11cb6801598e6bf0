/*
 * Runs the screen where a new game's starting ship, ship name and captain name are chosen. The
 * constructor loads the campaign's starting ships into entries_ and lists their names, so list
 * index k always stands for entries_[k - 1]. Select loads that entry's model into mesh_ and resets
 * the turning. On_Timer advances the turn by the clock in 20 ms steps, and Draw_3D draws the model
 * with Preview_World at the screen point of the picture's window. "OK" closes only when a ship and
 * both names are set, and the caller then reads them with Get_Starting_Ship_Choice or Read_Choice.
 */
#include "screens/dlg_starting_ship.h"

#include <chrono>
#include <cmath>
#include <fstream>

#include "database/class_campaign.h"
#include "database/ship_classes.h"
#include "database/xfile_class.h"
#include "engine/direct_x.h"
#include "engine/xfile_component.h"
#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "shell/display_mesh_renderer.h"
#include "shell/display_object.h"
#include "shell/scene_model.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {

// Turns are worked out in radians; the class turns count steps of kPi / 50 and the timer steps one
// degree, kPi / 180.
constexpr double kPi = 3.14159265358979323846;
// Where the model shows: beside the list, at this point of the dialog.
constexpr int kPreview_X = 494, kPreview_Y = 170;
// Plane coordinates used for the model when the preview's screen point cannot be mapped onto the
// plane.
constexpr double kFallback_Offset = 8.0;

// Every byte at or below a space is cut from both ends, which covers tabs and stray control bytes;
// a blank line gives "". The unsigned cast keeps bytes above 127 as text.
std::string Trimmed(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

// r = a × b. With row vectors, p × (a × b) applies a first and then b.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

D3DMATRIX Identity() {
    D3DMATRIX m;
    // Only the diagonal is written here.
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
    return m;
}

// Row vectors (p x M), about one axis: 0 x (right), 1 y (up), 2 z (forward).
D3DMATRIX Rotation(int axis, double angle) {
    D3DMATRIX r = Identity();
    // The other two axes in cyclic order. For axis 1 (y), a = 2 and b = 0, so the angle turns the
    // z and x components into each other.
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    const float c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
    r.m[a][a] = c;
    r.m[a][b] = s;
    r.m[b][a] = -s;
    r.m[b][b] = c;
    return r;
}

}  // namespace

D3DMATRIX Preview_Turn_Step(double angle) {
    // Turned about its own vertical axis, then rolled about its own forward
    // axis: each turn goes before what the frame already holds.
    return Multiply(Rotation(2, angle), Rotation(1, angle));
}

D3DMATRIX Preview_World(const TStarting_Ship_Entry& entry, const D3DMATRIX& spin, const D3DVECTOR& offset) {
    D3DMATRIX world = Identity();
    // The class scale is used only when at least one part is above 0; an all-zero scale keeps the
    // identity and so never flattens the model.
    if (entry.Scale.x > 0 || entry.Scale.y > 0 || entry.Scale.z > 0) {
        world.m[0][0] = entry.Scale.x;
        world.m[1][1] = entry.Scale.y;
        world.m[2][2] = entry.Scale.z;
    }
    // The class's look, as the ship wears it in space: its first turn value
    // about its own up axis (right for a positive value), the second about
    // its forward axis (a roll to the right), the third about its right axis
    // (the nose up), each about the frame's own axes as they stand by then.
    world = Multiply(Rotation(1, entry.Turn.x * kPi / 50), world);
    world = Multiply(Rotation(2, -entry.Turn.y * kPi / 50), world);
    world = Multiply(Rotation(0, -entry.Turn.z * kPi / 50), world);
    // The timer's spin goes first of all, so it turns the model in its own frame before the class
    // look is applied.
    world = Multiply(spin, world);
    // With row vectors the fourth row is a translation, added after every turn and scale.
    world.m[3][0] = offset.x;
    world.m[3][1] = offset.y;
    world.m[3][2] = offset.z;
    return world;
}

// Each step that fails returns the entries gathered so far, which is none. The campaign file must
// load and name a starting ships file, and that file must load.
std::vector<TStarting_Ship_Entry> Load_Starting_Ship_Entries() {
    std::vector<TStarting_Ship_Entry> entries;
    if (!Path_Settings) return entries;
    TClass_Campaign campaign;
    if (!Load_Campaign_Data_File(campaign, Path_Settings->Campaign_Data_File_Path())) return entries;
    if (campaign.Starting_Player_Ships_Filename.empty()) return entries;
    if (!Load_Starting_Player_Ships(Path_Settings->Campaign_File_Path(campaign.Starting_Player_Ships_Filename)))
        return entries;
    // A ship names its mesh class; the class names the model file.
    TClass_XFile_List meshes;
    // The mesh list is optional; without it each entry keeps the ship's own XFile name and the
    // default scale and turns.
    if (!campaign.Master_Space_Objects_XFile_Filename.empty())
        Load_XFile_Class_List(meshes, Path_Settings->Campaign_File_Path(campaign.Master_Space_Objects_XFile_Filename));
    // Starting_Player_Ships is read with 1-based indices, and null slots are skipped.
    for (int i = 1; i <= Starting_Player_Ships.Count(); ++i) {
        const TClass_Starting_Player_Ship* ship = Starting_Player_Ships.Get(i);
        if (!ship) continue;
        TStarting_Ship_Entry entry;
        entry.Name = ship->Ship_Class_Name;
        entry.Description = ship->Short_Description;
        entry.XFile = ship->Space_Object_XFile_Name;
        if (const TClass_XFile* mesh = Find_XFile_Class_By_Name(meshes, ship->Space_Object_XFile_Name)) {
            entry.XFile = mesh->XFile;
            entry.Scale = {static_cast<float>(mesh->Starting_Scale_X), static_cast<float>(mesh->Starting_Scale_Y),
                           static_cast<float>(mesh->Starting_Scale_Z)};
            entry.Turn = {static_cast<float>(mesh->Starting_Rotate_X), static_cast<float>(mesh->Starting_Rotate_Y),
                          static_cast<float>(mesh->Starting_Rotate_Z)};
        }
        // A viewing distance of 0 keeps the default of 40.
        if (ship->Viewing_Distance_Rotating_Portrait != 0) entry.Preview_Distance = ship->Viewing_Distance_Rotating_Portrait;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Opened in binary so that lines end in "\r\n" on every platform; the '\r' is then removed by
// hand. A file that cannot be opened reads as no lines.
std::string Random_Name_From_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.empty()) return "";
    // The random draw is taken as 1-based and shifted to a vector index. A line that is blank
    // after trimming gives "", so the caller keeps the old name.
    return Trimmed(lines[static_cast<std::size_t>(Random_Range(1, static_cast<int>(lines.size())) - 1)]);
}

TDC_Dlg_Starting_Ship::TDC_Dlg_Starting_Ship(TWDirectX* direct_x, TComponent* owner_form)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Starting_Ship_Bitmap_Path() : std::string()) {
    // Ticks come from the platform when DirectX is present. Otherwise steady_clock milliseconds
    // are used, which never run backwards.
    Clock = [direct_x]() -> std::uint64_t {
        if (direct_x) return direct_x->Platform().Ticks();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    };
    ok_ = Make_Button("Button 1", 1, "OK");
    cancel_ = Make_Button("Button 2", 1, "Cancel");
    random_ship_ = Make_Button("Rand Button 1", 1, "Random");
    random_captain_ = Make_Button("Rand Button 2", 1, "Random");
    int k = 1;
    // Builds "Name Edit 1" (the ship) and "Name Edit 2" (the captain). Clicking either gives it
    // the keys.
    for (auto* edit : {&ship_edit_, &captain_edit_}) {
        *edit = std::make_unique<TDC_EditText>(direct_x, owner_form);
        (*edit)->Name = "Name Edit " + std::to_string(k);
        (*edit)->Set_Visible(true);
        const int which = k;
        (*edit)->OnClick = [this, which](const std::string&) { Focus(which); };
        Add_Child_Control(edit->get());
        ++k;
    }
    // The ship name field takes typing first.
    Focus(1);
    list_ = std::make_unique<TDC_List>(direct_x, owner_form);
    list_->Name = "Ship List";
    list_->Text_Offset_Y = kLarge_Row_Text_Offset_Y;
    list_->Set_Visible(true);
    list_->OnSelect = [this](const std::string&, int index) { Select(index); };
    Add_Child_Control(list_.get());
    // Items are added in entry order, which keeps list index and entry index in step.
    entries_ = Load_Starting_Ship_Entries();
    for (const TStarting_Ship_Entry& entry : entries_) list_->Add_Item(entry.Name);
    // The model is only created here; it is loaded and started by Select.
    mesh_ = std::make_unique<TWDirect3DxFile>(owner_form);
}

TDC_Dlg_Starting_Ship::~TDC_Dlg_Starting_Ship() {
    // The model is stopped before it is destroyed, and the controls are then released before the
    // base destructor.
    if (mesh_) mesh_->Stopped();
    mesh_.reset();
    ok_.reset();
    cancel_.reset();
    random_ship_.reset();
    random_captain_.reset();
    ship_edit_.reset();
    captain_edit_.reset();
    list_.reset();
}

// Exactly one edit accepts keys: k = 1 gives them to the ship name and any other value to the
// captain's.
void TDC_Dlg_Starting_Ship::Focus(int k) {
    ship_edit_->Accept_Keys = k == 1;
    captain_edit_->Accept_Keys = k == 2;
}

void TDC_Dlg_Starting_Ship::Select(int index) {
    // Indices outside 1 to the entry count are ignored and leave the current selection as it is.
    if (index < 1 || index > static_cast<int>(entries_.size())) return;
    const TStarting_Ship_Entry& entry = entries_[index - 1];
    selected_ = index;
    distance_ = entry.Preview_Distance > 0 ? entry.Preview_Distance : 40.0;
    // Every new ship starts its turning from rest.
    Preview_Yaw = Preview_Roll = 0;
    Preview_Spin = Identity();
    // The model is switched only when a Direct3D device exists. Stopping first frees the previous
    // file before SetXFile.
    if (mesh_ && DirectX && DirectX->D3DDevice()) {
        mesh_->Stopped();
        mesh_->SetXFile(entry.XFile);
        mesh_->Start(*DirectX);
    }
}

void TDC_Dlg_Starting_Ship::On_Timer() {
    const std::uint64_t now = Clock();
    // The first call only records the time. Later calls add the milliseconds since then, at most
    // 100000 at a time. A clock that has not moved forward adds nothing.
    if (last_tick_ != 0 && now > last_tick_) Rotation_Timer += static_cast<int>(std::min<std::uint64_t>(now - last_tick_, 100000));
    last_tick_ = now;
    // One degree per 20 ms: 65 ms gives three steps and leaves 5 for next time.
    while (Rotation_Timer >= 20) {
        Rotation_Timer -= 20;
        // fmod keeps each angle in [0, 2 pi).
        Preview_Yaw = std::fmod(Preview_Yaw + kPi / 180, 2 * kPi);
        Preview_Roll = std::fmod(Preview_Roll + kPi / 180, 2 * kPi);
        // The new step goes in front of Preview_Spin, so each step turns about the axes as the
        // earlier steps left them.
        Preview_Spin = Multiply(Preview_Turn_Step(kPi / 180), Preview_Spin);
    }
}

void TDC_Dlg_Starting_Ship::Draw_3D() {
    // Nothing is drawn until a ship has been selected and its model is running.
    if (!mesh_ || !mesh_->Active() || !Display_Object || !DirectX || selected_ == 0) return;
    // The camera looks from -distance_ along z towards the origin with y up, so a larger
    // Preview_Distance shows the ship smaller.
    const D3DVECTOR eye{0, 0, static_cast<float>(-distance_)}, at{0, 0, 0}, up{0, 1, 0};
    DirectX->SetViewTransform(eye, at, up);
    Display_Object->Restore_Default_Render_States();
    Display_Object->SetRender_Ambient();
    // The model stands where the see-through window of the picture is: the
    // point of the plane through the origin under that screen point.
    double px = kFallback_Offset, py = kFallback_Offset;
    // A failed mapping can leave px and py changed, so they are set back to the fallback.
    if (!Display_Object->Screen_To_Plane(Left + kPreview_X, Top + kPreview_Y, 0.0, px, py, false)) {
        px = kFallback_Offset;
        py = kFallback_Offset;
    }
    TScene_Model model(*mesh_);
    model.World = Preview_World(entries_[selected_ - 1], Preview_Spin, {static_cast<float>(px), static_cast<float>(py), 0});
    TDisplay_Mesh_Renderer renderer(*Display_Object);
    model.Draw(*Display_Object, renderer);
}

void TDC_Dlg_Starting_Ship::Button_Click(const std::string& name) {
    if (name == "Button 1") {
        std::string warning;
        // Checked in this order, only the first missing item is reported. With no Warn set, the
        // click does nothing.
        if (list_->Get_Item_Index() == 0)
            warning = "You must select an available ship to use.";
        else if (ship_edit_->Text.empty())
            warning = "You must enter a name for your ship.";
        else if (captain_edit_->Text.empty())
            warning = "You must enter a name for your captain.";
        if (!warning.empty()) {
            if (Warn) Warn("Warning", warning);
            return;
        }
        Close_With(TChoice_Result::OK);
    } else if (name == "Button 2") {
        Close_With(TChoice_Result::Cancel);
    } else if (name == "Rand Button 1" || name == "Rand Button 2") {
        // The drawn name goes into the matching edit only when it is not empty.
        if (!Path_Settings) return;
        const bool ship = name == "Rand Button 1";
        const std::string drawn =
            Random_Name_From_File(ship ? Path_Settings->Ship_Names_File_Path() : Path_Settings->Captain_Names_File_Path());
        if (!drawn.empty()) (ship ? ship_edit_ : captain_edit_)->Text = drawn;
    }
}

bool TDC_Dlg_Starting_Ship::On_Key_Down(std::uint16_t& key, TShiftState) {
    if (key == VK_RETURN) {
        // Return moves the keys to the other name field.
        Focus(ship_edit_->Accept_Keys ? 2 : 1);
        Key_Consumed = true;
        return true;
    }
    if (key == VK_ESCAPE) {
        // Escape works the same as clicking "Cancel".
        Button_Click("Button 2");
        Key_Consumed = true;
        return true;
    }
    return false;
}

void TDC_Dlg_Starting_Ship::On_Reposition() {
    ok_->Setup_Button("Button 1", Left + 375, Top + 494);
    // The name rows and their "Random" buttons are 45 pixels apart; "Cancel" sits 141 pixels right
    // of "OK".
    cancel_->Setup_Button("Button 2", Left + 375 + 141, Top + 494);
    random_ship_->Setup_Button("Rand Button 1", Left + 505, Top + 376);
    random_captain_->Setup_Button("Rand Button 2", Left + 505, Top + 376 + 45);
    ship_edit_->Setup_Edit_Text("Name Edit 1", Left + 298, Top + 383, 177, 22);
    captain_edit_->Setup_Edit_Text("Name Edit 2", Left + 298, Top + 383 + 45, 177, 22);
    list_->Setup_List("Ship List", Left + 50, Top + 72, 240, 154);
}

void TDC_Dlg_Starting_Ship::Draw_Upkeep() {
    // The "Random" buttons only while a ship is chosen.
    const bool chosen = list_->Get_Item_Index() != 0;
    for (TDC_Text_Button* button : {random_ship_.get(), random_captain_.get()}) {
        button->Set_Visible(chosen);
        button->Enabled = chosen;
    }
}

void TDC_Dlg_Starting_Ship::Draw() {
    // Runs before drawing so the buttons' visibility matches the selection this frame.
    Draw_Upkeep();
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 2);
    Draw_Text(canvas, Left + 50, Top + 46, "Available Ships");
    Draw_Text(canvas, Left + 52, Top + 238, "Ship Details");
    Draw_Text(canvas, Left + 160, Top + 385, "Ship Name");
    Draw_Text(canvas, Left + 160, Top + 430, "Captain Name");
    const int index = list_->Get_Item_Index();
    // The index is range-checked against entries_, so a list without a selection draws no
    // description.
    if (index >= 1 && index <= static_cast<int>(entries_.size()) && !entries_[index - 1].Description.empty()) {
        Set_Font(canvas, 4);
        // The description wraps inside a 600 by 96 box under the "Ship Details" heading.
        Draw_Wrapped_Text(canvas, Left + 52, Top + 266, 600, 96, entries_[index - 1].Description, 0, false);
    }
    back->ReleaseCanvasDC();
}

void TDC_Dlg_Starting_Ship::Get_Starting_Ship_Choice(std::string& ship, std::string& ship_name,
                                                     std::string& captain_name) const {
    // The list was filled from entry names, so this is the chosen entry's Name.
    ship = list_->Get_Selected_Text();
    ship_name = ship_edit_->Text;
    captain_name = captain_edit_->Text;
}

// Fills the new game choice from the same three fields.
void TDC_Dlg_Starting_Ship::Read_Choice(TNew_Game_Choice& choice) const {
    Get_Starting_Ship_Choice(choice.Ship_Class, choice.Ship_Name, choice.Captain_Name);
}

}  // namespace vantorex
