#pragma once
// Small stand-ins for the star system and the campaign, and a display object
// on a headless DirectX component, for the tests of the 3D pass.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/direct_x.h"
#include "foundation/d3d_math.h"
#include "platform/headless_platform.h"
#include "shell/display_object.h"
#include "shell/space_object_view.h"
#include "support/temp_folder.h"

namespace vantorex::test {

// An object that notes what is done to it in a shared journal.
struct Test_Object : TSpace_Object_View {
    std::uint16_t Id = 0;
    int Kind = kKind_Ship;
    D3DVECTOR Where{};
    double Size = 1;
    double Camera_Distance = 0;
    bool Transparent = false;
    bool In_View = true;
    std::vector<double> Parts;  // distances of the sorted parts
    double Sight = 0;
    std::vector<std::string>* Journal = nullptr;
    std::function<void()> On_Draw;

    std::uint16_t ID() const override { return Id; }
    D3DVECTOR Position() const override { return Where; }
    double Radius() const override { return Size; }
    int Get_Kind() const override { return Kind; }
    double Distance_To_Camera() const override { return Camera_Distance; }
    void Draw() override {
        Note(std::to_string(Id));
        if (On_Draw) On_Draw();
    }
    bool Is_Transparent() const override { return Transparent; }
    bool Is_In_View() const override { return In_View; }
    bool Has_Sorted_Parts() const override { return !Parts.empty(); }
    int Sorted_Part_Count() const override { return static_cast<int>(Parts.size()); }
    double Sorted_Part_Distance(int part) const override { return Parts.at(static_cast<std::size_t>(part - 1)); }
    void Draw_Sorted_Part(int part) override { Note(std::to_string(Id) + "." + std::to_string(part)); }
    void Prepare_Frame() override { Note("prepare " + std::to_string(Id)); }
    double Sight_Range() const override { return Sight; }

    void Note(const std::string& text) const {
        if (Journal) Journal->push_back(text);
    }
};

// The list: positions 1..n; a null entry is an empty position.
struct Test_List : TSpace_Object_List_View {
    std::vector<Test_Object*> Objects;
    std::uint16_t Player = 0;
    int Count() const override { return static_cast<int>(Objects.size()); }
    TSpace_Object_View* Get_Object_At(int index) const override {
        if (index < 1 || index > Count()) return nullptr;
        return Objects[static_cast<std::size_t>(index - 1)];
    }
    std::uint16_t Player_Ship_ID() const override { return Player; }
};

struct Test_Campaign : TCampaign_View {
    std::int32_t Width = 1000, Height = 1000, Square = 10;
    std::uint16_t Ambient = 5;
    std::int32_t Map_Width() const override { return Width; }
    std::int32_t Map_Height() const override { return Height; }
    std::int32_t Map_Square_Size() const override { return Square; }
    std::uint16_t Ambient_Light_Level() const override { return Ambient; }
};

// A started headless DirectX component (1024 x 768, Direct3D on) and a
// display object on it.
struct Scene_Fixture : testing::Test {
    Temp_Folder folder;
    platform::Headless_Platform platform;
    TComponent form;
    std::unique_ptr<TWDirectX> dx;
    std::unique_ptr<TDisplay_Object> display;

    void SetUp() override {
        dx = std::make_unique<TWDirectX>(&form, platform);
        dx->LogFolder = folder.Path().string();
        dx->DisableDirect3D = false;
        dx->UseZBuffer = true;
        dx->OnAcceptVideoMode = Game_Accept_Video_Mode;
        dx->Loaded();
        dx->StartAll();
        ASSERT_TRUE(dx->D3DDevice());
        display = std::make_unique<TDisplay_Object>(*dx, &form, nullptr);
    }
    void TearDown() override {
        display.reset();
        if (dx) dx->StopAll();
    }
    platform::Render_Device& Device() { return *dx->D3DDevice(); }
    // The game's camera: field of view pi/3, near 1, far 1000, looking from
    // eye at at.
    void Camera(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up = {0, 1, 0}) {
        dx->SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        dx->SetViewTransform(eye, at, up);
        dx->SetWorldTransform(IdentityMatrix);
        display->Build_View_Matrix(eye, at, up);
    }
};

}  // namespace vantorex::test
