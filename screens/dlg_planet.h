#pragma once
// "Dlg Planet": the screen of a planet the player has landed at. It shows
// the planet's landscape and up to six sections of its site as radio
// buttons, asks for an entry fee where the campaign restricts a section
// (paid once for good), and hands the chosen section back to the root,
// which opens that section's screen. The section chosen last at a planet is
// checked again on the next visit there.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "database/site_classes.h"
#include "foundation/definition_set.h"
#include "screens/dlg_screen_dialog.h"
#include "screens/planet_sections.h"
#include "ui/dlg_message.h"

namespace vantorex {

struct TGame_State;
class TJob_Board;

// The planet and section chosen last: they outlive the screen.
TLast_Planet_Section& Last_Planet_Section();

class TDC_Dlg_Planet : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 594;

    // Shows the site classes the game read (none without a game). `jobs`
    // (may be null) makes the jobs on offer at each planet opened.
    TDC_Dlg_Planet(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state, TJob_Board* jobs);
    ~TDC_Dlg_Planet() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    void Child_Killed(const std::string& name) override;
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    // Fills the screen for the planet object; the site's music when asked.
    // Every opening counts as the player entering the site.
    void Open_Planet(std::uint16_t planet_id, bool play_music);
    bool Get_Selected_Site(TSite_Choice& site) const override;

    const TSite_Class* Site() const { return site_; }
    const std::string& Site_Music() const { return site_music_; }
    const TPlanet_Sections* Sections() const { return sections_.get(); }
    const std::string& Planet_Name() const { return planet_name_; }
    // The planet's object name, as the campaign's events know it.
    const std::string& Planet_Object_Name() const { return object_name_; }
    TDC_Button_Toggle& Toggle(int k) { return *toggles_.at(static_cast<std::size_t>(k - 1)); }
    TDC_Dlg_Message* Message_Box() const { return message_.get(); }

protected:
    void Button_Click(const std::string& name) override;

private:
    void Section_Click(int section);
    void Go_To_Area();
    void Ask(const std::string& name, const std::string& text, std::uint8_t buttons);
    void Sync_Toggles();

    TGame_State* state_;
    TJob_Board* jobs_;
    const TSite_Class* site_ = nullptr;
    std::string site_music_;
    std::unique_ptr<TPlanet_Sections> sections_;
    std::uint16_t planet_id_ = 0;
    std::string planet_name_;
    std::string object_name_;
    std::unique_ptr<TWDirectDrawSurface> landscape_;
    std::unique_ptr<TDC_Text_Button> close_;
    std::unique_ptr<TDC_Text_Button> go_to_;
    std::array<std::unique_ptr<TDC_Button_Toggle>, kMax_Planet_Sections> toggles_;
    std::unique_ptr<TDC_Dlg_Message> message_;
};

}  // namespace vantorex
