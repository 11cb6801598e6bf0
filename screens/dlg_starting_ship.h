#pragma once
// "Dlg Select Starting Ship": the campaign's starting ships, the chosen
// one's description and a turning model of it, the ship's and the captain's
// names (each with a "Random" button drawing from the names files), "OK"
// (result 1, once a ship and both names are given; otherwise a "Warning"
// says what is missing) and "Cancel" (result 2, also Escape).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"
#include "screens/dlg_screen_dialog.h"
#include "ui/edit_text.h"
#include "ui/scrolling_list.h"

namespace vantorex {

class TWDirect3DxFile;

struct TStarting_Ship_Entry {
    std::string Name;  // the hull class, as listed
    std::string Description;
    std::string XFile;  // the model file of its mesh class
    double Preview_Distance = 40.0;
    // Its mesh class's look: scale (used when any is above 0) and turns in
    // steps of pi / 50 about the up, forward and right axes.
    D3DVECTOR Scale{0, 0, 0};
    D3DVECTOR Turn{0, 0, 0};
};

// The starting ships of the current campaign (its "Starting Player Ships"
// file); none when the campaign or the file cannot be read.
std::vector<TStarting_Ship_Entry> Load_Starting_Ship_Entries();

// A line drawn at random from a names file, trimmed; empty when the file
// has no lines (or cannot be read).
std::string Random_Name_From_File(const std::string& path);

// One step of the preview's turning: angle about the model's own vertical
// axis, then angle about its own forward axis.
D3DMATRIX Preview_Turn_Step(double angle);
// The model's place: its class's look first, then the turning so far
// (spin, the steps taken), then moved to offset.
D3DMATRIX Preview_World(const TStarting_Ship_Entry& entry, const D3DMATRIX& spin, const D3DVECTOR& offset);

class TDC_Dlg_Starting_Ship : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 594;

    TDC_Dlg_Starting_Ship(TWDirectX* direct_x, TComponent* owner_form);
    ~TDC_Dlg_Starting_Ship() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void Draw_Upkeep() override;
    void Draw_3D() override;
    void On_Reposition() override;
    void On_Timer() override;
    void Read_Choice(TNew_Game_Choice& choice) const override;

    int Get_Starting_Ship_Result() const { return Result; }
    void Get_Starting_Ship_Choice(std::string& ship, std::string& ship_name, std::string& captain_name) const;

    TDC_List& Ship_List() { return *list_; }
    TDC_EditText& Name_Edit(int k) { return k == 2 ? *captain_edit_ : *ship_edit_; }
    TDC_Text_Button& Random_Button(int k) { return k == 2 ? *random_captain_ : *random_ship_; }
    void Select(int index);
    const std::vector<TStarting_Ship_Entry>& Entries() const { return entries_; }

    // Shows a warning (the game's message box); the root's Launch_Message.
    std::function<void(const std::string& caption, const std::string& text)> Warn;
    // The preview's turn so far (radians): about the vertical axis and about
    // the forward axis, one degree each per 20 ms.
    double Preview_Yaw = 0;
    double Preview_Roll = 0;
    // Those steps, each taken about the axes as the one before left them.
    D3DMATRIX Preview_Spin = Preview_Turn_Step(0);
    int Rotation_Timer = 0;
    std::function<std::uint64_t()> Clock;

protected:
    void Button_Click(const std::string& name) override;

private:
    void Focus(int k);

    std::vector<TStarting_Ship_Entry> entries_;
    std::unique_ptr<TDC_Text_Button> ok_, cancel_, random_ship_, random_captain_;
    std::unique_ptr<TDC_EditText> ship_edit_, captain_edit_;
    std::unique_ptr<TDC_List> list_;
    std::unique_ptr<TWDirect3DxFile> mesh_;
    double distance_ = 40.0;
    int selected_ = 0;
    std::uint64_t last_tick_ = 0;
};

}  // namespace vantorex
