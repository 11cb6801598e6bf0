// Finding controls by name as the screen shows them: hidden parents hide
// their children, the top-most of two namesakes wins, OnTop dialogs lie
// over later ones, and a message box inside a dialog is the top dialog.

#include "ui/control_lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vantorex {
namespace {

struct Control_Lookup : testing::Test {
    TDisplay_Class root{nullptr, nullptr};
    std::vector<std::unique_ptr<TDisplay_Class>> made;

    void SetUp() override {
        root.Setup("Main Window", 0, 0, 1024, 768, false);
        root.Set_Visible(true);
    }
    TDisplay_Class& Add(TDisplay_Class& parent, const std::string& name, bool modal = false) {
        made.push_back(std::make_unique<TDisplay_Class>(nullptr, nullptr));
        TDisplay_Class& control = *made.back();
        control.Setup(name, 0, 0, 10, 10, modal);
        control.Set_Visible(true);
        parent.Add_Child_Control(&control);
        return control;
    }
};

TEST_F(Control_Lookup, OnlyShownControlsAreFoundAndTheTopMostNamesakeWins) {
    TDisplay_Class& inventory = Add(root, "Dlg Inventory", true);
    TDisplay_Class& close = Add(inventory, "Close");
    TDisplay_Class& planet = Add(root, "Dlg Planet", true);
    TDisplay_Class& planet_close = Add(planet, "Close");
    EXPECT_EQ(Find_Shown_Control(root, "Main Window"), &root);
    EXPECT_EQ(Find_Shown_Control(root, "Close"), &planet_close);
    EXPECT_EQ(Find_Shown_Control(inventory, "Close"), &close);
    planet.Set_Visible(false);
    EXPECT_FALSE(Control_Shown(planet_close));
    EXPECT_EQ(Find_Shown_Control(root, "Close"), &close);
    close.Kill = true;
    EXPECT_EQ(Find_Shown_Control(root, "Close"), nullptr);
    EXPECT_EQ(Find_Shown_Control(root, "Nothing"), nullptr);
    root.Set_Visible(false);
    EXPECT_EQ(Find_Shown_Control(root, "Main Window"), nullptr);
}

TEST_F(Control_Lookup, TheTopDialogIsTheOneThePlayerSeesOnTop) {
    EXPECT_EQ(Top_Dialog(root), nullptr);
    Add(root, "Main Button 1");  // HUD buttons are no dialogs
    EXPECT_EQ(Top_Dialog(root), nullptr);
    TDisplay_Class& message = Add(root, "Dlg Message", true);
    message.Set_OnTop(true);
    TDisplay_Class& inventory = Add(root, "Dlg Inventory", true);
    EXPECT_EQ(Top_Dialog(root), &message);  // OnTop over a later sibling
    message.Set_Visible(false);
    EXPECT_EQ(Top_Dialog(root), &inventory);
    TDisplay_Class& question = Add(inventory, "General Message 1", true);
    Add(inventory, "Close");
    EXPECT_EQ(Top_Dialog(root), &question);
    question.Kill = true;
    EXPECT_EQ(Top_Dialog(root), &inventory);
    // Not modal, but named as a dialog.
    TDisplay_Class& menu = Add(root, "Dlg Start Menu");
    EXPECT_EQ(Top_Dialog(root), &menu);
}

}  // namespace
}  // namespace vantorex
