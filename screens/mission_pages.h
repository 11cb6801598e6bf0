#pragma once
// The pages of the mission text screen: one or more display texts read as
// a single sequence, the page overall and the page within its text kept
// together, with the arrows' enabled states.

#include <string>
#include <vector>

#include "foundation/definition_set.h"

namespace vantorex {

class TDisplay_Text_Class;
class TDisplay_Text_Page_Class;

// What the placeholders of a paragraph become.
struct TMission_Text_Names {
    std::string Ship_Name;
    std::string Ship_Class;
    std::string Captain_Name;
    std::string Rank;
};

std::string Replace_Mission_Placeholders(std::string paragraph, const TMission_Text_Names& names);

class TMission_Pages {
public:
    explicit TMission_Pages(const TDefinition_Set<TDisplay_Text_Class>& texts) : texts_(texts) {}

    // The texts named (any case), in definition order, from page 1.
    void Show(const std::vector<std::string>& names);

    int Total_Pages() const { return total_; }
    // 1-based; 0 without texts.
    int Page_Overall() const { return overall_; }
    int Page_In_Text() const { return page_; }
    // The display text shown (position in the definitions), 0 without.
    int Current_Text() const { return position_ >= 1 ? text_indices_[static_cast<std::size_t>(position_ - 1)] : 0; }
    // Null without texts or when the text has no such page.
    const TDisplay_Text_Page_Class* Current_Page() const;

    bool Previous_Enabled() const { return overall_ > 1; }
    bool Next_Enabled() const { return overall_ >= 1 && overall_ < total_; }
    void Previous();
    void Next();

private:
    int Page_Count(int position) const;

    const TDefinition_Set<TDisplay_Text_Class>& texts_;
    std::vector<int> text_indices_;
    int total_ = 0;
    int overall_ = 0;
    int page_ = 0;
    int position_ = 0;
};

// The picture file of a page: none for an empty name or "none".
std::string Mission_Page_Picture(const TDisplay_Text_Page_Class& page);

}  // namespace vantorex
