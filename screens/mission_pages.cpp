/*
 * Builds the mission text screen's page sequence from the display texts asked for, and steps
 * through it. Show keeps the definition positions of the matching texts and adds up their page
 * counts. Previous and Next move the overall page by one and carry the text position and the page
 * within that text along, stepping over texts without pages. Current_Page turns that pair back
 * into a page record.
 */
#include "screens/mission_pages.h"

#include <algorithm>

#include "database/display_texts.h"
#include "foundation/text.h"

namespace vantorex {

namespace {

void Replace_All(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the placeholder
    // is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string Replace_Mission_Placeholders(std::string paragraph, const TMission_Text_Names& names) {
    Replace_All(paragraph, "[%Ship Name%]", names.Ship_Name);
    Replace_All(paragraph, "[%Ship Class%]", names.Ship_Class);
    Replace_All(paragraph, "[%Captain Name%]", names.Captain_Name);
    Replace_All(paragraph, "[%Rank%]", names.Rank);
    return paragraph;
}

void TMission_Pages::Show(const std::vector<std::string>& names) {
    text_indices_.clear();
    total_ = 0;
    for (int i = 1; i <= texts_.Count(); ++i) {
        const TDisplay_Text_Class* text = texts_.Get(i);
        if (!text) continue;
        const bool named = std::any_of(names.begin(), names.end(),
                                       [&](const std::string& name) { return Same_Text(name, text->Text_Name); });
        if (!named) continue;
        text_indices_.push_back(i);
        // The position just pushed is the one counted, so this adds the new text's own pages.
        total_ += Page_Count(static_cast<int>(text_indices_.size()));
    }
    if (text_indices_.empty()) {
        overall_ = page_ = position_ = 0;
        return;
    }
    // Texts that are found but have no pages still count as one page overall, with both arrows
    // disabled and Current_Page null.
    if (total_ == 0) total_ = 1;
    overall_ = page_ = position_ = 1;
}

int TMission_Pages::Page_Count(int position) const {
    if (position < 1 || position > static_cast<int>(text_indices_.size())) return 0;
    const TDisplay_Text_Class* text = texts_.Get(text_indices_[static_cast<std::size_t>(position - 1)]);
    return text ? static_cast<int>(text->Pages.size()) : 0;
}

const TDisplay_Text_Page_Class* TMission_Pages::Current_Page() const {
    if (position_ < 1) return nullptr;
    const TDisplay_Text_Class* text = texts_.Get(Current_Text());
    if (!text || page_ < 1 || page_ > static_cast<int>(text->Pages.size())) return nullptr;
    return &text->Pages[static_cast<std::size_t>(page_ - 1)];
}

void TMission_Pages::Previous() {
    if (!Previous_Enabled()) return;
    --overall_;
    --page_;
    // Texts without pages are stepped over: each page overall is a real page.
    while (page_ < 1 && position_ > 1) {
        --position_;
        page_ = Page_Count(position_);
    }
    if (page_ < 1) page_ = 1;
}

void TMission_Pages::Next() {
    if (!Next_Enabled()) return;
    // With texts of 2, 0 and 3 pages, Next from page 2 of text 1 gives page_ 3. That is more than
    // 2, so the loop moves to text 2, where page 1 is more than 0, and then to text 3, ending on
    // its page 1 as page 3 overall.
    ++overall_;
    ++page_;
    const int texts = static_cast<int>(text_indices_.size());
    while (page_ > Page_Count(position_) && position_ < texts) {
        ++position_;
        page_ = 1;
    }
    // Past the last text's pages the last page stays.
    if (page_ > Page_Count(position_)) page_ = std::max(1, Page_Count(position_));
}

std::string Mission_Page_Picture(const TDisplay_Text_Page_Class& page) {
    const std::string name = Lower_Case(page.Bitmap_Filename);
    if (name.empty() || name == "none") return {};
    return name;
}

}  // namespace vantorex
