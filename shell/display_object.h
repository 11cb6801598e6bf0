#pragma once
// The game's display state: one object, made once the DirectX component has
// started and freed at shutdown. It holds the flags the frame loop reads,
// the camera, the interface pictures with the operations that draw pieces
// of them (while it exists it is the interface the controls draw with), the
// render-state cache through which every part of the game changes the
// device's render states, the backdrop behind each star system (skybox,
// star field, background stars), the camera basis with the sphere test and
// the scene pass, and the geometry between the screen and the scene
// (picking, screen rectangles, the play plane under a screen point).
//
// The operations live in display_object.cpp (state, cache, camera block),
// display_backdrop.cpp, display_camera.cpp and display_picking.cpp; the
// interface drawing is its base's, in ui/interface_blits.cpp.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/surface_components.h"
#include "foundation/camera_record.h"
#include "foundation/d3d_types.h"
#include "platform/d3d_device_types.h"
#include "ui/interface_blits.h"

namespace vantorex {

class TTexture_List;
class TValue_Reader;
class TValue_Writer;
class TSpace_Object_View;
class TSpace_Object_List_View;
class TCampaign_View;
class TShip_View;
class TSystem_Graphics_Hook;

// Camera modes: 1 overhead on the object ... 8 chase facing the target,
// 9 a fixed point.
inline constexpr std::uint16_t kDefault_Camera_Mode = 7;
// The zoom divides the camera's pan: it is never allowed to reach 0.
inline constexpr float kMinimum_Camera_Zoom = 0.01f;

// Group tags of the backdrop's textures in the texture list.
inline constexpr std::uint8_t kSkybox_Texture_Group = 6;
inline constexpr std::uint8_t kBackground_Stars_Texture_Group = 7;

inline constexpr int kSkybox_Quad_Count = 30;
inline constexpr int kStar_Field_Point_Count = 2000;
inline constexpr int kBackground_Star_Count = 100;
inline constexpr int kGrid_Vertex_Room = 2001;
// The plane of mouse positions and of the background grid.
inline constexpr double kMap_Plane_Level = 10.0;

struct TSkybox_Quad {
    // Texture-list slot; 0 for none.
    std::uint32_t Texture = 0;
    // Triangle-strip order.
    std::array<D3DLVERTEX, 4> Vertices{};
};

struct TBackground_Star_Sprite {
    float X = 0, Y = 0, Z = 0;  // the sprite's corner in the world
    double Size = 0;            // side of the square
    std::array<D3DLVERTEX, 4> Vertices{};  // sprite-local
};

// The render states the cache keeps, each with the value last sent.
struct TRender_State_Cache {
    bool ZWrite_Enable = false;
    bool Texture_Perspective = false;
    bool Alpha_Test_Enable = false;
    std::uint32_t Alpha_Ref = 0;
    std::uint32_t Alpha_Func = 1;
    bool Alpha_Blend_Enable = false;
    std::uint32_t Src_Blend = 1;
    std::uint32_t Dest_Blend = 1;
    bool Lighting = false;
    D3DCOLOR Ambient = 0;
};

class TDisplay_Object : public TInterface_Blits {
public:
    // owner: the main window, on which the interface surfaces are placed.
    // textures: the texture list the backdrop loads through (none: no
    // backdrop textures). Installs itself as the controls' interface.
    TDisplay_Object(TWDirectX& direct_x, TComponent* owner, TTexture_List* textures);
    ~TDisplay_Object() override;
    TDisplay_Object(const TDisplay_Object&) = delete;
    TDisplay_Object& operator=(const TDisplay_Object&) = delete;

    // ---- What the display reads of the rest of the game (none: no system,
    // no campaign). Neither is owned.
    void Set_Space_Objects(TSpace_Object_List_View* objects) { objects_ = objects; }
    TSpace_Object_List_View* Space_Objects() const { return objects_; }
    void Set_Campaign(const TCampaign_View* campaign) { campaign_ = campaign; }
    const TCampaign_View* Campaign() const { return campaign_; }
    void Set_Texture_List(TTexture_List* textures) { textures_ = textures; }
    TTexture_List* Texture_List() const { return textures_; }
    // The running campaign's map size, or the default 1000 x 1000 in
    // squares of 10 without one.
    std::int32_t Map_Width() const;
    std::int32_t Map_Height() const;
    std::int32_t Map_Square_Size() const;
    std::int32_t Squares_Across() const;
    std::int32_t Squares_Down() const;

    // ---- A star system's graphics, loaded by the drawing layer through the
    // hook (none: nothing is loaded). The hook is not owned.
    void Set_System_Graphics(TSystem_Graphics_Hook* hook) { system_graphics_ = hook; }
    TSystem_Graphics_Hook* System_Graphics() const { return system_graphics_; }
    void Remove_All_Loaded_Graphics();
    void Load_Campaign_Map_Graphics();
    void Load_XFile_Texture_Graphics();
    void Load_Bitmap_Effect_Graphics();
    void Load_XFile_Textures(std::uint16_t object_id);

    // ---- Flags and camera fields
    bool Scene_Enabled = true;
    bool Galaxy_Map_Open = false;
    TWDirectX* DirectX;

    // The interface pictures (magenta transparent) and the 256 x 256 work
    // surface the radar and compass are put together in; the interface
    // operations (Draw_Button_Image ...) draw from them.
    std::unique_ptr<TWDirectDrawSurface> f_src_ui_overlay;
    std::array<std::unique_ptr<TWDirectDrawSurface>, 2> Readout_Portrait_Surface;
    std::array<std::string, 2> Readout_Portrait_File;
    std::unique_ptr<TWDirectDrawSurface> f_srf_display_static, f_srf_report_win, f_srf_buttons_metal,
        f_srf_buttons_metal_long, f_srf_buttons_metal_arrows, f_srf_buttons_metal_icons, f_srf_misc_backgrounds,
        f_srf_components, f_srf_comp_inv_boxes, f_srf_fighter_control;
    std::unique_ptr<TWDirectDrawSurface> Work_Surface;
    // The compass tape is put together on a small surface of its own, so
    // that the radar's work surface goes to the device once a frame.
    std::unique_ptr<TWDirectDrawSurface> Compass_Surface;

    std::uint16_t Camera_Object = 0;
    std::uint16_t Camera_Mode = kDefault_Camera_Mode;
    bool Camera_Follow = true;
    bool Cursor_Visible = true;

    // The camera basis Build_View_Matrix keeps.
    D3DVECTOR Camera_Eye{}, Camera_At{}, Camera_World_Up{0, 1, 0};
    D3DVECTOR Camera_Side{}, Camera_Up{}, Camera_Direction{};
    D3DMATRIX Billboard_Matrix;

    float Camera_Height = -15.0f;
    float Camera_Pan_X = 0.0f;
    float Camera_Pan_Y = 100.0f;
    float Camera_Tilt = -25.0f;
    float Get_Camera_Zoom() const { return camera_zoom_; }
    // Held at kMinimum_Camera_Zoom or more; a value that is not a number
    // keeps the zoom as it was.
    void Set_Camera_Zoom(float zoom);

    bool System_Map_Open = false;
    D3DVECTOR Camera_Fixed_Position{};

    void Set_Scene_Enabled(bool value) { Scene_Enabled = value; }
    void Set_Camera_Object(std::uint16_t id) { Camera_Object = id; }
    void Set_Camera_Follow(bool value) { Camera_Follow = value; }
    void Set_Camera_Mode(std::uint16_t mode) { Camera_Mode = mode; }

    // ---- The camera block of a saved game (its one layout is
    // TCamera_Record's, which the game's save writes too)
    bool Save_Camera_State(TValue_Writer& stream) const;
    // Always ends with the camera following its object. A damaged block
    // leaves the camera as it was.
    bool Load_Camera_State(TValue_Reader& stream);
    // The camera as the block holds it.
    TCamera_Record Camera_State() const;

    // ---- Render-state cache
    const TRender_State_Cache& Render_State_Cache() const { return cache_; }
    // Where the cache's states go: the DirectX component's device unless
    // replaced (a test counts the calls).
    std::function<void(D3DRENDERSTATETYPE state, std::uint32_t value)> Render_State_Sink;

    void Set_ZWrite_Enable(bool value);
    void Set_Texture_Perspective(bool value);
    // True becomes False on a device without alpha testing.
    void Set_Alpha_Test_Enable(bool value);
    void Set_Alpha_Ref(std::uint32_t value);
    void Set_Alpha_Func(std::uint32_t value);
    void Set_Alpha_Blend_Enable(bool value);
    void Set_Src_Blend(std::uint32_t value);
    void Set_Dest_Blend(std::uint32_t value);
    void Set_Lighting(bool value);
    void Set_Ambient(D3DCOLOR value);
    void Force_ZWrite_Enable(bool value);
    void Force_Texture_Perspective(bool value);
    void Force_Alpha_Test_Enable(bool value);
    void Force_Alpha_Blend_Enable(bool value);
    void Force_Lighting(bool value);
    void Force_Ambient(D3DCOLOR value);
    // The campaign's ambient light (5 % grey without one), brightened by the
    // machine options.
    D3DCOLOR Render_Ambient_Color() const;
    void SetRender_Ambient();
    void Force_Render_Ambient();
    void Reset_Render_States();
    void Restore_Default_Render_States();
    // The device's first states, sent directly, then Reset_Render_States.
    void App_InitDeviceObjects();

    // ---- Backdrop (display_backdrop.cpp)
    std::array<TSkybox_Quad, kSkybox_Quad_Count> Skybox_Quads{};
    std::vector<TBackground_Star_Sprite> Background_Star_Sprites;
    std::uint32_t Background_Stars_Texture = 0;
    std::vector<D3DLVERTEX> Star_Field_Points;
    static constexpr std::array<std::uint16_t, 12> Sprite_Indices = {0, 1, 3, 1, 2, 3, 3, 1, 0, 3, 2, 1};
    D3DVECTOR Origin{};

    // Half the side of the skybox: its corners lie at the back clipping
    // plane's distance from the camera.
    static float Skybox_Half_Side(double back_clipping_plane);
    void Build_Backdrop(const std::string& Left, const std::string& Right, const std::string& Front,
                        const std::string& Back, const std::string& Top, const std::string& Bottom);
    void Build_Simple_Skybox(const std::string& Left, const std::string& Right, const std::string& Front,
                             const std::string& Back, const std::string& Top, const std::string& Bottom);
    void Build_Detailed_Skybox(const std::string& Left, const std::string& Right, const std::string& Front,
                               const std::string& Back, const std::string& Top, const std::string& Bottom);
    void Build_Star_Field();
    void Build_Background_Stars();
    // The skybox's texture slots let go (the star system's graphics went).
    void Clear_Skybox_Textures();
    void Draw_Skybox();
    void Draw_Star_Field();
    void Draw_Background_Stars();

    // ---- Camera basis, sphere test, scene pass (display_camera.cpp)
    void Build_View_Matrix(const D3DVECTOR& Eye, const D3DVECTOR& At, const D3DVECTOR& Up);
    // Some part of the sphere (centre in the current world transform's
    // space) lies inside the view.
    bool Is_Sphere_Visible(const D3DVECTOR& Centre, float Radius) const;
    void Draw_Scene();
    // Fills Grid_Lines with the background grid and the marker under the
    // mouse; the number of vertices.
    int Build_Grid();
    std::vector<D3DLVERTEX> Grid_Lines;

    // ---- Picking, screen rectangles, the play plane (display_picking.cpp)
    int Get_Screen_Width() const;
    int Get_Screen_Height() const;
    bool Get_Object_Screen_Rect(std::uint16_t ID, TRect& Rect) const;
    // The pickable object under the mouse nearest to the camera; never
    // Exclude_ID; 0 for none.
    std::uint16_t Pick_Object_Under_Mouse(std::uint16_t Exclude_ID) const;
    // The world points of the near and far planes under screen pixel (X, Y).
    void Build_Pick_Ray(int X, int Y, D3DVECTOR& Near, D3DVECTOR& Far) const;
    static bool Project_Point(const D3DMATRIX& World, const D3DMATRIX& View, double Px, double Py, double Pz,
                              const D3DMATRIX& Projection, const D3DMATRIX& Viewport, double& Sx, double& Sy);
    // The point of the plane z = Level under screen point (X, Y). Bounded:
    // only points within 0..1000 on both axes count, whatever the map's size.
    bool Screen_To_Plane(int X, int Y, double Level, double& Px, double& Py, bool Bounded) const;
    bool Screen_To_Map_Plane(int X, int Y, double& Px, double& Py) const;
    bool Mouse_To_Map_Plane(double& Px, double& Py) const;
    bool Mouse_To_Plane(double& Px, double& Py, double Level) const;
    static double Get_Heading_Angle(double X1, double Y1, double X2, double Y2);
    static double Get_Distance_2D(double X1, double Y1, double X2, double Y2);

    // ---- The HUD, drawn over the finished scene (display_hud.cpp,
    // display_radar.cpp, display_hud_status.cpp, display_readouts.cpp).
    // Dialog_Open freezes its moving parts (static noise, highlights).
    void Draw_HUD(bool Dialog_Open);
    // The ship the camera follows; none when it is not in the list or not a
    // ship.
    TSpace_Object_View* HUD_Own_Ship() const;
    // The red frame round the player's target and the lines about it. The
    // lines keep out of HUD_Lines_Area, the place the flight's message lines
    // take in this frame (empty: none up).
    void Draw_Target_Marker();
    TRect HUD_Lines_Area;
    // Name, distance, line A, line B, description.
    static std::array<std::string, 5> Draw_Target_Text(const TSpace_Object_View& Player_Ship,
                                                       const TSpace_Object_View& Target);
    void Draw_Fighter_Orders(bool Dialog_Open);
    void Draw_Comps_For_Use();
    // The fighter orders panel was drawn in this frame.
    bool Fighter_Panel_Shown = false;

    void Draw_Radar(int X, int Y, int Width, int Height, bool Dialog_Open);
    void Draw_Zoomed_Radar(int X, int Y, int Width, int Height, int Zoom, double Range, const D3DVECTOR& Centre);
    void Draw_System_Radar(int X, int Y, int Width, int Height, double Range, const D3DVECTOR& Centre);

    // Compass, weapon banks, bars, stardate and time rate, then the read-outs.
    void Draw_HUD_Status(bool Dialog_Open);
    void Draw_Ship_Readouts(const TSpace_Object_View* Ship, bool Dialog_Open);
    void Draw_Ship_Readout(const TSpace_Object_View* Ship, bool Dialog_Open, int Layout);
    void Draw_Damage_Markers(const TShip_View& Ship, int X, int Y);
    // Empty_Colour_Given: unlit segments are drawn in Empty_Colour.
    void Draw_Segment_Bar(int X, int Y, double Value, double Maximum, int Segments, int Segment_Width,
                          int Segment_Height, int Gap, bool Horizontal, bool Reverse, std::uint32_t Fill_Colour,
                          bool Empty_Colour_Given, std::uint32_t Empty_Colour);
    // Read-out pictures: own ship first, then its target.
    static constexpr int kOwn_Readout = 0;
    static constexpr int kTarget_Readout = 1;

    // ---- Debug log
    void Log_Surface_Report(const TWDirectDrawSurface& surface) const;

private:
    void Create_UI_Surfaces(TComponent* owner);
    void Free_UI_Surfaces();
    void Send(D3DRENDERSTATETYPE state, std::uint32_t value);
    bool Alpha_Test_Available() const;
    // The device's transforms, or identity without a device.
    D3DMATRIX Device_Transform(D3DTRANSFORMSTATETYPE kind) const;
    std::uint32_t Load_Stellar_Texture(const std::string& name, std::uint8_t group, std::uint8_t transparency);
    // The surface of a texture-list slot; none for 0, a free slot or a
    // failed load.
    const platform::Pixel_Surface* Slot_Surface(std::uint32_t slot) const;
    // The read-out's picture, loaded when its file name changes; true when
    // it can be drawn.
    bool Readout_Portrait(int which, const std::string& file_name);
    void Fill(int left, int top, int right, int bottom, std::uint32_t colour);

    TComponent* owner_ = nullptr;

    TSpace_Object_List_View* objects_ = nullptr;
    const TCampaign_View* campaign_ = nullptr;
    TSystem_Graphics_Hook* system_graphics_ = nullptr;
    TTexture_List* textures_ = nullptr;
    float camera_zoom_ = 1.0f;
    TRender_State_Cache cache_;
    int skybox_quads_built_ = 0;
};

// The game's display object; made by the game's start-up.
extern std::unique_ptr<TDisplay_Object> Display_Object;

}  // namespace vantorex
