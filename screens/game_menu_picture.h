#pragma once
// Written by tools/make_ui_images.py with Dlg_GameMenu.bmp, from the
// rows of kGame_Menu_Buttons: run it again after changing them.

namespace vantorex::game_menu_picture {

inline constexpr int kChoices = 7;  // a well each, in one column
inline constexpr int kFirst_Top = 36;
inline constexpr int kPitch = 41;  // from one choice's top to the next
inline constexpr int kClose_Top = 330;  // Close's well, apart at the foot
inline constexpr int kWidth = 240;
inline constexpr int kHeight = 390;
inline constexpr int kButton_Width = 196;

}  // namespace vantorex::game_menu_picture
