/*
 * Chooses the site definition for a planet, keeps track of its checked section, and decides
 * whether the player may enter that section. The constructor restores the section last checked on
 * the same planet from the shared TLast_Planet_Section record and resets that record for a new
 * planet. Press keeps both in step. Go_To_Area checks the section's centre key against the sites
 * the character has paid for and the campaign's restricted lists, and keeps a credits fee for
 * Pay_Fee to charge afterwards.
 */
#include "screens/planet_sections.h"

#include <algorithm>

#include "campaign/campaign.h"
#include "campaign/character.h"
#include "database/site_classes.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"

namespace vantorex {

const TSite_Class* Find_Planet_Site_Class(const TDefinition_Set<TSite_Class>& sites, std::string_view site_type) {
    const TSite_Class* found = nullptr;
    const TSite_Class* fallback = nullptr;
    for (int i = 1; i <= sites.Count(); ++i) {
        const TSite_Class* site = sites.Get(i);
        if (!site) continue;
        // The last site with a matching name wins; "default" is used only when no site matches.
        if (Same_Text(site->Site_Name, site_type)) found = site;
        if (Same_Text(site->Site_Name, "default")) fallback = site;
    }
    return found ? found : fallback;
}

TPlanet_Sections::TPlanet_Sections(const TSite_Class* site, std::uint16_t planet_id, TLast_Planet_Section& last)
    : site_(site), last_(last) {
    if (site_) {
        // The lists hold only the sections of a known type, whatever count
        // the file gave.
        count_ = std::min<int>({static_cast<int>(site_->Section_Names.size()),
                                site_->Section_Types.Count(),
                                static_cast<int>(site_->Section_Center_IDs.size()), kMax_Planet_Sections});
    }
    checked_ = count_ >= 1 ? 1 : 0;
    // Restoring happens before the reset below, so a section saved for another planet is never
    // used, and a saved section past this site's count falls back to section 1.
    if (last_.Planet_ID == planet_id && last_.Section >= 1 && last_.Section <= count_) checked_ = last_.Section;
    if (last_.Planet_ID != planet_id) last_ = {planet_id, 0};
}

void TPlanet_Sections::Press(int section) {
    if (section < 1 || section > count_) return;
    checked_ = section;
    last_.Section = section;
}

std::string TPlanet_Sections::Section_Name(int section) const {
    if (section < 1 || section > count_) return {};
    return site_->Section_Names[static_cast<std::size_t>(section - 1)];
}

std::uint8_t TPlanet_Sections::Section_Type(int section) const {
    if (section < 1 || section > count_) return 0;
    return site_->Section_Types.Get_Item(section);
}

std::string TPlanet_Sections::Section_Key(int section) const {
    if (section < 1 || section > count_) return {};
    return Lower_Case(site_->Section_Center_IDs[static_cast<std::size_t>(section - 1)]);
}

TGo_To_Area TPlanet_Sections::Go_To_Area(const TCampaign& campaign, const TCharacter& character) {
    if (checked_ == 0) return TGo_To_Area::Nothing;
    const std::string key = Section_Key(checked_);
    if (key.empty() || character.Site_Fee_Paid(key)) return TGo_To_Area::Enter;
    const auto& keys = campaign.Restricted_Site_Centre_Ids;
    // The restricted lists run in parallel: a match at index i takes its kind and amount from item
    // i, with an empty kind or zero amount when those lists are shorter.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!Same_Text(keys[i], key)) continue;
        const std::string kind =
            i < campaign.Restricted_Site_Restrictions.size() ? campaign.Restricted_Site_Restrictions[i] : "";
        const int item = static_cast<int>(i) + 1;
        const std::int32_t amount =
            item <= campaign.Restricted_Site_Amounts.Count() ? campaign.Restricted_Site_Amounts.Get_Item(item) : 0;
        // Any kind other than credits, including a missing one, keeps the player out.
        if (!Same_Text(kind, "Credits")) return TGo_To_Area::Restricted;
        fee_ = amount;
        fee_key_ = key;
        // Only credit fees are kept for Pay_Fee; a fee equal to the character's credits can still
        // be paid.
        return amount > character.Credits ? TGo_To_Area::Cannot_Pay : TGo_To_Area::Ask_Fee;
    }
    return TGo_To_Area::Enter;
}

void TPlanet_Sections::Pay_Fee(TCharacter& character) {
    if (fee_key_.empty()) return;
    character.Subtract_Credits(fee_);
    character.Add_Paid_Site(fee_key_);
    fee_key_.clear();
    fee_ = 0;
}

std::string Fee_Too_High_Text(std::int32_t fee) {
    return "You need " + Format_Thousands(fee) + " credits for the entry fee to this site.";
}

std::string Fee_Question_Text(std::int32_t fee) {
    return "This site requires an entry fee of " + std::to_string(fee) + " credits. Do you wish to pay the fee and enter?";
}

}  // namespace vantorex
