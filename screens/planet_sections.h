#pragma once
// What the planet screen decides, apart from drawing: which site definition
// a planet lands at, which of its sections is checked (remembered per
// planet between visits), and whether "Go To Area" enters the section or
// first asks for its entry fee.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/definition_set.h"

namespace vantorex {

class TCampaign;
class TCharacter;
class TSite_Class;

inline constexpr int kMax_Planet_Sections = 6;

// The last site definition named like the planet's site type (any case);
// failing that the last one named "default"; else null.
const TSite_Class* Find_Planet_Site_Class(const TDefinition_Set<TSite_Class>& sites, std::string_view site_type);

// The planet and section last chosen: they outlive the screen.
struct TLast_Planet_Section {
    std::uint16_t Planet_ID = 0;
    int Section = 0;
};

enum class TGo_To_Area {
    Nothing,      // no section is checked
    Enter,        // the section may be entered
    Ask_Fee,      // the fee must be agreed to first (Fee, Key)
    Cannot_Pay,   // the fee is more than the credits held (Fee)
    Restricted,   // a restriction other than credits: no way in
};

class TPlanet_Sections {
public:
    // Opens the planet: `site` may be null (no sections); the last section
    // chosen at this same planet is checked again, else section 1.
    TPlanet_Sections(const TSite_Class* site, std::uint16_t planet_id, TLast_Planet_Section& last);

    int Count() const { return count_; }
    // 0 when none is checked.
    int Checked() const { return checked_; }
    // A press on a shown section checks it alone; a press on the checked one
    // keeps it checked.
    void Press(int section);

    std::string Section_Name(int section) const;
    std::uint8_t Section_Type(int section) const;
    // The section's centre ID in lower case.
    std::string Section_Key(int section) const;

    // "Go To Area": the fee of a restricted section not yet paid for is
    // asked before the section is entered.
    TGo_To_Area Go_To_Area(const TCampaign& campaign, const TCharacter& character);
    // The fee agreed to: paid once, the site remembered as paid.
    void Pay_Fee(TCharacter& character);

    std::int32_t Fee() const { return fee_; }
    const std::string& Fee_Key() const { return fee_key_; }

private:
    const TSite_Class* site_;
    TLast_Planet_Section& last_;
    int count_ = 0;
    int checked_ = 0;
    std::int32_t fee_ = 0;
    std::string fee_key_;
};

// "You need 12,000 credits ..." and "This site requires ...": the fee texts.
std::string Fee_Too_High_Text(std::int32_t fee);
std::string Fee_Question_Text(std::int32_t fee);

}  // namespace vantorex
