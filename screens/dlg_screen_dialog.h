#pragma once
// What the root controller needs of every dialog it opens: the result it
// closed with and, for the new-game chain, the choice it holds. A dialog
// closes by marking itself dead; the root reads it in Child_Killed before
// freeing it.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "screens/game_session_port.h"
#include "engine/surface_components.h"
#include "ui/button.h"
#include "ui/display_class.h"

namespace vantorex {

// A planet section, as the planet screen hands it on.
struct TSite_Choice {
    std::uint16_t Site_ID = 0;
    std::string Site_Name;
    std::string Site_Key;
    std::uint8_t Site_Type = 0;
};

class TDC_Screen_Dialog : public TDisplay_Class {
public:
    using TDisplay_Class::TDisplay_Class;

    virtual int Get_Result() const { return Result; }
    // Writes what the dialog chose into the new game's choice (the
    // campaign, the ship and the names); the difficulty is the result.
    virtual void Read_Choice(TNew_Game_Choice&) const {}
    // The planet screen: the section chosen ("Go To Area"); false for none.
    virtual bool Get_Selected_Site(TSite_Choice&) const { return false; }

    void Close_With(int result) {
        Result = result;
        Set_Kill_Object(true);
    }
    // With the dialog's named result (screens/screen_names.h).
    template <typename Named>
        requires std::is_enum_v<Named>
    void Close_With(Named result) {
        Close_With(static_cast<int>(result));
    }

    int Result = 0;
};

// A dialog of the game drawn over its own background picture (from the
// interface pictures, magenta see-through), at its top-left corner. It
// plays "Window Opened" when made and "Window Closed" when freed.
class TDC_Pictured_Dialog : public TDC_Screen_Dialog {
public:
    TDC_Pictured_Dialog(TWDirectX* direct_x, TComponent* owner_form, const std::string& picture_path);
    ~TDC_Pictured_Dialog() override;

protected:
    void Draw_Background();
    // A text button of the dialog, shown, clicking into Button_Click.
    std::unique_ptr<TDC_Text_Button> Make_Button(const std::string& name, std::uint8_t style,
                                                 const std::string& caption);
    virtual void Button_Click(const std::string&) {}

private:
    std::unique_ptr<TWDirectDrawSurface> background_;
};

// Makes the campaign folder the current one: the path settings and the
// folders meshes and images are looked for in.
void Set_Campaign_Search_Paths(TWDirectX* direct_x, const std::string& campaign_folder);

}  // namespace vantorex
