/*
 * Runs a planet section's job centre dialog. Open_Job_Centre records the section, fires the
 * enters-site-center event and fills the list. Each list item is an empty string; Draw_Row draws
 * it from rows_ by its index. Mouse events on the list are mapped to a row's tick box through
 * Tick_Box_At and drive the rows' hover, press and release. Accept hands the ticked rows to the
 * job board, then shows each pending message in turn through a single message box, which
 * Child_Killed replaces with the next. Portrait surfaces are loaded once per name and cached in
 * portraits_.
 */
#include "screens/dlg_jobs.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "campaign/job_board.h"
#include "campaign/saved_game.h"
#include "campaign/specific_job.h"
#include "engine/direct_x.h"
#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "space/space_object.h"
#include "ui/display_fonts.h"
#include "ui/interface_blits.h"
#include "ui/interface_surfaces.h"

namespace vantorex {

namespace {

// The Portrait_Kind value whose picture is a component image chosen by number. Kinds 2 and 3 use a
// portrait image file instead.
constexpr int kPortrait_Kind_Component = 1;

// Parses the leading digits of text. from_chars leaves value at 0 when there are no digits or the
// number is out of range, so "12x" gives 12 and "abc" gives 0.
int Picture_Number(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

TDC_Dlg_Jobs::TDC_Dlg_Jobs(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state, TJob_Board* jobs)
    : TDC_Pictured_Dialog(direct_x, owner_form, Path_Settings ? Path_Settings->Dlg_Jobs_Bitmap_Path() : std::string()),
      state_(state),
      jobs_(jobs) {
    // Button_Click and On_Reposition identify the buttons by these names, "Button 1" to "Button
    // 3".
    close_ = Make_Button("Button 1", 1, "Close");
    accept_ = Make_Button("Button 2", 1, "Accept");
    map_ = Make_Button("Button 3", 1, "Map");
    list_ = std::make_unique<TDC_List>(direct_x, owner_form);
    // Rows get no selection or hover highlight; the only part of a row that reacts to the mouse is
    // its tick box.
    list_->Show_Selection = false;
    list_->Show_Hover = false;
    list_->OnDrawItem = [this](const std::string&, int index, int left, int top, int width, int, bool,
                               const std::string&, bool) { Draw_Row(index, left, top, width); };
    // Tick_Box_At gives 0 when the point is over no tick box, so hover and press receive 0 away
    // from every box.
    list_->OnMouseMove = [this](TShiftState, int x, int y) { rows_.Hover(Tick_Box_At(x, y)); };
    list_->OnMouseDown = [this](TMouseButton, TShiftState, int x, int y) { rows_.Press(Tick_Box_At(x, y)); };
    // A release outside the list counts as over no box, so a press dragged off the list releases
    // on 0.
    list_->OnMouseUp = [this](TMouseButton, TShiftState, int x, int y, bool outside) {
        rows_.Release(outside ? 0 : Tick_Box_At(x, y));
    };
    list_->Set_Visible(true);
    Add_Child_Control(list_.get());
}

// Each cached portrait surface is told Stopped before the map frees it. Entries cached as null for
// failed loads are skipped.
TDC_Dlg_Jobs::~TDC_Dlg_Jobs() {
    message_.reset();
    list_.reset();
    map_.reset();
    accept_.reset();
    close_.reset();
    for (auto& [name, surface] : portraits_)
        if (surface) surface->Stopped();
}

void TDC_Dlg_Jobs::Open_Job_Centre(std::uint16_t planet_id, const std::string& section_name,
                                   const std::string& section_key, std::uint8_t section_type) {
    // planet_id_ and section_name_ are kept for Refresh_Job_List, and planet_id_ also for
    // Fire_Enters_Site, after the centre is open.
    planet_id_ = planet_id;
    section_name_ = section_name;
    section_key_ = section_key;
    section_type_ = section_type;
    if (state_) {
        // With no object list, or a planet id that is not found, the event receives an empty
        // planet name.
        const TSpace_Object* planet = state_->Objects ? state_->Objects->Find_By_ID(planet_id) : nullptr;
        state_->Campaign.Events.Event_Player_Enters_Site_Center(
            section_key, state_->Campaign.Current_Location.Map_Name, planet ? planet->Displayed_Name() : std::string());
    }
    Refresh_Job_List();
}

void TDC_Dlg_Jobs::Refresh_Job_List() {
    // The list holds one empty item per row. Draw_Row looks each one up in rows_ by index, so the
    // item count must follow the row count.
    list_->Clear_Items();
    if (!state_) return;
    rows_.Refresh(state_->Campaign, planet_id_, section_name_);
    const int height = rows_.Row_Height(state_->Campaign);
    // A height of 0 or less leaves the list's item height as it was.
    if (height > 0) list_->Set_Item_Height(height);
    for (std::size_t i = 0; i < rows_.Rows().size(); ++i) list_->Add_Item("");
}

int TDC_Dlg_Jobs::Tick_Box_At(int x, int y) const {
    // Rows and list items are both numbered from 1, and rows the list gives no rectangle for are
    // skipped. The bounds are inclusive, so x = left + 549 still hits the box.
    for (int row = 1; row <= static_cast<int>(rows_.Rows().size()); ++row) {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!list_->Get_Item_Rect(row, left, top, right, bottom)) continue;
        if (x >= left + kTick_Left && x <= left + kTick_Right && y >= top + kTick_Top && y <= top + kTick_Bottom)
            return row;
    }
    return 0;
}

void TDC_Dlg_Jobs::Button_Click(const std::string& name) {
    // While a job message is up, every button is ignored, including the Escape key, which arrives
    // through this method.
    if (message_) return;
    if (name == "Button 1") {
        Close_With(TJobs_Result::Closed);
    } else if (name == "Button 2") {
        // Accept sets the result without closing, so the centre stays open to show what became of
        // each job.
        Result = static_cast<int>(TJobs_Result::Accepted);
        Accept_Ticked_Jobs();
    } else if (name == "Button 3") {
        Close_With(TJobs_Result::Show_Map);
    }
}

void TDC_Dlg_Jobs::Accept_Ticked_Jobs() {
    if (!state_) return;
    const std::size_t before = rows_.Rows().size();
    // Without a job board nothing is accepted, but queued messages are still shown and the
    // enters-site event still fires.
    if (jobs_) rows_.Accept_Ticked(*jobs_, state_->Campaign);
    // The rows may have been refreshed: the list follows them.
    if (rows_.Rows().size() != before || list_->Get_Item_Count() != static_cast<int>(rows_.Rows().size()))
        Refresh_Job_List();
    Show_Next_Job_Message();
    // The event fires once the first message box is put up, not after the player dismisses it.
    Fire_Enters_Site();
}

void TDC_Dlg_Jobs::Fire_Enters_Site() {
    if (!state_) return;
    // This event takes the planet's Object_Name, while the centre event in Open_Job_Centre takes
    // its Displayed_Name.
    const TSpace_Object* planet = state_->Objects ? state_->Objects->Find_By_ID(planet_id_) : nullptr;
    state_->Campaign.Events.Event_Player_Enters_Site(state_->Campaign.Current_Location.Map_Name,
                                                     planet ? planet->Object_Name() : std::string());
}

void TDC_Dlg_Jobs::Show_Next_Job_Message() {
    std::string text;
    // Only one message box exists at a time. While one is up this does nothing, and Child_Killed
    // calls back here once it closes.
    if (message_ || !rows_.Next_Message(text)) return;
    message_ = std::make_unique<TDC_Dlg_Message>(DirectX, Owner_Form);
    // Child_Killed waits for a child with the name "General Message".
    message_->Setup_Centered("General Message", true);
    message_->Set_Message("Jobs", text, 1, 0, 0);
    message_->Set_OnTop(true);
    message_->Set_Visible(true);
    Add_Child_Control(message_.get());
}

void TDC_Dlg_Jobs::Child_Killed(const std::string& name) {
    // Only the closing of this dialog's own message box moves on, and each close shows the next
    // queued message. For example, three accepted jobs give three boxes, one after another.
    if (!message_ || name != "General Message") return;
    message_->Set_Visible(false);
    message_.reset();
    Show_Next_Job_Message();
}

// Escape is reported as handled even when a message box is up and Button_Click ignores the close.
bool TDC_Dlg_Jobs::On_Key_Down(std::uint16_t& key, TShiftState) {
    if (key != VK_ESCAPE) return false;
    Button_Click("Button 1");
    return true;
}

void TDC_Dlg_Jobs::On_Reposition() {
    close_->Setup_Button("Button 1", Left + 520, Top + 494);
    accept_->Setup_Button("Button 2", Left + 379, Top + 494);
    map_->Setup_Button("Button 3", Left + 49, Top + 494);
    list_->Setup_List("Job List", Left + 50, Top + 102, 604, 376);
}

TWDirectDrawSurface* TDC_Dlg_Jobs::Portrait(const std::string& name) {
    // Each name's outcome is cached, including null for a missing or unloadable file, so a failed
    // name is not looked up again on every draw.
    auto it = portraits_.find(name);
    if (it != portraits_.end()) return it->second.get();
    std::unique_ptr<TWDirectDrawSurface> surface;
    if (Path_Settings && !name.empty()) {
        const std::string path = Path_Settings->Portrait_Image_Path(name);
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) {
            surface = std::make_unique<TWDirectDrawSurface>(Owner_Form);
            surface->AutoStart = false;
            // A picture that fails to load is dropped, and null is what gets cached for its name.
            if (!Load_Interface_Picture(*surface, path, DirectX)) surface.reset();
        }
    }
    return (portraits_[name] = std::move(surface)).get();
}

void TDC_Dlg_Jobs::Draw_Row(int index, int left, int top, int width) {
    // index is the list's 1-based item number; anything outside the rows draws nothing.
    if (!state_ || index < 1 || index > static_cast<int>(rows_.Rows().size())) return;
    const TJob_Row& row = rows_.Rows()[static_cast<std::size_t>(index - 1)];
    const TSpecific_Job* job = state_->Campaign.Offered_Jobs.Get(row.Job_Index);
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!job || !back || !back->Active()) return;
    // Every row after the first gets a one-pixel grey line across its top as a separator.
    if (index >= 2 && Interface_Blits)
        back->ColorFillRect({left, top, left + width, top + 1}, Interface_Blits->Make_Surface_Color(75, 75, 75));

    // By default the text sits beside a component picture, at x 60. A loaded portrait moves the
    // text beneath it instead: an 80-pixel-high portrait gives text_y = 5 + 80 + 5 = 90, or 110
    // when it has a caption.
    int text_x = 60, text_y = 5, caption_y = -1, portrait_width = 0;
    if (job->Portrait_Kind == kPortrait_Kind_Component) {
        if (Interface_Blits) Interface_Blits->Draw_Component_Picture(Picture_Number(job->Portrait_Picture),
                                                                     left + 5, top + 5, false, 0);
    } else if (job->Portrait_Kind == 2 || job->Portrait_Kind == 3) {
        if (TWDirectDrawSurface* portrait = Portrait(job->Portrait_Picture))
            if (const TWDirectDrawBasicSurface* picture = portrait->DDBS()) {
                back->DrawSurface(left + 5, top + 5, *picture);
                text_x = 5;
                text_y = 5 + picture->Height() + 5;
                portrait_width = picture->Width();
                if (!job->Portrait_Caption.empty()) {
                    caption_y = text_y;
                    text_y += 20;
                }
            }
    }
    if (Interface_Blits)
        Interface_Blits->Draw_Button_Image(left + kTick_Left, top + kTick_Top, row.Ticked ? 2 : 4, 3, row.Hovered,
                                           row.Pressed, false);

    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 6);
    Set_Font_Color(canvas, Make_TColor(255, 255, 255));
    if (caption_y >= 0)
        Draw_Text(canvas, left + 5 + portrait_width / 2 - Get_Text_Width(canvas, job->Portrait_Caption) / 2,
                  top + caption_y, job->Portrait_Caption);
    int y = top + text_y;
    Set_Font(canvas, 7);
    Draw_Text(canvas, left + text_x, y, job->Title);
    y += 16;
    Set_Font(canvas, 6);
    y += Draw_Wrapped_Text(canvas, left + text_x, y, 390, 400, job->Body, 14, false) + 18;
    // The summary ends, and the figures start, at the same place in every
    // row, whether its text column starts beside a picture or under it.
    const std::string summary = "- " + job->Employer;
    // The summary is right-aligned. For example, a summary 100 pixels wide starts at left + 350.
    Draw_Text(canvas, left + kSummary_Right - Get_Text_Width(canvas, summary), y, summary);
    y += 16;
    Draw_Text(canvas, left + text_x, y, "Payment:");
    // The figures start at kFigures_Left whatever text_x is, so they stay in one column even in
    // rows with a portrait.
    Draw_Text(canvas, left + kFigures_Left, y, Format_Thousands(job->Job_Value) + " credits");
    y += 12;
    Draw_Text(canvas, left + text_x, y, "Time Limit:");
    Draw_Text(canvas, left + kFigures_Left, y, std::to_string(job->Duration) + " days");
    // Every early return above happens before Canvas() is taken, so the DC is released on each
    // path that takes it.
    back->ReleaseCanvasDC();
}

void TDC_Dlg_Jobs::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 2);
    Draw_Text(canvas, Left + 54, Top + 58, section_name_);
    Set_Font(canvas, 6);
    // Shows the jobs already accepted against kMax_Accepted_Jobs; with no game state the count
    // shows 0.
    const int accepted = state_ ? state_->Campaign.Accepted_Jobs.Count() : 0;
    Draw_Text(canvas, Left + 220, Top + 506,
              "Jobs In Progress:   " + std::to_string(accepted) + " / " + std::to_string(kMax_Accepted_Jobs));
    if (state_) Draw_Text(canvas, Left + 520, Top + 60, "Stardate: " + state_->Options.Current_Stardate_Text());
    back->ReleaseCanvasDC();
}

}  // namespace vantorex
