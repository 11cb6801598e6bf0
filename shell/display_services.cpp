/*
 * Connects the display layer to the main window's services. Lambdas create and free the texture
 * uploader and texture list, then the display object with its frame adapter, and they register a
 * screen query that reads the display object's size. The file-scope unique_ptrs below are the
 * state those lambdas share. The display object is given the texture list as a raw pointer, so it
 * is null unless the texture list's Create ran first. TDisplay_Object_Frame forwards the frame
 * display's calls to the display object, copying camera fields out and pan values in, and it
 * builds the empty-space backdrop on the first draw.
 */
#include "shell/display_services.h"

#include <memory>

#include "engine/texture_list.h"
#include "shell/display_object.h"
#include "shell/space_object_view.h"
#include "shell/screen_geometry.h"
#include "ui/interface_blits.h"
#include "ui/screen_query.h"

namespace vantorex {

namespace {

// The one file used for all six faces of the backdrop in Draw_Backdrop.
constexpr const char* kEmpty_Space = "SkyboxEmptySpace.bmp";

// The texture list is built from a reference to the uploader, so Free resets Textures before
// Uploader.
std::unique_ptr<Direct_X_Texture_Uploader> Uploader;
std::unique_ptr<TTexture_List> Textures;
// Holds a reference to *Display_Object, so Free resets it before the display object.
std::unique_ptr<TDisplay_Object_Frame> Frame;

// The controls ask the shell for the screen and the pointer.
class Shell_Screen_Query : public TScreen_Query {
public:
    // Answers 0 while no display object exists, that is before its Create or after its Free.
    int Get_Screen_Width() const override { return Display_Object ? Display_Object->Get_Screen_Width() : 0; }
    int Get_Screen_Height() const override { return Display_Object ? Display_Object->Get_Screen_Height() : 0; }
    void Get_Mouse_Pos(int& x, int& y) const override { vantorex::Get_Mouse_Pos(x, y); }
};
// A single static instance. Create hands its address to Set_Screen_Query, and Free takes it back
// before the display object goes.
Shell_Screen_Query Screen_Answer;

}  // namespace

// Null before the texture list's Create runs and after its Free.
TTexture_List* Game_Texture_List() { return Textures.get(); }

void Add_Display_Services(TMain_Window_Services& services) {
    services.Game_Objects.Texture_List.Create = [] {
        Uploader = std::make_unique<Direct_X_Texture_Uploader>(Main_Form()->DirectX());
        Textures = std::make_unique<TTexture_List>(*Uploader);
    };
    services.Game_Objects.Texture_List.Free = [] {
        Textures.reset();
        Uploader.reset();
    };
    services.Game_Objects.Display_Object.Create = [] {
        TFrm_Main& form = *Main_Form();
        // Receives the texture list's raw pointer, which is null if that list has not been
        // created.
        Display_Object = std::make_unique<TDisplay_Object>(form.DirectX(), &form, Textures.get());
        Frame = std::make_unique<TDisplay_Object_Frame>(*Display_Object);
        Set_Screen_Query(&Screen_Answer);
    };
    services.Game_Objects.Display_Object.Free = [] {
        // Unregistered first, so the controls stop asking before the frame and display object are
        // destroyed.
        Set_Screen_Query(nullptr);
        Frame.reset();
        Display_Object.reset();
    };
    // Null while no display object exists, so callers can tell that there is nothing to draw on.
    services.Display = []() -> TFrame_Display* { return Display_Object ? Frame.get() : nullptr; };
    services.Prepare_Frame_All = [] {
        // Either the display object or its space-object view may be absent; in both cases nothing
        // is prepared.
        if (Display_Object && Display_Object->Space_Objects()) Display_Object->Space_Objects()->Prepare_Frame_All();
    };
}

TDisplay_Object_Frame::TDisplay_Object_Frame(TDisplay_Object& display) : display_(display) {}

TDisplay_Object_Frame::~TDisplay_Object_Frame() = default;

// Returns a snapshot: editing the returned state does not reach the display object. Only the pan
// is written back, through Set_Camera_Pan.
TCamera_State TDisplay_Object_Frame::Camera() const {
    TCamera_State state;
    state.Zoom = display_.Get_Camera_Zoom();
    state.Height = display_.Camera_Height;
    state.Pan_X = display_.Camera_Pan_X;
    state.Pan_Y = display_.Camera_Pan_Y;
    state.Tilt = display_.Camera_Tilt;
    state.Mode = display_.Camera_Mode;
    state.Object = display_.Camera_Object;
    state.Follow = display_.Camera_Follow;
    state.Fixed_Position = display_.Camera_Fixed_Position;
    return state;
}

void TDisplay_Object_Frame::Set_Camera_Pan(double pan_x, double pan_y) {
    // The double values are narrowed to float when stored.
    display_.Camera_Pan_X = static_cast<float>(pan_x);
    display_.Camera_Pan_Y = static_cast<float>(pan_y);
}

void TDisplay_Object_Frame::Build_View_Matrix(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up,
                                              D3DVECTOR& direction, D3DVECTOR& camera_up) {
    // Direction and up are read after the build, so they describe the matrix that was just made.
    display_.Build_View_Matrix(eye, at, up);
    direction = display_.Camera_Direction;
    camera_up = display_.Camera_Up;
}

bool TDisplay_Object_Frame::Scene_Enabled() const { return display_.Scene_Enabled; }
bool TDisplay_Object_Frame::Galaxy_Map_Open() const { return display_.Galaxy_Map_Open; }
bool TDisplay_Object_Frame::Cursor_Visible() const { return display_.Cursor_Visible; }
void TDisplay_Object_Frame::Set_Cursor_Visible(bool visible) { display_.Cursor_Visible = visible; }
void TDisplay_Object_Frame::App_InitDeviceObjects() { display_.App_InitDeviceObjects(); }
void TDisplay_Object_Frame::SetRender_Ambient() { display_.SetRender_Ambient(); }
void TDisplay_Object_Frame::Get_Mouse_Pos(int& x, int& y) { vantorex::Get_Mouse_Pos(x, y); }
int TDisplay_Object_Frame::Screen_Width() const { return display_.Get_Screen_Width(); }
int TDisplay_Object_Frame::Screen_Height() const { return display_.Get_Screen_Height(); }

void TDisplay_Object_Frame::Draw_Mouse_Cursor(int x, int y) { display_.Draw_Mouse_Cursor(x, y); }

void TDisplay_Object_Frame::Draw_Backdrop() {
    // The flag is set before the three builds, so they run once for the life of this frame object.
    // A new frame made by Free and then Create builds them again.
    if (!backdrop_built_) {
        backdrop_built_ = true;
        display_.Build_Backdrop(kEmpty_Space, kEmpty_Space, kEmpty_Space, kEmpty_Space, kEmpty_Space, kEmpty_Space);
        display_.Build_Star_Field();
        display_.Build_Background_Stars();
    }
    display_.Draw_Scene();
}

}  // namespace vantorex
