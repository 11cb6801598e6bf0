/*
 * Builds the world every job test starts from: Job_World derives from Event_World, installs a
 * TJob_Board in the shared Context, and fills the campaign with four maps, their two-way links and
 * six map objects before any test code runs. The board reads every definition through
 * Fake_Job_Data. A test edits the fake's public fields before generating, and the fake counts
 * loads and frees so a test can check they pair up. Add_Class and the free helpers assemble a job
 * class in the layout the board reads: parameters after an empty slot at index 0, and objectives
 * as parallel lists. Random is seeded with 7, so each fresh world draws the same numbers.
 */
#pragma once
// A small campaign for the job tests: four systems in a chain
// (Alder - Brack - Corsa - Dross), a job centre at Alder Prime, definitions
// given directly, and the event world with a real job board in place of the
// recording one.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/job_board.h"
#include "campaign/job_data_port.h"
#include "event_stand_ins.h"

namespace vantorex::test {

// Answers the board from plain containers. Lookups by std::map key are exact; site classes and
// races are compared through Same_Text.
class Fake_Job_Data : public TJob_Data_Port {
public:
    TDefinition_Set<TJob_Class> Classes;
    TDefinition_Set<TSite_Class> Sites;
    // Picture ids keyed by component class name; "Ore Crate" is the class Add_Cargo uses.
    std::map<std::string, std::string> Component_Pictures = {{"Ore Crate", "7"}, {"Silk", "8"}};
    // Each enemy class gives a race, a second value and a picture. The race "Skarn" is the one
    // Ship_Names answers for, and the picture becomes a ship job's portrait.
    std::map<std::string, TJob_Enemy_Class_Info> Enemies = {{"Reaver", {"Skarn", "Small", "reaver.bmp"}},
                                                           {"Warlord", {"Skarn", "Large", "warlord.bmp"}}};
    // The first class listed is the one a ship parameter built from the group takes; the ship test
    // expects "Warlord".
    std::map<std::string, std::vector<std::string>> Groups = {{"Pack", {"Warlord", "Reaver"}}};
    // The ship test accepts only "Blade" or "Fang", so a name drawn from this list must be trimmed
    // on its way into the job.
    std::vector<std::string> Skarn_Ship_Names = {"  Blade  ", "Fang"};
    // Set to false to make Load_Definitions fail; the failed-load case then expects Free_Count to
    // be 1.
    bool Loads = true;
    // Both counters rise on each call, so tests can check that each generation loads once and
    // frees after each load.
    int Load_Count = 0;
    int Free_Count = 0;

    bool Load_Definitions() override {
        ++Load_Count;
        return Loads;
    }
    void Free_Definitions() override { ++Free_Count; }
    const TDefinition_Set<TJob_Class>& Job_Classes() const override { return Classes; }
    const TSite_Class* Find_Site_Class(std::string_view name) const override {
        // Walks from the last entry down, so when two site classes share a name the one added
        // later is found.
        for (int i = Sites.Count(); i >= 1; --i)
            if (Same_Text(Sites.At(i).Site_Name, name)) return Sites.Get(i);
        return nullptr;
    }
    bool Component_Picture(std::string_view name, std::string& picture) const override {
        const auto found = Component_Pictures.find(std::string(name));
        if (found == Component_Pictures.end()) return false;
        picture = found->second;
        return true;
    }
    bool Enemy_Class(std::string_view name, TJob_Enemy_Class_Info& info) const override {
        const auto found = Enemies.find(std::string(name));
        if (found == Enemies.end()) return false;
        info = found->second;
        return true;
    }
    std::vector<std::string> Enemy_Group_Classes(std::string_view name) const override {
        const auto found = Groups.find(std::string(name));
        return found == Groups.end() ? std::vector<std::string>() : found->second;
    }
    std::vector<std::string> Ship_Names(std::string_view race) const override {
        // Only the race "Skarn" has names; every other race gets an empty list.
        return Same_Text(race, "Skarn") ? Skarn_Ship_Names : std::vector<std::string>();
    }
    // Each kind returns a single name, so any draw from these lists is fixed.
    std::vector<std::string> People_Names(Job_People_Names which) const override {
        switch (which) {
            case Job_People_Names::Last: return {"Okafor"};
            case Job_People_Names::First_Female: return {"Ama"};
            case Job_People_Names::First_Male: return {"Kofi"};
        }
        return {};
    }

    // A class offered at "alder jobs" every time it is tried, with one
    // description and fixed rewards; the caller adds objectives and parameters.
    TJob_Class& Add_Class(const std::string& name) {
        auto c = std::make_unique<TJob_Class>();
        // Both centre ids are listed, but the only job board section in this world is at Alder
        // Prime.
        c->Job_Present_At_Site_Center_IDs = "alder jobs, brack jobs";
        c->Job_Name = name;
        c->Mission_Name = name + " mission";
        c->Requirement_Order = "In Order";
        // A chance of 100 makes every try succeed, which lets tests count offers exactly.
        c->Base_Chance_For_Appearance = 100;
        c->Description_Titles = {name};
        c->Description_Bodies = {"Body of " + name};
        c->Description_Employers = {"Harbourmaster"};
        // Equal minimum and maximum take the randomness out of the numbers: a job pays 1500, costs
        // 300 on failure, gives 80 experience at level 1 and runs 40 days.
        c->Job_Min_Value = c->Job_Max_Value = 1500;
        c->Job_Failure_Cost = 300;
        c->Job_Experience_Min = c->Job_Experience_Max = 80;
        c->Job_Experience_Failure_Cost = 20;
        c->Job_Experience_Modifier_Per_Character_Level = 1.0;
        c->Time_Limit_Days_Min = c->Time_Limit_Days_Max = 40;
        // Index 0 of Parameter_Kinds and Parameters is an empty slot, so the first parameter a
        // test adds sits at index 1, which is what Parameter_Value(1) reads.
        c->Parameter_Kinds.push_back(0);
        c->Parameters.emplace_back();
        // The index that Add returns is used to hand back a reference to the stored class, which
        // the caller keeps editing in place.
        return Classes.At(Classes.Add(std::move(c)));
    }
};

// Adds a parameter of any class type to c and returns it for further setup. The reference points
// into the object now owned by c.Parameters, so it stays valid while c lives.
template <class Parameter>
Parameter& Add_Parameter(TJob_Class& c, const std::string& name) {
    auto p = std::make_unique<Parameter>();
    p->Param_Name = name;
    Parameter& result = *p;
    // The kind is recorded in step with Parameters, so both lists keep the same length.
    c.Parameter_Kinds.push_back(static_cast<std::uint8_t>(p->Kind()));
    c.Parameters.push_back(std::move(p));
    // The count leaves out the empty slot from Add_Class: after one added parameter the size is 2
    // and the count is 1.
    c.Number_Of_Job_Parameters = static_cast<std::uint16_t>(c.Parameters.size() - 1);
    return result;
}

// Appends one objective as one entry in each of six parallel lists; the lists stay equal in length
// and Number_Of_Job_Requirements matches them.
inline void Add_Objective(TJob_Class& c, const std::string& type, const std::string& p1, const std::string& p2,
                          const std::string& description, const std::string& completed,
                          const std::string& failed = "") {
    c.Requirement_Types.push_back(type);
    c.Requirement_Param_1s.push_back(p1);
    c.Requirement_Param_2s.push_back(p2);
    c.Requirement_Mission_Descriptions.push_back(description);
    c.Requirement_Completed_Descriptions.push_back(completed);
    c.Requirement_Failed_Descriptions.push_back(failed);
    c.Number_Of_Job_Requirements = static_cast<std::uint16_t>(c.Requirement_Types.size());
}

// A system parameter whose system must lie between low and high jumps away. In this chain Dross,
// three jumps from Alder, is the farthest, so a range of 4 to 6 finds nothing.
inline TJob_Class_Parameter_System& Add_System(TJob_Class& c, const std::string& name, int low, int high,
                                               const std::string& allowed = "any", const std::string& flag = "") {
    auto& s = Add_Parameter<TJob_Class_Parameter_System>(c, name);
    s.Min_System_Distance = static_cast<std::uint16_t>(low);
    s.Max_System_Distance = static_cast<std::uint16_t>(high);
    s.Allowed_System_Types = allowed;
    s.Var_String_Flag_System_Name = flag;
    return s;
}

// location is either the name of a system parameter such as "Where", or "here", or a system name
// such as "Brack"; the tests use all three.
inline TJob_Class_Parameter_Planet& Add_Planet(TJob_Class& c, const std::string& name, const std::string& location,
                                               bool must_have_site, const std::string& flag = "") {
    auto& p = Add_Parameter<TJob_Class_Parameter_Planet>(c, name);
    p.System_Location = location;
    p.Must_Have_Site = must_have_site;
    p.Allowed_Site_Types = "any";
    p.Var_String_Flag_Planet_Name = flag;
    return p;
}

// A cargo of count crates of "Ore Crate", with minimum and maximum both set to count so the drawn
// number is fixed. Its tokens produce "3 crates of ore" in the courier test.
inline TJob_Class_Parameter_Component& Add_Cargo(TJob_Class& c, const std::string& name, int count) {
    auto& p = Add_Parameter<TJob_Class_Parameter_Component>(c, name);
    p.Var_String_Flag_Cargo_Name = "[%CargoName%]";
    p.Var_String_Flag_Num_Comps = "[%CargoCount%]";
    p.Component_Display_Names = {"crates of ore"};
    p.Component_Class_Names = {"Ore Crate"};
    p.Num_Comps_Min.Add(static_cast<std::uint16_t>(count));
    p.Num_Comps_Max.Add(static_cast<std::uint16_t>(count));
    return p;
}

// Members are built in declaration order after the Event_World base, so Data and Random exist
// before Board's constructor receives them. Declaring Board above them would hand it unbuilt
// objects.
struct Job_World : Event_World {
    Fake_Job_Data Data;
    Game_Random Random{7};
    TJob_Board Board{Context, Data, Random};

    Job_World() {
        // Registers this board with the shared context so code reached through Context finds it.
        Context.Jobs = &Board;
        Options.Player_Level = 1;
        // At 1000, a 40-day job is due at 1040, which job texts show as "10.40".
        Options.Stardate_Counter = 1000;
        Options.Ship_Name = "Wayfarer";
        Character.Name = "Mara Venn";
        const char* names[] = {"Alder", "Brack", "Corsa", "Dross"};
        const char* types[] = {"Core", "Mining", "Frontier", "Hostile"};
        // Map numbers run 1 to 4 in name order, each with a system type that the system-parameter
        // tests match against.
        for (int i = 0; i < 4; ++i) {
            auto map = std::make_unique<TCampaign_Map>();
            map->Map_Number = static_cast<std::uint16_t>(i + 1);
            map->Name = map->Display_Name = names[i];
            map->System_Type = types[i];
            map->Portrait_Name = std::string("system_") + names[i] + ".bmp";
            Campaign.Maps.Add(std::move(map));
        }
        // Links each pair of neighbours both ways, giving the chain Alder-Brack-Corsa-Dross with
        // no shortcut, so Alder to Dross is three jumps.
        for (int i = 1; i < 4; ++i) {
            Connect(i, i + 1);
            Connect(i + 1, i);
        }
        // Object 7 at Alder is the only object with the site class "alder town", which is why the
        // tests generate at object 7. Object 8 is a plain planet.
        Campaign.Add_Map_Site(1, 7, 1, "Alder Prime", "Alder Prime", {}, 10, "Town", "alder town");
        Campaign.Add_Map_Planet(1, 8, 1, "Alder II", "", {}, 10);
        // Brack II has an empty second name, which the planet test relies on to leave it out.
        Campaign.Add_Map_Planet(2, 20, 1, "Brack I", "Brack One", {}, 10);
        Campaign.Add_Map_Planet(2, 21, 1, "Brack II", "", {}, 10);
        Campaign.Add_Map_Planet(2, 22, 1, "Brack III", "Brack Three", {}, 10);
        // Allowed_Site_Types lists are checked against Brack Station's landing site name, "brack
        // dock".
        Campaign.Add_Map_Site(2, 23, 1, "Brack Station", "Brack Station", {}, 10, "Station", "brack dock");
        Campaign.Set_Current_Location(1, "Alder", "Alder", 0, 0, 0);

        // The second section of "alder town", with id "Alder Jobs", is the job board. The tests
        // expect offers with centre id "alder jobs" and centre name "Job Board".
        auto site = std::make_unique<TSite_Class>();
        site->Site_Name = "alder town";
        site->Section_Names = {"Alder Shipyard", "Job Board"};
        site->Section_Types.Add(1);
        site->Section_Types.Add(3);
        site->Section_Center_IDs = {"alder yard", "Alder Jobs"};
        Data.Sites.Add(std::move(site));
    }

    void Connect(int from, int to) {
        auto c = std::make_unique<TCampaign_Map_Connection>();
        TCampaign_Map& map = *Campaign.Get_Campaign_Map(from);
        // Connection numbers count from 1 within each map, one more than the links the map already
        // has.
        c->Connection_Number = static_cast<std::uint16_t>(map.Connection_Count() + 1);
        c->Destination_Map_Number = static_cast<std::uint16_t>(to);
        map.Connections.Add(std::move(c));
    }

    // Both take 1-based indexes into the campaign's lists.
    TSpecific_Job& Offer(int i) { return Campaign.Offered_Jobs.At(i); }
    TSpecific_Job& Accepted(int i) { return Campaign.Accepted_Jobs.At(i); }

    // Offers the job of that class alone and accepts it; false when either fails.
    bool Take(const std::string& class_name) {
        // Index 1 of the offers is the one accepted. Accept_Jobs fills errors, which is then
        // discarded.
        if (!Board.Generator().Create_Job_By_Class_Name(class_name)) return false;
        TWordList first;
        first.Add(1);
        std::vector<std::string> errors;
        return Board.Accept_Jobs(first, errors);
    }
};

}  // namespace vantorex::test
