#pragma once
// The job centre's list apart from drawing: a row per job offered at this
// planet's section, their ticks, and the acceptance texts waiting to be
// shown one box at a time.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace vantorex {

class TCampaign;
class TJob_Board;

struct TJob_Row {
    int Job_Index = 0;  // in the campaign's offered jobs
    bool Ticked = false;
    bool Pressed = false;
    bool Hovered = false;
};

class TJob_Centre_Rows {
public:
    // The rows of the jobs offered at that planet and section (any case).
    void Refresh(const TCampaign& campaign, std::uint16_t planet_id, const std::string& section_name);
    const std::vector<TJob_Row>& Rows() const { return rows_; }
    // The tallest row the jobs ask for (0 without rows).
    int Row_Height(const TCampaign& campaign) const;
    void Toggle(int row);
    // The mouse over the rows' tick boxes (row 0: over none): hovering and
    // pressing mark that row alone; a release un-presses every row and
    // flips the tick of the row it is over.
    void Hover(int row);
    void Press(int row);
    void Release(int row);

    // Accepts the ticked jobs in row order; nothing ticked changes nothing.
    // The texts wait in Messages; a change refreshes the rows.
    void Accept_Ticked(TJob_Board& board, TCampaign& campaign);
    // The next waiting text, taken off the queue ("" when none waits).
    bool Next_Message(std::string& text);

private:
    std::vector<TJob_Row> rows_;
    std::uint16_t planet_id_ = 0;
    std::string section_name_;
    std::deque<std::string> messages_;
};

}  // namespace vantorex
