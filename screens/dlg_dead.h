#pragma once
// "Dlg Dead": the death screen. On opening it enters the career into the
// high-score table (the rank reached in the entry's sixth field) and writes
// the table back; it then tells the player how the death will be explained
// to the family, and whether the career made the table.

#include <functional>
#include <memory>
#include <string>

#include "campaign/high_scores.h"
#include "screens/dlg_screen_dialog.h"

namespace vantorex {

inline constexpr int kCover_Story_Count = 8;
extern const char* const kCover_Stories[kCover_Story_Count];

// The career the game options keep, as a row of the table.
THigh_Score Career_High_Score();
// Reads the table from `file` (made when missing; a damaged one is set
// aside and the table starts empty), enters the score, and writes it to
// `save_file`. True when the score entered the table.
bool Enter_High_Score(const THigh_Score& score, const std::string& file, const std::string& save_file,
                      std::string* error = nullptr);
// The death screen's text for a rank, a cover story and whether the career
// made the table.
std::string Death_Text(const std::string& rank, const std::string& cover_story, bool new_high_score);

class TDC_Dlg_Dead : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 594;

    // Start_Music plays the campaign's death music (none when empty).
    TDC_Dlg_Dead(TWDirectX* direct_x, TComponent* owner_form, const std::function<void()>& start_music = {});
    ~TDC_Dlg_Dead() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    const std::string& Cover_Story() const { return cover_story_; }
    bool New_High_Score() const { return new_high_score_; }
    // What the player is told when the high-score table could not be read
    // (it was set aside under a name the text gives) or written.
    const std::string& Damage_Notice() const { return damage_notice_; }
    std::string Text() const;
    TDC_Text_Button& Close_Button() { return *close_; }

protected:
    void Button_Click(const std::string& name) override;

private:
    std::unique_ptr<TDC_Text_Button> close_;
    std::string cover_story_;
    std::string rank_;
    bool new_high_score_ = false;
    std::string damage_notice_;
};

}  // namespace vantorex
