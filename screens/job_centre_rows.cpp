/*
 * Keeps the job centre's rows for the jobs offered at one planet's section. Each row stores a
 * 1-based index into the campaign's offered jobs plus tick, press and hover flags. Refresh
 * rebuilds the rows from the campaign; the mouse methods address rows by 1-based number.
 * Accept_Ticked hands the ticked indices to the job board, queues the returned texts, and rebuilds
 * the rows when the board reports a change. Next_Message hands the queued texts out one at a time.
 */
#include "screens/job_centre_rows.h"

#include <algorithm>

#include "campaign/campaign.h"
#include "campaign/job_board.h"
#include "foundation/text.h"

namespace vantorex {

void TJob_Centre_Rows::Refresh(const TCampaign& campaign, std::uint16_t planet_id, const std::string& section_name) {
    // Planet and section are kept so Accept_Ticked can rebuild the same list. Rebuilt rows start
    // unticked.
    planet_id_ = planet_id;
    section_name_ = section_name;
    rows_.clear();
    for (int i = 1; i <= campaign.Offered_Jobs.Count(); ++i) {
        const TSpecific_Job* job = campaign.Offered_Jobs.Get(i);
        if (job && job->Site_Object_Id == planet_id && Same_Text(job->Site_Centre_Name, section_name))
            rows_.push_back({i, false, false, false});
    }
}

int TJob_Centre_Rows::Row_Height(const TCampaign& campaign) const {
    int height = 0;
    // Rows whose job index no longer finds a job are skipped.
    for (const TJob_Row& row : rows_)
        if (const TSpecific_Job* job = campaign.Offered_Jobs.Get(row.Job_Index))
            height = std::max<int>(height, job->List_Display_Height);
    return height;
}

void TJob_Centre_Rows::Toggle(int row) {
    // Rows are numbered from 1; row 0 and out-of-range rows are ignored.
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    TJob_Row& r = rows_[static_cast<std::size_t>(row - 1)];
    r.Ticked = !r.Ticked;
}

void TJob_Centre_Rows::Hover(int row) {
    // Row 0, or any number past the last row, clears every row's hover.
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i].Hovered = static_cast<int>(i) + 1 == row;
}

void TJob_Centre_Rows::Press(int row) {
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i].Pressed = static_cast<int>(i) + 1 == row;
}

void TJob_Centre_Rows::Release(int row) {
    for (TJob_Row& r : rows_) r.Pressed = false;
    // The released row is toggled even if the press began on another row.
    Toggle(row);
}

void TJob_Centre_Rows::Accept_Ticked(TJob_Board& board, TCampaign& campaign) {
    TWordList indices;
    for (const TJob_Row& row : rows_)
        if (row.Ticked) indices.Add(static_cast<std::uint16_t>(row.Job_Index));
    // With nothing ticked, the queued texts from an earlier acceptance stay.
    if (indices.Count() == 0) return;
    // Unread texts from an earlier acceptance are dropped.
    messages_.clear();
    std::vector<std::string> texts;
    const bool changed = board.Accept_Jobs(indices, texts);
    messages_.assign(texts.begin(), texts.end());
    // Job_Index values are positions in the offered list, so after a change the rows are rebuilt
    // from it, which also clears every tick.
    if (changed) Refresh(campaign, planet_id_, section_name_);
}

bool TJob_Centre_Rows::Next_Message(std::string& text) {
    // An empty queue returns false without writing text.
    if (messages_.empty()) return false;
    text = messages_.front();
    messages_.pop_front();
    return true;
}

}  // namespace vantorex
