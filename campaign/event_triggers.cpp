// Which events a firing matches: the general rule, the distance rule of
// "Player Within Range Of Space Obj", and the status triggers, which are
// judged on the game state whatever was fired.

#include <charconv>

#include "campaign/campaign.h"
#include "campaign/campaign_events.h"
#include "campaign/character.h"
#include "campaign/event_world_port.h"
#include "foundation/game_options.h"
#include "foundation/text.h"

namespace vantorex {

namespace {

using Trigger = Event_Trigger_Type;

// These types are judged by Status_Trigger on the game state alone, whatever type was fired.
bool Is_Status(std::uint8_t type) { return (type >= 19 && type <= 26) || type == 29 || type == 30; }

// A decimal integer, sign allowed, nothing else; false for any other text.
bool Decimal(const std::string& text, std::int64_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    // "+7" gives 7 and "-7" gives -7; "", a lone "+", "7 " and values past 64 bits all give false.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last;
}

}  // namespace

bool TCampaign_Events_List::Status_Trigger(const TCampaign_Event_Trigger& t) const {
    const TEvent_Context* c = context_;
    // Without a context, every status trigger is false.
    if (c == nullptr) return false;
    std::int64_t a = 0;
    std::int64_t b = 0;
    const Trigger type = static_cast<Trigger>(t.Type);
    switch (type) {
        case Trigger::Status_Mission_Complete:
        case Trigger::Status_Mission_Failed:
        case Trigger::Status_Mission_In_Progress: {
            if (c->Campaign == nullptr) return false;
            const auto status = c->Campaign->Missions.Mission_Status(t.Param(1));
            // Only the status that matches the trigger's own type counts: a completed mission
            // makes Status_Mission_Failed false.
            return (type == Trigger::Status_Mission_Complete && status == Mission_Status_Code::Completed) ||
                   (type == Trigger::Status_Mission_Failed && status == Mission_Status_Code::Failed) ||
                   (type == Trigger::Status_Mission_In_Progress && status == Mission_Status_Code::In_Progress);
        }
        case Trigger::Status_Component_On_Player_Ship:
            // Param 1 is the event id and must fit 32 bits; param 2 is the least count, so 2 needs
            // at least two tagged components aboard.
            return c->World && c->World->Player_Ship_Exists() && Decimal(t.Param(1), a) && Decimal(t.Param(2), b) &&
                   a >= INT32_MIN && a <= INT32_MAX &&
                   c->World->Player_Event_Component_Count(static_cast<std::int32_t>(a)) >= b;
        case Trigger::Status_Player_Has_Cargo_Space:
            // Param 1 is the least number of free slots; a player without a ship never has space.
            return c->World && c->World->Player_Ship_Exists() && Decimal(t.Param(1), a) &&
                   c->World->Player_Free_Cargo_Slots() >= a;
        case Trigger::Status_No_Enemy_Ships_In_System:
            // True only when no live ship carries the name and the campaign reports no appearance
            // pending under it, so a waiting ambush keeps the system from counting as clear.
            return c->World && c->Campaign && !c->World->Ship_With_Event_Name_In_System(t.Param(1)) &&
                   !c->Campaign->Enemy_Appearance_Pending(t.Param(1));
        case Trigger::Status_Player_Has_Credits:
            // Credits equal to the amount are enough.
            return c->Character && Decimal(t.Param(1), a) && a <= c->Character->Credits;
        case Trigger::Status_Player_Num_Jobs_Completed:
            // Param 1 selects which completed jobs are counted; param 2 is the least count.
            return c->Character && Decimal(t.Param(2), b) && c->Character->Completed_Job_Count(t.Param(1)) >= b;
        case Trigger::Status_Game_Date_After_Date:
            // Both date tests are strict: on the given stardate itself, neither After nor Before
            // is true.
            return c->Options && Decimal(t.Param(1), a) && a < c->Options->Stardate_Counter;
        case Trigger::Status_Game_Date_Before_Date:
            return c->Options && Decimal(t.Param(1), a) && a > c->Options->Stardate_Counter;
        default:
            return false;
    }
}

bool TCampaign_Events_List::Trigger_Matches(const TCampaign_Event_Trigger& t, std::uint8_t type,
                                            const std::string (&p)[4]) const {
    // Status triggers are checked before the type, so they can match on any firing.
    if (Is_Status(t.Type)) return Status_Trigger(t);
    // Type 0 never matches, even when fired as 0.
    if (t.Type != type || t.Type == 0) return false;
    if (static_cast<Trigger>(t.Type) == Trigger::Player_Within_Range_Of_Space_Obj) {
        std::int64_t distance = 0;
        std::int64_t range = 0;
        // Only params 1 and 2 compare as text; fired param 3 is the distance, which must be a
        // whole number no greater than the trigger's range. Distance 400 against range 500
        // matches; 600 does not.
        return Same_Text(t.Param(1), p[0]) && Same_Text(t.Param(2), p[1]) && Decimal(p[2], distance) &&
               Decimal(t.Param(3), range) && distance <= range;
    }
    for (int k = 0; k < 4; ++k) {
        const std::string& param = t.Params[static_cast<std::size_t>(k)];
        // An empty trigger param matches anything; any other must equal the fired param, ignoring
        // case.
        if (!param.empty() && !Same_Text(param, p[k])) return false;
    }
    return true;
}

bool TCampaign_Events_List::Event_Matches(const TCampaign_Event& event, std::uint8_t type,
                                          const std::string (&p)[4]) const {
    int matched = 0;
    for (const auto& trigger : event.Triggers)
        if (Trigger_Matches(trigger, type, p)) ++matched;
    const std::string conditional = Lower_Case(event.Conditional);
    // "or" needs one matching trigger and "and" or an empty word needs all of them; any other word
    // never matches.
    if (conditional == "or") return matched > 0;
    if (conditional == "and" || conditional.empty()) return matched == event.Trigger_Count();
    return false;
}

bool TCampaign_Events_List::Number(const std::string& text, std::int64_t& value, std::string_view what) const {
    // The log line names the result, so a bad parameter shows up in the log rather than being
    // treated as 0.
    if (Decimal(text, value)) return true;
    Log("Event result " + std::string(what) + ": \"" + text + "\" is not a whole number; the result does nothing");
    return false;
}

}  // namespace vantorex
