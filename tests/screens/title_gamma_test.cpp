// The title's fades on the screen's gamma: the ramps handed to the screen
// follow the intro's timeline, the screen's own ramp comes back when the
// intro is over or the title closes, and a screen without gamma control
// leaves the intro to play on at full light.

#include "screens/title_start_menu.h"
#include "screens_fixture.h"

namespace vantorex {
namespace {

using test::Screens;

// The screen as the title sees it: what it was given, and whether it
// refuses.
struct Recording_Screen {
    std::vector<TGamma_Ramp> set;
    int restores = 0;
    bool refuses = false;
    TGamma_Output Output() {
        return {[this](const TGamma_Ramp& ramp) {
                    if (refuses) return false;
                    set.push_back(ramp);
                    return true;
                },
                [this] { ++restores; }};
    }
};

struct Title_Gamma : Screens {
    Recording_Screen screen;
    TScreen_Gamma* gamma = nullptr;
    std::unique_ptr<TDC_Dlg_StartMenu> menu;

    void Open_Menu() {
        TDC_Dlg_StartMenu::Intro_Played = false;
        auto control = std::make_unique<TScreen_Gamma>(screen.Output());
        gamma = control.get();
        menu = std::make_unique<TDC_Dlg_StartMenu>(nullptr, nullptr, [] { return false; }, std::move(control));
        menu->Clock = [this] { return now; };
        menu->TimerFired();
        menu->Setup_Centered("Dlg Start Menu", true);
        menu->Set_Visible(true);
    }
    void Advance(int ms) {
        for (int t = 0; t < ms; t += 20) {
            now += 20;
            menu->TimerFired();
        }
    }
};

TEST_F(Title_Gamma, TheScreenIsGivenEachFadeAndItsOwnRampBackWhenTheIntroIsOver) {
    Open_Menu();
    ASSERT_FALSE(screen.set.empty());
    EXPECT_EQ(screen.set.front(), Black_Gamma_Ramp()) << "the first logo starts dark";
    Advance(500);
    EXPECT_EQ(screen.set.back(), Fade_In_Gamma_Ramp(500));
    Advance(220);
    EXPECT_EQ(screen.set.back(), Fade_In_Gamma_Ramp(720)) << "one ramp a frame through the fade";
    EXPECT_EQ(screen.restores, 0);
    // Held at full light: the screen's own ramp, never a ramp of the game's
    // that only looks like it.
    Advance(1000);
    EXPECT_EQ(screen.restores, 1);
    for (const TGamma_Ramp& ramp : screen.set) EXPECT_NE(ramp, Normal_Gamma_Ramp());
    const std::size_t held = screen.set.size();
    Advance(1000);
    EXPECT_EQ(screen.set.size(), held) << "nothing is set while the logo is held";
    Advance(500);
    EXPECT_EQ(screen.set.back(), Fade_Out_Gamma_Ramp(220));
    Advance(780);
    EXPECT_TRUE(menu->Intro_Phase_2);
    EXPECT_EQ(screen.set.back(), Black_Gamma_Ramp()) << "the second logo starts dark";
    Advance(4000);
    ASSERT_TRUE(menu->Fade_In) << "the title's own fade in";
    Advance(500);
    EXPECT_EQ(screen.set.back(), Fade_In_Gamma_Ramp(menu->Fade_In_Time));
    const int before = screen.restores;
    Advance(600);
    EXPECT_FALSE(menu->Fade_In);
    EXPECT_EQ(screen.restores, before + 1) << "the intro is over: the screen has its own ramp";
    EXPECT_FALSE(gamma->Changed());
    menu.reset();
    EXPECT_EQ(screen.restores, before + 1) << "nothing left to restore when the title closes";
}

TEST_F(Title_Gamma, ATitleClosedInTheMiddleOfAFadeGivesTheScreenItsOwnRampBack) {
    Open_Menu();
    Advance(300);
    ASSERT_TRUE(gamma->Changed());
    menu.reset();  // the window closed during the first logo
    EXPECT_EQ(screen.restores, 1);
}

TEST_F(Title_Gamma, AScreenWithoutGammaControlIsAskedOnceAndTheIntroPlaysOn) {
    screen.refuses = true;
    Open_Menu();
    EXPECT_TRUE(gamma->Refused());
    Advance(9200);
    EXPECT_FALSE(menu->Intro_Phase_1 || menu->Intro_Phase_2 || menu->Fade_In);
    menu->Draw();
    EXPECT_TRUE(menu->Button(1).Visible) << "the title's buttons come as they do with fades";
    EXPECT_TRUE(screen.set.empty());
    EXPECT_EQ(screen.restores, 0) << "nothing was changed";
}

TEST(Screen_Gamma, AScreenThatRefusesAfterTakingRampsGetsItsOwnBack) {
    Recording_Screen screen;
    TScreen_Gamma gamma(screen.Output());
    gamma.Set_Gamma_Ramp(Fade_In_Gamma_Ramp(100));
    screen.refuses = true;
    gamma.Set_Gamma_Ramp(Fade_In_Gamma_Ramp(200));
    EXPECT_TRUE(gamma.Refused());
    EXPECT_EQ(screen.restores, 1);
    gamma.Set_Gamma_Ramp(Fade_In_Gamma_Ramp(300));
    EXPECT_EQ(screen.set.size(), 1u);
}

}  // namespace
}  // namespace vantorex
