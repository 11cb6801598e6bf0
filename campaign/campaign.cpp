/*
 * Implements the campaign's out-of-line members. Saved definition names are mapped to their saved
 * positions through the Campaign_Name_Fields table, and a compile-time check makes sure each
 * position is used exactly once. Look-ups by name scan systems, connections and accepted jobs from
 * the last index down, so the last match wins and 0 means none. Planets and sites are added to a
 * system by index. Hit-chance offsets are read and written by target type, with a range check on
 * every access.
 */
#include "campaign/campaign.h"

#include <memory>

#include "foundation/text.h"

namespace vantorex {

namespace {

// Every position 1 .. 30 is given to exactly one name.
constexpr bool Saved_Positions_Complete() {
    // Slot 0 counts fields with position 0. Those names are left out of the saved order and are
    // not checked here. Any position below 0 or above kDefinition_Strings fails at once.
    std::array<int, TCampaign::kDefinition_Strings + 1> uses{};
    for (const auto& field : Campaign_Name_Fields) {
        if (field.Saved_Position < 0 || field.Saved_Position > TCampaign::kDefinition_Strings) return false;
        ++uses[static_cast<std::size_t>(field.Saved_Position)];
    }
    // A duplicate gives a count of 2 and a gap gives 0. Either one makes the static_assert below
    // fail the build.
    for (std::size_t k = 1; k < uses.size(); ++k)
        if (uses[k] != 1) return false;
    return true;
}
// Any edit to Campaign_Name_Fields that breaks the one-name-per-position rule stops compilation,
// so the Definition_Strings arrays can never hold a null slot.
static_assert(Saved_Positions_Complete());

}  // namespace

std::array<std::string*, TCampaign::kDefinition_Strings> TCampaign::Definition_Strings() {
    std::array<std::string*, kDefinition_Strings> strings{};
    for (const auto& field : Campaign_Name_Fields)
        if (field.Saved_Position > 0) strings[static_cast<std::size_t>(field.Saved_Position - 1)] = &(this->*field.Value);
    return strings;
}

std::array<const std::string*, TCampaign::kDefinition_Strings> TCampaign::Definition_Strings() const {
    // Reuses the non-const version. That version only takes addresses, and the loop turns each one
    // into a const pointer.
    const auto strings = const_cast<TCampaign*>(this)->Definition_Strings();
    std::array<const std::string*, kDefinition_Strings> result{};
    for (std::size_t k = 0; k < strings.size(); ++k) result[k] = strings[k];
    return result;
}

void TCampaign::Set_Current_Location(std::uint16_t map_number, std::string map_name, std::string map_display_name,
                                     double x, double y, double z) {
    Current_Location = {map_number, std::move(map_name), std::move(map_display_name), x, y, z};
}

std::string TCampaign::Get_Current_Map_Music() const {
    const TCampaign_Map* map = Maps.Get(Current_Location.Map_Number);
    // Any map number that Maps.Get does not find, such as one with no system, gives empty music.
    return map ? map->Music_Filename : std::string();
}

int TCampaign::Find_Campaign_Map(std::string_view name) const {
    // Counting down from Map_Count means that when two systems share a name (compared without
    // letter case), the higher index is returned.
    for (int i = Map_Count(); i >= 1; --i)
        if (const TCampaign_Map* map = Maps.Get(i); map && Same_Text(map->Name, name)) return i;
    return 0;
}

int TCampaign::Find_Map_Connection_To(const TCampaign_Map& map, std::string_view destination_name) const {
    const int destination = Find_Campaign_Map(destination_name);
    // An unknown destination answers 0 straight away, so no connection is ever matched against map
    // number 0.
    if (destination == 0) return 0;
    // Connections are compared by destination map number, not by name, and the scan runs downward
    // so the last matching connection wins.
    for (int c = map.Connection_Count(); c >= 1; --c)
        if (const TCampaign_Map_Connection* connection = map.Connections.Get(c);
            connection && connection->Destination_Map_Number == destination)
            return c;
    return 0;
}

void TCampaign::Set_Map_Enemy_Appearance_Group(std::string_view map_name, std::string group) {
    // The group is set only when Maps.Get finds a map at the index Find_Campaign_Map answered. An
    // unknown name gives index 0.
    if (TCampaign_Map* map = Maps.Get(Find_Campaign_Map(map_name))) map->Enemy_Appearance_Group = std::move(group);
}

void TCampaign::Set_Map_System_Type(std::string_view map_name, std::string system_type) {
    if (TCampaign_Map* map = Maps.Get(Find_Campaign_Map(map_name))) map->System_Type = std::move(system_type);
}

void TCampaign::Add_Map_Planet(int map_index, std::uint16_t id, std::uint8_t type, std::string name,
                               std::string second_name, const D3DVECTOR& position, double radius) {
    TCampaign_Map* map = Maps.Get(map_index);
    if (map == nullptr) return;
    map->Planets.Add(std::make_unique<TCampaign_Map_Planet>(
        TCampaign_Map_Planet{id, type, std::move(name), std::move(second_name), position, radius}));
}

void TCampaign::Add_Map_Site(int map_index, std::uint16_t id, std::uint8_t type, std::string name,
                             std::string second_name, const D3DVECTOR& position, double radius,
                             std::string colony_type, std::string landing_site_name) {
    TCampaign_Map* map = Maps.Get(map_index);
    if (map == nullptr) return;
    auto site = std::make_unique<TCampaign_Map_Site>();
    // Fills the planet part of the site through a base-class reference, then sets the site's own
    // fields.
    static_cast<TCampaign_Map_Planet&>(*site) = {id, type, std::move(name), std::move(second_name), position, radius};
    site->Colony_Type = std::move(colony_type);
    site->Landing_Site_Name = std::move(landing_site_name);
    map->Sites.Add(std::move(site));
}

namespace {
// Types 1 .. kTarget_Types index the offset arrays directly, which is why slot 0 of each array
// goes unused.
bool Valid_Target_Type(int target_type) { return target_type >= 1 && target_type <= kTarget_Types; }
}  // namespace

std::int32_t TCampaign::Target_Type_Defense_Offset(int target_type) const {
    // Any type outside 1 .. 19, including 0 and negatives, reads as offset 0.
    return Valid_Target_Type(target_type) ? defense_offsets_[static_cast<std::size_t>(target_type)] : 0;
}

std::int32_t TCampaign::Target_Type_Attack_Offset(int target_type) const {
    return Valid_Target_Type(target_type) ? attack_offsets_[static_cast<std::size_t>(target_type)] : 0;
}

void TCampaign::Set_Target_Type_Defense_Offset(int target_type, std::int32_t offset) {
    // A type outside the range is dropped without any sign of failure.
    if (Valid_Target_Type(target_type)) defense_offsets_[static_cast<std::size_t>(target_type)] = offset;
}

void TCampaign::Set_Target_Type_Attack_Offset(int target_type, std::int32_t offset) {
    if (Valid_Target_Type(target_type)) attack_offsets_[static_cast<std::size_t>(target_type)] = offset;
}

void TCampaign::Remove_Accepted_Job(std::int32_t job_id) {
    // The scan runs from the last accepted job down and returns after the first deletion. If two
    // jobs share an id, only the later one is removed.
    for (int i = Accepted_Jobs.Count(); i >= 1; --i)
        if (const TSpecific_Job* job = Accepted_Jobs.Get(i); job && job->Job_Id == job_id) {
            Accepted_Jobs.Delete(i);
            return;
        }
}

}  // namespace vantorex
