#pragma once
// The campaign's mission log: named story goals with a displayed name,
// description steps of which one is current, visibility, completion or
// failure, and an experience reward. Events complete, fail, reveal and
// re-describe them.
//
// Look-ups compare names without letter case and answer the last match.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/saved_parts.h"
#include "foundation/value_stream.h"

namespace vantorex {

struct TEvent_Context;
class TMission_Class;

class TCampaign_Mission {
public:
    virtual ~TCampaign_Mission() = default;

    std::string Name;
    std::string Displayed_Name;
    bool Visible = false;
    bool Completed = false;
    bool Failed = false;
    std::int32_t Experience_For_Completion = 0;
    bool Game_Over = false;
    std::uint16_t Description_Step_Index = 1;  // 1-based; 0 = no description
    std::vector<std::string> Description_Steps;

    template <class Self, class Io>
    static void Fields(Self& m, Io& io) {
        io.String(m.Name, m.Displayed_Name);
        io.Bool(m.Visible, m.Completed, m.Failed);
        io.Integer(m.Experience_For_Completion);
        io.Bool(m.Game_Over);
        io.Word(m.Description_Step_Index);
        io.String(m.Description_Steps);
    }

    // The text of the current step; empty for index 0 or past the steps.
    std::string Get_Mission_Description() const;
    void Copy_From_Definition(const TMission_Class& definition);
};

// The missions job acceptance builds.
class TWriteable_Campaign_Mission : public TCampaign_Mission {};

// Mission status as the status triggers see it.
enum class Mission_Status_Code : int { None = 0, Completed = 1, Failed = 2, In_Progress = 3 };

class TCampaign_Missions_List {
public:
    int Count() const { return static_cast<int>(missions_.size()); }
    // Mission 1 .. Count; null outside.
    TCampaign_Mission* Get_Mission(int index) const;
    TCampaign_Mission* Find_Mission(std::string_view name) const;
    // Completed wins over failed; visibility does not matter.
    Mission_Status_Code Mission_Status(std::string_view name) const;

    // These reach the events, the character and the sounds through the
    // context (null: the flags alone change).
    // Sets completed, fires "Mission Completed", pays the experience when
    // the player's ship exists, plays "Mission Completed".
    void Complete_Mission(std::string_view name, const TEvent_Context* context);
    // Sets failed, fires "Mission Failed", plays "Mission Failed".
    void Fail_Mission(std::string_view name, const TEvent_Context* context);
    // Shown missions set the character's new-mission flag and play "New Mission".
    void Set_Mission_Visible(std::string_view name, bool flag, const TEvent_Context* context);
    void Set_Mission_Description_Index(std::string_view name, std::uint16_t index);
    TCampaign_Mission& Add_Mission_Copy(const TCampaign_Mission& mission, const TEvent_Context* context);

    // Adds 1 to the counter and returns it: the first number handed out is 1001.
    std::int32_t Next_Mission_Number() { return ++next_mission_number_; }
    void Clear() {
        missions_.clear();
        next_mission_number_ = 1000;
    }

    // Empties the log and appends one mission per definition of the missions
    // file; true also when the file fails to load (the log stays empty).
    bool Load_Missions_From_File(const std::string& file_name);

    // The missions section of the campaign file. Reading takes the new
    // missions only when all of the section was read.
    bool Save_To_Stream(TValue_Writer& writer) const;
    bool Load_From_Stream(TValue_Reader& reader);

    // The missions section: the missions, then the last mission number.
    template <class Self, class Io>
    static void Fields(Self& list, Io& io) {
        io.List(list.missions_, Owned_Item_Fields<TWriteable_Campaign_Mission, TCampaign_Mission>());
        io.Integer(list.next_mission_number_);
    }

private:
    std::vector<std::unique_ptr<TCampaign_Mission>> missions_;
    std::int32_t next_mission_number_ = 1000;
};

}  // namespace vantorex
