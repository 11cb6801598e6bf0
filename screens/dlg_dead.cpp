/*
 * Builds the death screen. The constructor picks a cover story at random and turns the career held
 * in Game_Options into a high-score row. It enters that row into the table file, saves the table,
 * and only then starts the optional music. Text rebuilds the message from the rank, the story and
 * the high-score flag on every draw. The Close button and Escape both close the dialog.
 */
#include "screens/dlg_dead.h"

#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "ui/display_fonts.h"

namespace vantorex {

// Each story finishes the sentence "duly notified that you ..." and ends with its own full stop,
// because Death_Text appends " No one" directly after it.
const char* const kCover_Stories[kCover_Story_Count] = {
    "perished in a shuttle accident.",
    "were killed in a training exercise.",
    "perished due to a ruptured space suit during a space walk.",
    "were killed by a flesh eating bacteria on Zagreb IV.",
    "were accidently crushed in an industrial combine.",
    "were crushed under the weight of 500 gravities when your gravity plating failed.",
    "were killed by friendly fire in training maneuvers around Mars.",
    "were decapitated by an errant cargo crane while loading supplies.",
};

THigh_Score Career_High_Score() {
    THigh_Score score;
    // With no Game_Options the row stays default-constructed, and it is still entered into the
    // table.
    if (!Game_Options) return score;
    score.Captain_Name = Game_Options->Player_Name;
    score.Ship_Name = Game_Options->Ship_Name;
    score.Campaign_Name = Game_Options->Ship_Class_Name;
    score.Level = Game_Options->Player_Level;
    score.Experience = Game_Options->Player_Experience;
    score.Rank = Game_Options->Player_Rank_Title;
    return score;
}

bool Enter_High_Score(const THigh_Score& score, const std::string& file, const std::string& save_file,
                      std::string* error) {
    THigh_Scores_List table;
    // The table is saved even when the score did not enter it, and it may be written to a
    // different file than it was read from. Load and save failures only fill *error; the result
    // comes from Insert_High_Score alone.
    Load_High_Scores(table, file, error);
    const bool entered = table.Insert_High_Score(score);
    Save_High_Scores(table, save_file, error);
    return entered;
}

std::string Death_Text(const std::string& rank, const std::string& cover_story, bool new_high_score) {
    std::string text = "You have died! You had achieved the rank of " + rank +
                       " before your mission was cut short. Your family will be" + " duly notified that you " +
                       cover_story + " No one" + " outside of Terran Intelligence will ever know the truth.";
    if (new_high_score) text += " You have a new highscore!";
    return text;
}

TDC_Dlg_Dead::TDC_Dlg_Dead(TWDirectX* direct_x, TComponent* owner_form, const std::function<void()>& start_music)
    : TDC_Pictured_Dialog(direct_x, owner_form, Path_Settings ? Path_Settings->Dlg_Dead_Bitmap_Path() : std::string()) {
    close_ = Make_Button("Button 1", 1, "Close");
    // The story is picked once here, so the text stays the same across redraws.
    cover_story_ = kCover_Stories[Random(kCover_Story_Count)];
    const THigh_Score score = Career_High_Score();
    rank_ = score.Rank;
    // Without Path_Settings no file is touched and new_high_score_ stays false. Any load or save
    // error ends up in damage_notice_.
    if (Path_Settings)
        new_high_score_ =
            Enter_High_Score(score, Path_Settings->Highscores_File_Path(), Path_Settings->Highscores_Save_Path(),
                             &damage_notice_);
    if (start_music) start_music();
}

TDC_Dlg_Dead::~TDC_Dlg_Dead() { close_.reset(); }

std::string TDC_Dlg_Dead::Text() const { return Death_Text(rank_, cover_story_, new_high_score_); }

void TDC_Dlg_Dead::Button_Click(const std::string& name) {
    if (name == "Button 1") Close_With(TClosed_Result::Closed);
}

bool TDC_Dlg_Dead::On_Key_Down(std::uint16_t& key, TShiftState) {
    // Only Escape is handled; every other key returns false and is passed on.
    if (key != VK_ESCAPE) return false;
    Button_Click("Button 1");
    return true;
}

void TDC_Dlg_Dead::On_Reposition() { close_->Setup_Button("Button 1", Left + 516, Top + 494); }

void TDC_Dlg_Dead::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 9);
    // The message is wrapped into a 598 by 94 box near the bottom of the picture.
    Draw_Wrapped_Text(canvas, Left + 54, Top + 382, 598, 94, Text(), 0, false);
    back->ReleaseCanvasDC();
}

}  // namespace vantorex
