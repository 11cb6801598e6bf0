#include "screens/store_info.h"

namespace vantorex {

int Store_Cell_At(int, int) { return 0; }
int Store_Cell_X(int cell) { return kStore_Cell_Left + kStore_Cell_Pitch * ((cell - 1) % 3); }
int Store_Cell_Y(int cell) { return kStore_Cell_Top + kStore_Cell_Pitch * ((cell - 1) / 3); }
std::int32_t Round_Half_Even(double value) { return static_cast<std::int32_t>(value); }
void Apply_Negotiation(int, int&, int&) {}
std::string Store_Result_Message(TStore_Result) { return {}; }

void TStore_Info::Load_Store(TGame_State&, std::uint16_t, const std::string&, const std::string&, std::uint8_t) {}
void TStore_Info::Settle_On_Close(TGame_State&) {}
void TStore_Info::Clear_Store() { *this = TStore_Info(); }
void TStore_Info::Select_Category(int category) { selected_category_ = category; }
TStore_Info::Cell* TStore_Info::Cell_At(int, int) { return nullptr; }
const TStore_Info::Cell* TStore_Info::Cell_At(int, int) const { return nullptr; }
std::uint16_t TStore_Info::Stock_ID(int, int) const { return 0; }
const std::string& TStore_Info::Stock_Class_Name(int, int) const {
    static const std::string none;
    return none;
}
std::uint16_t TStore_Info::Stock_Level(int, int) const { return 0; }
std::array<std::uint16_t, kStore_Cells> TStore_Info::Selected_Stock() const { return {}; }
std::int32_t TStore_Info::Store_Price(const TGame_State&, std::uint16_t, bool) const { return 0; }
std::int32_t TStore_Info::Store_Price(const TShip_Component&, bool) const { return 0; }
bool TStore_Info::Accepts(const TShip_Component&) const { return true; }
bool TStore_Info::Buy_From_Store(TGame_State&, std::uint16_t) { return false; }
bool TStore_Info::Sell_To_Store(TGame_State&, std::uint16_t) { return false; }
TStore_Result TStore_Info::Inventory_Store_Cell_Click(TGame_State&, THeld_Component&, bool, int, int) {
    return TStore_Result::None;
}
TStore_Result TStore_Info::Sell_Slot_To_Store(TGame_State&, int) { return TStore_Result::None; }

TStore_Info& Store_Info() {
    static TStore_Info store;
    return store;
}

}  // namespace vantorex
