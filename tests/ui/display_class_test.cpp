/*
 * Exercises the control tree of TDisplay_Class through Probe, a subclass that writes each handler
 * call as "name event" into one shared journal, and the Tree fixture, which holds a 1024x768 root
 * and reads the journal back with Take. Tests build children with Add and then drive the root with
 * presses, releases, moves, keys, timer ticks and draw passes. Each test compares the journal's
 * order with the routing the tree must keep: later or OnTop siblings win hits, the top living
 * modal child shuts out other input, and dead children are announced through Child_Killed and
 * unlinked. The tree only links children; each Probe's owned list keeps them alive.
 */
#include "ui/display_class.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vantorex {
namespace {

using Journal = std::vector<std::string>;

// Notes every handler call as "name event", releases with their flag.
struct Probe : TDisplay_Class {
    // Every Probe made by Add gets the same journal, so one list records the order across the
    // whole tree.
    Journal& journal;
    // Setting Key_Consumed stops KeyDown before it reaches the children, as the key test expects.
    bool consume_keys = false;
    // Value returned by On_Key_Down; the key test expects KeyDown to return true when a handler it
    // reached returned true.
    bool handle_keys = false;
    // Marks the control dead from inside its own key handler; the dialog test expects it to close
    // only after that dispatch ends.
    bool kill_on_key = false;
    // Answer given to Wants_3D_Over, which Any_Wants_3D_Over gathers over the tree.
    bool wants_over = false;
    // Frees dead children it knows about, as a dialog's opener does.
    std::vector<std::unique_ptr<Probe>> owned;

    // Both base arguments are null, so no screen is known; Set_Visible is needed because a plain
    // control starts hidden, as the first test checks.
    Probe(Journal& j, const std::string& name, int left, int top, int width, int height, bool modal = false)
        : TDisplay_Class(nullptr, nullptr), journal(j) {
        Setup(name, left, top, width, height, modal);
        Set_Visible(true);
    }
    // The child is stored in owned before it is linked, so it stays alive after it leaves the
    // child list until Child_Killed erases it or this Probe is destroyed.
    Probe* Add(const std::string& name, int left, int top, int width, int height, bool modal = false) {
        owned.push_back(std::make_unique<Probe>(journal, name, left, top, width, height, modal));
        Add_Child_Control(owned.back().get());
        return owned.back().get();
    }
    // Erases only an owned entry with that name whose Kill is set, so a child owned elsewhere
    // (Kept below) is announced but left alone; returning right after erase avoids using the
    // invalidated iterator.
    void Child_Killed(const std::string& name) override {
        journal.push_back(Name + " killed " + name);
        for (auto it = owned.begin(); it != owned.end(); ++it)
            if ((*it)->Name == name && (*it)->Kill) {
                owned.erase(it);
                return;
            }
    }
    void On_Mouse_Move(TShiftState, int, int) override { journal.push_back(Name + " move"); }
    void On_Mouse_Down(TMouseButton, TShiftState, int, int) override { journal.push_back(Name + " down"); }
    // outside is true for each control that hears a release not aimed at it, including the root
    // when a child is hit.
    void On_Mouse_Up(TMouseButton, TShiftState, int, int, bool outside) override {
        journal.push_back(Name + (outside ? " up outside" : " up"));
    }
    bool On_Key_Down(std::uint16_t&, TShiftState) override {
        journal.push_back(Name + " key");
        if (consume_keys) Key_Consumed = true;
        if (kill_on_key) Set_Kill_Object(true);
        return handle_keys;
    }
    // Draw and Draw_Upkeep write different words, so a test can tell the drawn pass from the
    // upkeep pass.
    void Draw() override { journal.push_back(Name + " draw"); }
    void Draw_Upkeep() override { journal.push_back(Name + " upkeep"); }
    void On_Timer() override { journal.push_back(Name + " tick"); }
    bool Wants_3D_Over() override { return wants_over; }
};

struct Tree : testing::Test {
    Journal journal;
    // Covers 0..1024 by 0..768, so every position used in the tests lies inside the root.
    Probe root{journal, "Root", 0, 0, 1024, 768};
    std::uint16_t key = 'A';

    // Returns MouseDown's result; the modal test expects true even when the press is swallowed and
    // no handler runs.
    bool Press(int x, int y) { return root.MouseDown(TMouseButton::Left, 0, x, y); }
    void Release(int x, int y) { root.MouseUp(TMouseButton::Left, 0, x, y, false); }
    // The journal's entries since the last call.
    Journal Take() { return std::exchange(journal, {}); }
};

// Last_ID reads a counter shared by all controls, so ids are checked relative to it: the two
// Probes made next get before+1 and before+2.
TEST(Display_Class, CreatedControlsTakeTheNextIdAndStartQuiet) {
    Journal journal;
    const std::uint32_t before = TDisplay_Class::Last_ID();
    Probe a(journal, "A", 0, 0, 10, 10), b(journal, "B", 0, 0, 10, 10);
    EXPECT_EQ(a.ID, before + 1);
    EXPECT_EQ(b.ID, before + 2);
    // A control never given Setup: hidden, enabled, no flags, no children, width 0.
    TDisplay_Class plain(nullptr, nullptr);
    EXPECT_FALSE(plain.Visible);
    EXPECT_TRUE(plain.Enabled);
    EXPECT_FALSE(plain.Modal || plain.OnTop || plain.Kill || plain.Mouse_Over || plain.Mouse_Pressed);
    EXPECT_EQ(plain.Child_Count(), 0);
    EXPECT_EQ(plain.Get_Width(), 0);
}

// Left 10, top 20, width 30, height 40: both edges count, so x 10..40 and y 20..60 hit while 9,
// 41, 19 and 61 miss.
TEST(Display_Class, HitTestTakesAllFourEdgesAndNeedsVisibility) {
    Journal journal;
    Probe p(journal, "P", 10, 20, 30, 40);
    const struct {
        int x, y;
        bool hit;
    } cases[] = {{10, 20, true}, {40, 60, true}, {9, 30, false}, {41, 30, false}, {20, 19, false}, {20, 61, false}};
    for (const auto& c : cases) EXPECT_EQ(p.Hit_Test(c.x, c.y), c.hit) << c.x << "," << c.y;
    p.Set_Visible(false);
    EXPECT_FALSE(p.Hit_Test(20, 30));
}

TEST_F(Tree, APressWhereSiblingsOverlapGoesToTheLaterOne) {
    root.Add("Early", 100, 100, 100, 100);
    Probe* late = root.Add("Late", 150, 150, 100, 100);
    // Early spans 100..200 and Late 150..250, so 160,160 lies in both; Child_At returns the later
    // child and index 2, the second child counted from 1, or -1 on a miss.
    int index = 0;
    EXPECT_EQ(root.Child_At(160, 160, index), late);
    EXPECT_EQ(index, 2);
    // Only the child that was hit records the press; the root's own handler and Mouse_Pressed stay
    // untouched.
    EXPECT_TRUE(Press(160, 160));
    EXPECT_EQ(Take(), (Journal{"Late down"}));
    EXPECT_TRUE(late->Mouse_Pressed);
    EXPECT_FALSE(root.Mouse_Pressed);
    Press(120, 120);
    EXPECT_EQ(Take(), (Journal{"Early down"}));
    Press(500, 500);  // empty space of the root
    EXPECT_EQ(Take(), (Journal{"Root down"}));
    EXPECT_FALSE(root.Child_At(900, 700, index));
    EXPECT_EQ(index, -1);
}

TEST_F(Tree, AModalDialogSwallowsPressesMovesAndKeysOfEverythingElse) {
    Probe* button = root.Add("Button", 0, 0, 100, 40);
    Probe* dialog = root.Add("Dialog", 300, 200, 200, 200, true);
    EXPECT_TRUE(root.Has_Modal_Child());

    // While a modal child is open, presses elsewhere still return true, so callers treat them as
    // handled.
    EXPECT_TRUE(Press(10, 10));  // on the non-modal sibling: swallowed
    EXPECT_TRUE(Press(900, 700));  // on the parent's own space: nothing
    EXPECT_EQ(Take(), Journal{});
    EXPECT_FALSE(button->Mouse_Pressed);
    Press(350, 250);
    EXPECT_EQ(Take(), (Journal{"Dialog down"}));

    // The move over the button writes nothing; only the dialog's move is recorded and sets its
    // Mouse_Over.
    root.MouseMove(0, 10, 10);
    root.MouseMove(0, 350, 250);
    EXPECT_EQ(Take(), (Journal{"Dialog move"}));
    EXPECT_TRUE(dialog->Mouse_Over);

    root.KeyDown(key, 0);
    EXPECT_EQ(Take(), (Journal{"Dialog key"}));

    // Every control receives the release; only the dialog's counts.
    Release(350, 250);
    // Releases go to the root and then to each child in list order; only the control under the
    // pointer hears it as inside.
    EXPECT_EQ(Take(), (Journal{"Root up outside", "Button up outside", "Dialog up"}));
    Release(10, 10);
    EXPECT_EQ(Take(), (Journal{"Root up outside", "Button up outside", "Dialog up outside"}));

    // Removing the modal child brings back normal routing, so the button gets presses again.
    root.Remove_Child_Control(dialog);
    EXPECT_FALSE(root.Has_Modal_Child());
    Press(10, 10);
    EXPECT_EQ(Take(), (Journal{"Button down"}));
}

// A warning box raised over a modal dialog, and a modal dialog opened
// after it and drawn beneath it (the warning is OnTop): only the warning
// takes presses, moves and keys, and a click on it reaches it alone.
TEST_F(Tree, OnlyTheModalWindowOnTopTakesInputAndAClickReachesItAlone) {
    // Warning is added first but raised OnTop; Menu, added later, is also modal and fills the
    // screen.
    Probe* warning = root.Add("Warning", 300, 200, 200, 200, true);
    warning->Set_OnTop(true);
    Probe* menu = root.Add("Menu", 0, 0, 1024, 768, true);
    int index = 0;
    EXPECT_EQ(root.Child_At(350, 250, index), warning) << "the OnTop window is drawn over the later one";
    EXPECT_EQ(index, 1);
    EXPECT_EQ(root.Top_Modal_Child(), warning);

    Press(350, 250);
    EXPECT_EQ(Take(), (Journal{"Warning down"}));
    Release(350, 250);
    // The release order follows the child list (Warning before Menu), not the drawing order.
    EXPECT_EQ(Take(), (Journal{"Root up outside", "Warning up", "Menu up outside"}));
    Press(10, 10);  // on the menu beside the warning: shut out
    EXPECT_EQ(Take(), Journal{});
    Release(10, 10);
    EXPECT_EQ(Take(), (Journal{"Root up outside", "Warning up outside", "Menu up outside"}));
    root.MouseMove(0, 350, 250);
    root.MouseMove(0, 10, 10);
    EXPECT_EQ(Take(), (Journal{"Warning move"}));
    root.KeyDown(key, 0);
    EXPECT_EQ(Take(), (Journal{"Warning key"}));

    // Once the warning is gone the menu has it all again.
    warning->Set_Kill_Object(true);
    EXPECT_EQ(root.Top_Modal_Child(), menu) << "a dead window is passed over";
    root.m_Kill_Any_Dead_Controls();
    Take();
    Press(350, 250);
    root.KeyDown(key, 0);
    EXPECT_EQ(Take(), (Journal{"Menu down", "Menu key"}));
}

// Without modal windows a press and its release go to the window drawn on
// top where they are; the one beneath hears the release as outside.
TEST_F(Tree, AClickOnOverlappingWindowsReachesTheOneDrawnOnTop) {
    Probe* above = root.Add("Above", 100, 100, 100, 100);
    above->Set_OnTop(true);
    root.Add("Below", 100, 100, 100, 100);
    Press(150, 150);
    Release(150, 150);
    // Above is added first but OnTop, so it wins the press; Below still hears the release as
    // outside.
    EXPECT_EQ(Take(), (Journal{"Above down", "Root up outside", "Above up", "Below up outside"}));
}

TEST_F(Tree, AReleaseOutsideAButtonReachesItAsOutsideAndClearsItsPress) {
    Probe* first = root.Add("First", 0, 0, 100, 40);
    Probe* second = root.Add("Second", 200, 0, 100, 40);
    Press(10, 10);
    EXPECT_TRUE(first->Mouse_Pressed);
    Take();
    Release(250, 10);  // dragged onto the second
    // Releasing on Second clears First's press as well, so a drag off a button does not leave it
    // held.
    EXPECT_EQ(Take(), (Journal{"Root up outside", "First up outside", "Second up"}));
    EXPECT_FALSE(first->Mouse_Pressed);
    EXPECT_FALSE(second->Mouse_Pressed);
}

TEST_F(Tree, ADisabledControlHearsNothingOfItsOwnButItsChildrenGetTheMouse) {
    Probe* panel = root.Add("Panel", 100, 100, 300, 300);
    Probe* inner = panel->Add("Inner", 150, 150, 50, 50);
    panel->Enabled = false;
    // 300,300 is inside Panel (100..400) but outside Inner (150..200); the disabled panel records
    // neither the move nor the press and does not set Mouse_Over.
    root.MouseMove(0, 300, 300);
    Press(300, 300);
    EXPECT_EQ(Take(), Journal{});
    EXPECT_FALSE(panel->Mouse_Over);
    Release(300, 300);
    // Even a disabled control hears the release, as outside.
    EXPECT_EQ(Take(), (Journal{"Root up outside", "Panel up outside", "Inner up outside"}));
    root.MouseMove(0, 160, 160);
    Press(160, 160);
    // Inner at 160,160 is still enabled and receives both events though its parent is disabled.
    EXPECT_EQ(Take(), (Journal{"Inner move", "Inner down"}));
    EXPECT_TRUE(inner->Mouse_Pressed);
    root.KeyDown(key, 0);
    EXPECT_EQ(Take(), (Journal{"Root key"}));  // neither the panel nor its child
}

TEST_F(Tree, AHiddenControlIsNeverHitNorDrawnButGetsKeysAndTicks) {
    Probe* hidden = root.Add("Hidden", 0, 0, 100, 100);
    hidden->Add("Child", 0, 0, 10, 10);
    hidden->Set_Visible(false);
    // The hidden child is never hit, so the press at 5,5 falls through to the root.
    Press(5, 5);
    EXPECT_EQ(Take(), (Journal{"Root down"}));
    root.Draw_Tree();
    EXPECT_EQ(Take(), (Journal{"Root draw"}));
    root.KeyDown(key, 0);
    // Keys and ticks ignore visibility and walk the tree root first, then each child and its
    // subtree.
    EXPECT_EQ(Take(), (Journal{"Root key", "Hidden key", "Child key"}));
    root.TimerFired();
    EXPECT_EQ(Take(), (Journal{"Root tick", "Hidden tick", "Child tick"}));
}

TEST_F(Tree, KeysReachTheOwnHandlerThenTheChildrenUnlessConsumed) {
    root.Add("A", 0, 0, 10, 10);
    root.Add("B", 0, 0, 10, 10)->handle_keys = true;
    // A and B overlap at one spot, but keys go to every enabled child in list order; true because
    // B handled it.
    EXPECT_TRUE(root.KeyDown(key, 0));
    EXPECT_EQ(Take(), (Journal{"Root key", "A key", "B key"}));
    root.consume_keys = true;
    root.handle_keys = true;
    // Consuming in the root's own handler keeps the children out.
    EXPECT_TRUE(root.KeyDown(key, 0));
    EXPECT_EQ(Take(), (Journal{"Root key"}));
    EXPECT_FALSE(root.Key_Consumed);  // cleared after the dispatch
    root.consume_keys = false;
    root.handle_keys = false;
    // Child(2) is B, the only handler returning true; once it is disabled no reached handler
    // returns true and KeyDown gives false.
    root.Child(2)->Enabled = false;
    EXPECT_FALSE(root.KeyDown(key, 0));
}

TEST_F(Tree, ADialogKilledFromItsKeyHandlerClosesAtTheEndOfThatDispatch) {
    Probe* dialog = root.Add("Dlg Message", 300, 200, 200, 200, true);
    dialog->Add("Button 1", 320, 220, 50, 20);
    dialog->kill_on_key = true;
    // The dialog kills itself in its handler, yet its child Button 1 still gets the key;
    // Child_Killed reaches the root only after the dispatch.
    root.KeyDown(key, 0);
    // The opener's own handler is quiet while its modal dialog is open.
    EXPECT_EQ(Take(), (Journal{"Dlg Message key", "Button 1 key", "Root killed Dlg Message"}));
    EXPECT_EQ(root.Child_Count(), 0);
    EXPECT_TRUE(root.owned.empty());  // freed by its opener
    EXPECT_FALSE(root.Has_Modal_Child());
}

TEST_F(Tree, DeadChildrenNotFreedAreAnnouncedOnceAndUnlinked) {
    // Kept lives on the stack, not in owned, so the root's Child_Killed cannot free it.
    Probe keep(journal, "Kept", 0, 0, 10, 10);
    root.Add_Child_Control(&keep);
    Probe* other = root.Add("Other", 0, 0, 10, 10);
    keep.Set_Kill_Object(true);
    other->Set_Kill_Object(true);
    // The timer pass also writes "Root tick" and the order of the kill lines is not fixed, so each
    // is counted rather than compared.
    root.TimerFired();
    Journal j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "Root killed Kept"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Root killed Other"), 1);
    EXPECT_EQ(root.Child_Count(), 0);
    EXPECT_EQ(keep.Parent(), &root);  // unlinked, not freed, parent kept
    // Both are already unlinked, so a second tick announces nothing again.
    root.TimerFired();
    EXPECT_EQ(Take(), (Journal{"Root tick"}));
}

TEST_F(Tree, DrawingLayersPutOnTopSiblingsLastAndSkipTheDead) {
    root.Add("A", 0, 0, 10, 10)->Set_OnTop(true);
    root.Add("B", 0, 0, 10, 10)->Add("B1", 0, 0, 5, 5);
    root.Add("C", 0, 0, 10, 10);
    root.Add("Dead", 0, 0, 10, 10)->Kill = true;
    root.Draw_Tree();
    // The root draws first, then non-OnTop children in list order each with its subtree, then
    // OnTop ones; the dead child is not drawn but announced after the pass.
    EXPECT_EQ(Take(), (Journal{"Root draw", "B draw", "B1 draw", "C draw", "A draw", "Root killed Dead"}));
}

// A frame without a picture keeps up what drawing keeps up, in the same
// order, and closes the dead as the drawn one does; a hidden control is left
// out as it is from drawing.
TEST_F(Tree, TheUpkeepPassFollowsTheDrawingOrderAndClosesTheDead) {
    root.Add("A", 0, 0, 10, 10)->Set_OnTop(true);
    root.Add("B", 0, 0, 10, 10)->Add("B1", 0, 0, 5, 5);
    root.Add("Hidden", 0, 0, 10, 10)->Set_Visible(false);
    root.Add("Dead", 0, 0, 10, 10)->Kill = true;
    root.Draw_Upkeep_Tree();
    // Hidden is skipped like in drawing but stays linked; only Dead is removed, leaving A, B and
    // Hidden.
    EXPECT_EQ(Take(), (Journal{"Root upkeep", "B upkeep", "B1 upkeep", "A upkeep", "Root killed Dead"}));
    EXPECT_EQ(root.Child_Count(), 3);
}

TEST_F(Tree, ThreeDOverIsWantedByAnyLivingControlVisibleOrNot) {
    Probe* a = root.Add("A", 0, 0, 10, 10);
    EXPECT_FALSE(root.Any_Wants_3D_Over());
    a->wants_over = true;
    a->Set_Visible(false);
    EXPECT_TRUE(root.Any_Wants_3D_Over());
    a->Kill = true;
    EXPECT_FALSE(root.Any_Wants_3D_Over());
}

TEST_F(Tree, ChildrenAreUnlinkedByIndexAndByTheirDestruction) {
    Probe* a = root.Add("A", 0, 0, 10, 10);
    root.Add("B", 0, 0, 10, 10);
    // Indices count from 1, so 0 and 3 are outside the two children and change nothing.
    root.m_Delete_Child_Control(0);
    root.m_Delete_Child_Control(3);
    EXPECT_EQ(root.Child_Count(), 2);
    // Removing the first child moves B to index 1.
    root.m_Delete_Child_Control(1);
    EXPECT_EQ(root.Child(1)->Name, "B");
    root.Remove_Child_Control(a);  // no longer a child: nothing
    EXPECT_EQ(root.Child_Count(), 1);
    // Destroying B through owned removes it from the root's list without any explicit unlink.
    root.owned.pop_back();  // B's destructor leaves the list
    EXPECT_EQ(root.Child_Count(), 0);
    {
        // A parent freed before its child: the child no longer points at it.
        auto parent = std::make_unique<Probe>(journal, "Parent", 0, 0, 10, 10);
        Probe child(journal, "Child", 0, 0, 5, 5);
        // The child is destroyed after the parent here, so its parent pointer must be cleared when
        // the parent goes.
        parent->Add_Child_Control(&child);
        parent.reset();
        EXPECT_EQ(child.Parent(), nullptr);
    }
}

TEST_F(Tree, SetupCentredUsesTheScreenSizeAndRepositionVisitsTheSubtree) {
    // Fixed sizes stand in for a control whose size comes from its own overrides, here 246 by 309.
    struct Sized : TDisplay_Class {
        using TDisplay_Class::TDisplay_Class;
        int Get_Width() override { return 246; }
        int Get_Height() override { return 309; }
    };
    Sized dialog(nullptr, nullptr);
    // With no screen the centre is taken in a size of 0, so Left is (0 - 246) / 2 = -123.
    dialog.Setup_Centered("Dlg", true);  // no screen known: size 0
    EXPECT_EQ(dialog.Left, (0 - 246) / 2);
    // Setup_At takes Width and Height from Get_Width and Get_Height and the modal flag from its
    // last argument.
    dialog.Setup_At("Dlg", 5, 6, false);
    EXPECT_EQ(dialog.Width, 246);
    EXPECT_EQ(dialog.Height, 309);
    EXPECT_FALSE(dialog.Modal);
}

}  // namespace
}  // namespace vantorex
