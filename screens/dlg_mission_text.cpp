/*
 * Shows campaign display texts one page at a time. The constructor loads the campaign's texts, and
 * Show_Mission_Text or Show_Site_Text pick which named texts pages_ steps through. Show_Page turns
 * the current page into paragraphs with the placeholders filled, loads the page's picture and
 * scrolls back to the top. Draw and Draw_Upkeep lay the paragraphs out in the text column and keep
 * in at_end_ whether more lines follow, and Enable_Scroll_Arrows turns scroll_ and at_end_ into
 * the scroll arrows' states. Show_Page, On_Reposition and Enable_Scroll_Arrows reach the four
 * arrows by their position in arrows_.
 */
#include "screens/dlg_mission_text.h"

#include <filesystem>

#include "campaign/saved_game.h"
#include "database/display_texts.h"
#include "engine/direct_x.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "space/ship.h"
#include "ui/display_fonts.h"
#include "ui/interface_surfaces.h"

namespace vantorex {

TDC_Dlg_Mission_Text::TDC_Dlg_Mission_Text(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Missions_Bitmap_Path() : std::string()),
      state_(state),
      pages_(Display_Texts) {
    // The order of these four pushes fixes the indices the rest of the class uses: 0 previous
    // page, 1 next page, 2 scroll up, 3 scroll down.
    close_ = Make_Button("Button 1", 1, "Close");
    arrows_.push_back(Make_Arrow("Arrow 1", 5));
    arrows_.push_back(Make_Arrow("Arrow 2", 6));
    arrows_.push_back(Make_Arrow("Up Arrow", 0));
    arrows_.push_back(Make_Arrow("Down Arrow", 1));
    // Texts are loaded only with a game, path settings and a non-empty file name.
    if (state_ && Path_Settings && !state_->Campaign.Display_Text_Filename.empty())
        Load_Display_Texts(Path_Settings->Campaign_File_Path(state_->Campaign.Display_Text_Filename));
    // This needs all four arrows already made, since Show_Page sets arrows_[0] to arrows_[3].
    Show_Page();
}

TDC_Dlg_Mission_Text::~TDC_Dlg_Mission_Text() {
    arrows_.clear();
    close_.reset();
    if (picture_) picture_->Stopped();
    // This runs even when the constructor loaded no texts.
    Clear_Display_Texts();
}

std::unique_ptr<TDC_Button> TDC_Dlg_Mission_Text::Make_Arrow(const std::string& name, int frame) {
    auto arrow = std::make_unique<TDC_Button>(DirectX, Owner_Form);
    arrow->Name = name;
    arrow->Set_Style(3);
    arrow->Set_Frame(frame);
    // A click comes back by the control's name, so each name here must match a string compared in
    // Button_Click.
    arrow->OnClick = [this](const std::string& clicked) { Button_Click(clicked); };
    arrow->Set_Visible(true);
    Add_Child_Control(arrow.get());
    return arrow;
}

void TDC_Dlg_Mission_Text::Show_Mission_Text(const std::string& title, const std::string& text_name) {
    Show_Text_Pages(title, {text_name});
}

void TDC_Dlg_Mission_Text::Show_Site_Text(std::uint16_t planet_id, const std::string& section_name,
                                          const std::string& section_key) {
    std::vector<std::string> names;
    if (state_) {
        TCampaign& campaign = state_->Campaign;
        const std::string system = campaign.Current_Location.Map_Name;
        std::string shown_name, object_name;
        // When no object has this id, both names stay empty, and the event and the text lookup run
        // with empty names.
        if (const TSpace_Object* object = state_->Objects->Find_By_ID(planet_id)) {
            shown_name = object->Displayed_Name();
            object_name = object->Object_Name();
        }
        // The event fires before the texts are taken, so texts it leaves are shown in this same
        // opening.
        campaign.Events.Event_Player_Enters_Site_Center(section_key, system, shown_name);
        // Events leave texts under the planet's object name, as "Player
        // Enters Site" names it.
        campaign.Take_Site_Texts(names, section_key, system, object_name);
    }
    // Without a game, names is empty and the dialog shows only the title.
    Show_Text_Pages(section_name, names);
}

void TDC_Dlg_Mission_Text::Show_Text_Pages(const std::string& title, const std::vector<std::string>& names) {
    title_ = title;
    pages_.Show(names);
    Show_Page();
}

void TDC_Dlg_Mission_Text::Show_Page() {
    // Every page change starts again at the top and drops the previous page's picture, so no
    // picture outlives its page.
    at_end_ = false;
    scroll_ = 0;
    paragraphs_.clear();
    picture_file_.clear();
    if (picture_) {
        picture_->Stopped();
        picture_.reset();
    }
    if (const TDisplay_Text_Page_Class* page = pages_.Current_Page()) {
        const std::string name = Mission_Page_Picture(*page);
        if (!name.empty() && Path_Settings) {
            const std::string path = Path_Settings->Mission_Portrait_Image_Path(name);
            std::error_code ignored;
            // The error_code form of exists reports failure without throwing. A failed load leaves
            // picture_ null while picture_file_ still holds the path.
            if (std::filesystem::exists(path, ignored)) {
                picture_file_ = path;
                picture_ = std::make_unique<TWDirectDrawSurface>(Owner_Form);
                picture_->AutoStart = false;
                if (!Load_Interface_Picture(*picture_, path, DirectX)) picture_.reset();
            }
        }
        TMission_Text_Names names;
        // Without a game or a player ship, these names keep their defaults, and the placeholders
        // are filled from them.
        if (state_) {
            names.Captain_Name = state_->Character.Name;
            names.Rank = state_->Character.Character_Rank_Title();
            if (const auto* ship = dynamic_cast<const TShip*>(state_->Objects->Find_By_ID(state_->Player_Ship_ID))) {
                names.Ship_Name = ship->Get_Ship_Name();
                names.Ship_Class = ship->Fields().Class_Texts[2];
            }
        }
        for (const std::string& paragraph : page->Paragraphs)
            paragraphs_.push_back(Replace_Mission_Placeholders(paragraph, names));
    }
    arrows_[0]->Enabled = pages_.Previous_Enabled();
    arrows_[1]->Enabled = pages_.Next_Enabled();
    // At the top, scroll up is off. Scroll down is on whenever there is text, until the next
    // layout sets at_end_.
    arrows_[2]->Enabled = false;
    arrows_[3]->Enabled = !paragraphs_.empty();
}

void TDC_Dlg_Mission_Text::Button_Click(const std::string& name) {
    if (name == "Button 1") {
        Close_With(TClosed_Result::Closed);
    } else if (name == "Arrow 1") {
        pages_.Previous();
        Show_Page();
    } else if (name == "Arrow 2") {
        pages_.Next();
        Show_Page();
    } else if (name == "Up Arrow") {
        // scroll_ never goes below 0, and down stops once the last layout reached the end.
        if (scroll_ > 0) --scroll_;
    } else if (name == "Down Arrow") {
        if (!at_end_) ++scroll_;
    }
}

bool TDC_Dlg_Mission_Text::On_Key_Down(std::uint16_t& key, TShiftState) {
    // Other keys return false and are left to others.
    if (key != VK_ESCAPE) return false;
    Button_Click("Button 1");
    return true;
}

void TDC_Dlg_Mission_Text::On_Reposition() {
    close_->Setup_Button("Button 1", Left + 520, Top + 494);
    arrows_[0]->Setup_Button("Arrow 1", Left + 49, Top + 494);
    arrows_[1]->Setup_Button("Arrow 2", Left + 80, Top + 494);
    arrows_[2]->Setup_Button("Up Arrow", Left + 623, Top + 79);
    arrows_[3]->Setup_Button("Down Arrow", Left + 623, Top + 445);
}

void TDC_Dlg_Mission_Text::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    if (picture_) {
        // Centres the picture in a 286 by 286 box whose corner is (50, 77). For example, a picture
        // 200 wide starts at Left + 50 + 43.
        if (const TWDirectDrawBasicSurface* picture = picture_->DDBS())
            back->DrawSurface(Left + 50 + (286 - picture->Width()) / 2, Top + 77 + (286 - picture->Height()) / 2,
                              *picture);
    }
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 2);
    Draw_Text(canvas, Left + 54, Top + 54, title_);
    Set_Font(canvas, 9);
    if (state_) Draw_Text(canvas, Left + 609, Top + 56, state_->Options.Current_Stardate_Text());
    // The page counter is drawn only when Page_Overall is above 0.
    if (pages_.Page_Overall() > 0)
        Draw_Text(canvas, Left + 120, Top + 500,
                  "Page " + std::to_string(pages_.Page_Overall()) + " of " + std::to_string(pages_.Total_Pages()));
    // The result is kept as at_end_, so the Down Arrow is disabled once the last line is shown.
    at_end_ = Draw_Wrapped_Lines(canvas, Left + kColumn_Left, Top + kColumn_Top, kColumn_Width, kColumn_Height,
                                 paragraphs_, scroll_);
    Enable_Scroll_Arrows();
    back->ReleaseCanvasDC();
}

void TDC_Dlg_Mission_Text::Draw_Upkeep() {
    // Whether the text goes on below is known only from its layout: it is
    // laid out in the font it is drawn in, without drawing it.
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 9);
    at_end_ = Draw_Wrapped_Lines(canvas, Left + kColumn_Left, Top + kColumn_Top, kColumn_Width, kColumn_Height,
                                 paragraphs_, scroll_, true);
    back->ReleaseCanvasDC();
    Enable_Scroll_Arrows();
}

void TDC_Dlg_Mission_Text::Enable_Scroll_Arrows() {
    arrows_[2]->Enabled = scroll_ > 0;
    arrows_[3]->Enabled = !at_end_;
}

}  // namespace vantorex
