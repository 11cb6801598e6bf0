#pragma once
// "Repair Options": the small box the outfitting screen opens at a spacedock.
// It offers two repairs, the internal damage (hull, armor, energy, crew) and
// the cargo damage, each with the price the outfitting screen quoted, and
// answers which of them the player accepted. It pays and repairs nothing
// itself; Quote_Repairs and Do_Repairs below are the outfitting screen's
// halves of the job.
//
// "OK" accepts the checked options; "Cancel" and Escape accept nothing, so a
// player backing out of the box never spends credits.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "screens/dlg_screen_dialog.h"
#include "screens/screen_names.h"

namespace vantorex {

class TCharacter;
class TShip;
class TStore_Info;

class TDC_Dlg_Repair_Options : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 542;
    static constexpr const char* kLabels[2] = {"Repair Internal Damage", "Repair Cargo Damage"};
    // Result: 0 while open, 1 cancelled, 2 accepted.
    static constexpr int kCancelled = static_cast<int>(TRepair_Options_Result::Cancelled);
    static constexpr int kAccepted = static_cast<int>(TRepair_Options_Result::Accepted);

    TDC_Dlg_Repair_Options(TWDirectX* direct_x, TComponent* owner_form);
    ~TDC_Dlg_Repair_Options() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    void Child_Killed(const std::string&) override {}
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    // Option k (1 internal, 2 cargo) costs that much; `affordable` says the
    // quote is the whole repair, not one cut short by the credits. An
    // option that costs nothing is unchecked and disabled.
    void Set_Repair_Option(int k, std::int32_t cost, bool affordable);
    // Both false unless the box was accepted; then the checked options.
    void Get_Repair_Choice(bool& option_1, bool& option_2) const;

    std::int32_t Cost(int k) const { return costs_.at(static_cast<std::size_t>(k - 1)); }
    bool Affordable(int k) const { return affordable_.at(static_cast<std::size_t>(k - 1)); }
    // "Repair Internal Damage (All)" or "... (Some)".
    std::string Option_Text(int k) const;

    TDC_Text_Button& Cancel_Button() { return *buttons_[0]; }
    TDC_Text_Button& OK_Button() { return *buttons_[1]; }
    TDC_Button_Toggle& Option(int k) { return *options_.at(static_cast<std::size_t>(k - 1)); }

protected:
    void Button_Click(const std::string& name) override;

private:
    std::array<std::unique_ptr<TDC_Text_Button>, 2> buttons_;
    std::array<std::unique_ptr<TDC_Button_Toggle>, 2> options_;
    std::array<std::int32_t, 2> costs_{};
    std::array<bool, 2> affordable_{};
};

// The two quotes the box shows: the ship's repair cost of each kind at the
// store's unit costs, capped at the credits.
struct TRepair_Quotes {
    std::array<std::int32_t, 2> Cost{};
    std::array<bool, 2> Affordable{};
};
TRepair_Quotes Quote_Repairs(const TShip& ship, std::int32_t credits, const TStore_Info& store);

// Carries out the accepted repairs: the chosen quotes together must be
// within the credits, else nothing happens. The player pays what the work
// done cost, at most the quotes. Answers the text of the "Repair All"
// message; empty when nothing was chosen.
std::string Do_Repairs(TShip& ship, TCharacter& character, const TStore_Info& store, const TRepair_Quotes& quotes,
                       bool option_1, bool option_2);

}  // namespace vantorex
