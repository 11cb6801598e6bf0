#pragma once
// The effects of one component definition, one enemy definition or one
// component instance: what the thing gives a ship (more crew, a shield
// maximum, a resistance, a bonus, a permission such as the radar display).
//
// Each effect has a type (Effect_Type, 1 .. 53; 0 for a type text the data
// file got wrong), a base amount and an amount per level. Its value at a level
// is the base plus one step per level above the first, reduced by a
// percentage (the component's damage).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantorex {

class TData_File_Loader;
class TValue_Reader;
class TValue_Writer;

struct TEffect {
    std::uint8_t Type = 0;
    double Base_Amount = 0.0;
    double Amount_Per_Level = 0.0;

    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Byte(self.Type);
        io.Float(self.Base_Amount, self.Amount_Per_Level);
    }
    friend bool operator==(const TEffect&, const TEffect&) = default;
};

class TEffect_List {
public:
    int Get_Effect_Count() const { return static_cast<int>(effects_.size()); }
    // Effect i (1 .. count); any other position raises EListError.
    int Get_Effect_Type(int i) const { return Get_Effect(i).Type; }
    const TEffect& Get_Effect(int i) const;

    // Appends one effect; answers its position.
    int Add_Effect(std::uint8_t type, double base_amount, double amount_per_level);
    void Clear() { effects_.clear(); }

    // Empties this list and copies every effect of the source.
    void Assign_Effect_List(const TEffect_List& source);

    // Stream form: a word (count), then each effect. Loading replaces the
    // list with the effects read. A damaged stream raises Game_Error and
    // leaves the list as it was, not emptied or half read: a load that fails
    // is reported, and what was running goes on with its abilities whole.
    // Both answer true.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Record(self.effects_);
    }
    bool Save_Effect_List(TValue_Writer& writer) const;
    bool Load_Effect_List(TValue_Reader& reader);

    bool Has_Effect_Type(int type) const;
    // Removes effect i (1 .. count; else EListError); later ones move down.
    void Delete_Effect(int i);

    // (base + (level - 1) * per level) * (100 - reduction) / 100.
    double Get_Effect_Amount(int i, int level, double reduction_percent) const;
    // Sum of Get_Effect_Amount over the effects of that type; 0 when none.
    double Get_Total_Effect_Amount(int type, int level, double reduction_percent) const;
    // True when an effect adds to a current amount (Is_Amount_Effect).
    bool Has_Amount_Effect() const;

    // Reads the effects from the loader's current record: prefix + "Number of
    // Effects" and, for each effect i, prefix + "Effect i Type", "... Base
    // Amount" and "... Amount Per Level". A number above 0 makes the list that
    // many effects, each read afresh; a record without effects (the number 0
    // or missing) leaves the list as it was. Missing fields add the loader's missing-field line; a type text that is
    // no effect name (exact letter case) is reported as an unknown value and
    // leaves that effect at type 0 with amounts 0.
    void Load_Effect_List_From_Record(std::string_view prefix, TData_File_Loader& loader);

    // The display line of effect i (Get_Effect_Description).
    std::string Get_Effect_Text(int i, int level, double reduction_percent) const;

    friend bool operator==(const TEffect_List&, const TEffect_List&) = default;

private:
    std::vector<TEffect> effects_;  // effect i at effects_[i - 1]
};

// The amount of an effect at a level with a reduction, as Get_Effect_Amount.
// A ship's recalculation asks it for every ability of every component at
// each hit and regeneration, so it is worked here where callers inline it.
// Every level goes into the sum as it is: a component made in play is at
// level 1 or above, and one read from a file at level 0 has one step less
// than the base.
inline double Effect_Amount(double base_amount, double amount_per_level, int level, double reduction_percent) {
    return (base_amount + (level - 1) * amount_per_level) * (100.0 - reduction_percent) / 100.0;
}

// The line the screens show for an effect, e.g. "+ 5 Crew", "250 Propulsion",
// "+ 0.50 Hull Regeneration", "Allows System Map"; empty for the types that
// show nothing and for codes outside 1 .. 53.
std::string Get_Effect_Description(int type, double base_amount, double amount_per_level, int level,
                                   double reduction_percent);

}  // namespace vantorex
