// The title screen: the intro only once a run, its timeline of fades, the
// buttons and "Resume Game", the credits; and the gamma ramps.

#include "foundation/path_settings.h"
#include "screens/title_start_menu.h"
#include "screens_fixture.h"
#include "ui/display_fonts.h"

namespace vantorex {
namespace {

using test::Screens;

struct Recording_Gamma : TGamma_Control {
    std::vector<TGamma_Ramp> ramps;
    void Set_Gamma_Ramp(const TGamma_Ramp& ramp) override { ramps.push_back(ramp); }
};

struct Title : Screens {
    Recording_Gamma gamma;
    bool has_last_game = false;
    std::unique_ptr<TDC_Dlg_StartMenu> menu;

    void Open_Menu(bool with_gamma = true) {
        menu = std::make_unique<TDC_Dlg_StartMenu>(nullptr, nullptr, [this] { return has_last_game; },
                                                   with_gamma ? &gamma : nullptr);
        menu->Clock = [this] { return now; };
        menu->TimerFired();  // the stamp the clock starts from
        menu->Setup_Centered("Dlg Start Menu", true);
        menu->Set_Visible(true);
    }
    void Click_Centre_Of(TDisplay_Class& control) {
        const int x = control.Left + control.Width / 2, y = control.Top + control.Height / 2;
        menu->MouseMove(0, x, y);
        menu->MouseDown(TMouseButton::Left, 0, x, y);
        menu->MouseUp(TMouseButton::Left, 0, x, y, false);
    }
    void Advance(int ms) {
        // In frames of 20 ms, as the game runs.
        for (int t = 0; t < ms; t += 20) {
            now += 20;
            menu->TimerFired();
        }
    }
};

TEST(Gamma_Ramps, TheFadesReachNormalFromBlack) {
    const TGamma_Ramp normal = Normal_Gamma_Ramp();
    EXPECT_EQ(normal[1], 256);
    EXPECT_EQ(normal[255], 255 * 256);
    EXPECT_EQ(Fade_In_Gamma_Ramp(0), Black_Gamma_Ramp());
    // Full level: entry i = min(round(i * 255 / 257), i) x 257.
    const TGamma_Ramp full = Fade_In_Gamma_Ramp(1000);
    EXPECT_EQ(full[255], 253 * 257);
    EXPECT_EQ(full[1], 1 * 257);
    EXPECT_EQ(Fade_Out_Gamma_Ramp(0), full);
    EXPECT_EQ(Fade_Out_Gamma_Ramp(1000), Black_Gamma_Ramp());
    // Half way, a half goes to the even neighbour: 2 x 127.5 / 257 < 1.
    const TGamma_Ramp half = Fade_In_Gamma_Ramp(500);
    EXPECT_EQ(half[2], 257);
    EXPECT_EQ(half[255], 127 * 257);
}

TEST_F(Title, TheIntroPlaysOnlyForTheFirstTitleOfARun) {
    TDC_Dlg_StartMenu::Intro_Played = false;
    Open_Menu();
    EXPECT_TRUE(menu->Intro_Phase_1);
    EXPECT_FALSE(menu->Button(1).Visible);
    ASSERT_FALSE(gamma.ramps.empty());
    EXPECT_EQ(gamma.ramps.back(), Black_Gamma_Ramp());
    menu.reset();
    Open_Menu();
    EXPECT_FALSE(menu->Intro_Phase_1);
    EXPECT_TRUE(menu->Button(1).Visible);
}

TEST_F(Title, TheIntroTimelineTwoLogosThenTheFadeIn) {
    TDC_Dlg_StartMenu::Intro_Played = false;
    Open_Menu();
    Advance(500);
    EXPECT_EQ(gamma.ramps.back(), Fade_In_Gamma_Ramp(500));
    Advance(1500);
    EXPECT_EQ(gamma.ramps.back(), Normal_Gamma_Ramp());
    Advance(2000);
    EXPECT_FALSE(menu->Intro_Phase_1);
    EXPECT_TRUE(menu->Intro_Phase_2);
    EXPECT_EQ(gamma.ramps.back(), Black_Gamma_Ramp());
    Advance(4000);
    EXPECT_FALSE(menu->Intro_Phase_2);
    EXPECT_TRUE(menu->Fade_In);
    Advance(1020);
    EXPECT_FALSE(menu->Fade_In);
    EXPECT_EQ(gamma.ramps.back(), Normal_Gamma_Ramp());
    menu->Draw();  // the main screen shows its buttons
    EXPECT_TRUE(menu->Button(1).Visible);
}

TEST_F(Title, AKeyOrAClickEndsTheIntroEvenWithoutAGammaControl) {
    for (const bool by_key : {true, false}) {
        TDC_Dlg_StartMenu::Intro_Played = false;
        Open_Menu(false);
        Advance(100);
        if (by_key) {
            std::uint16_t key = 'A';
            menu->KeyDown(key, 0);
        } else {
            menu->MouseUp(TMouseButton::Left, 0, 10, 10, false);
        }
        EXPECT_FALSE(menu->Intro_Phase_1);
        EXPECT_TRUE(menu->Fade_In);
    }
}

TEST_F(Title, ResumeIsEnabledOnlyWithALastGame) {
    TDC_Dlg_StartMenu::Intro_Played = true;
    for (const bool last : {false, true}) {
        has_last_game = last;
        Open_Menu();
        EXPECT_EQ(menu->Button(2).Enabled, last);
        EXPECT_TRUE(menu->Button(4).Enabled);  // High Scores, always
        EXPECT_EQ(menu->Button(2).Caption, "Resume Game");
    }
}

TEST_F(Title, TheButtonsStackUnderTheMiddleOfTheLowerHalf) {
    TDC_Dlg_StartMenu::Intro_Played = true;
    Open_Menu();
    EXPECT_EQ(menu->Width, 1024);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(menu->Button(k).Name, "Main Control Button " + std::to_string(k));
        EXPECT_EQ(menu->Button(k).Left, 512 - 98);
        EXPECT_EQ(menu->Button(k).Top - menu->Button(1).Top, (k - 1) * 43);
    }
    EXPECT_EQ(menu->Close_Button().Name, "Credits Close Button ");
    EXPECT_EQ(menu->Close_Button().Left, 1024 - 216);
    EXPECT_EQ(menu->Close_Button().Top, 768 - 59);
}

TEST_F(Title, TheCreditsScrollAndCloseBackToTheButtons) {
    TDC_Dlg_StartMenu::Intro_Played = true;
    Open_Menu();
    // Without the button panel's picture the stack starts lower; put the
    // button on the screen.
    menu->Button(5).Setup_Button("Main Control Button 5", 400, 400);
    Click_Centre_Of(menu->Button(5));
    EXPECT_TRUE(menu->Credits_Shown);
    EXPECT_FALSE(menu->Button(1).Visible);
    EXPECT_TRUE(menu->Close_Button().Visible);
    EXPECT_EQ(menu->Kill, false);  // Credits keeps the title open
    const int start = menu->Credits_Scroll;
    EXPECT_EQ(start, 768 * 6 / 10 + 10);
    Advance(500);
    EXPECT_EQ(menu->Credits_Scroll, start - 10);
    // The credits roll once: past their last line the window stays empty
    // until "Close".
    const int past_the_end = (start + Credit_Lines_Height() + 100) * 50;
    Advance(past_the_end);
    EXPECT_EQ(menu->Credits_Scroll, start - 10 - past_the_end / 50);
    Click_Centre_Of(menu->Close_Button());
    EXPECT_FALSE(menu->Credits_Shown);
    EXPECT_TRUE(menu->Button(1).Visible);
    EXPECT_FALSE(menu->Close_Button().Visible);
}

TEST(Credits, EveryHeadingIsThereInOrder) {
    std::vector<std::string> headings;
    for (const TCredit_Line& line : Credit_Lines())
        if (line.Kind_Of == TCredit_Line::Heading && !line.Text.empty()) headings.push_back(line.Text);
    const std::vector<std::string> expected = {"Vantorex",    "Design",       "Programming", "Artwork",       "Sound Effects",
                                               "Music",       "Beta Testers", "Game Mascot", "Special Thanks"};
    EXPECT_EQ(headings, expected);
}

// The credits' text starts at 0.18 of the screen's width and a ship
// portrait takes the right half from the middle: on a 1024 x 768 screen
// every line ends before x 500, where the picture's text pane ends.
TEST(Credits, EveryLineEndsLeftOfThePortraits) {
    Install_Game_Fonts([](std::string_view name) { return VANTOREX_SOURCE_DIR "/content/Fonts/" + std::string(name); },
                       [](const std::string&) {});
    struct Fonts_Gone {
        ~Fonts_Gone() { Remove_Game_Fonts(); }
    } fonts_gone;
    TCanvas canvas;
    for (const TCredit_Line& line : Credit_Lines()) {
        Set_Font(canvas, line.Kind_Of == TCredit_Line::Heading ? 10 : line.Kind_Of == TCredit_Line::Name ? 11 : 12);
        ASSERT_GT(Get_Text_Width(canvas, "Vantorex"), 0) << "the fonts are there";
        EXPECT_LE(1024 * 18 / 100 + 5 + Get_Text_Width(canvas, line.Text), 500) << line.Text;
    }
}

// With the sample's pictures, two seconds into the credits a ship portrait
// shows right of the middle.
TEST_F(Title, TheCreditsShowAShipPortraitFromTheSample) {
    Path_Settings = std::make_unique<TPath_Settings>(std::string(VANTOREX_SOURCE_DIR) + "/content", "/nonexistent");
    struct Paths_Gone {
        ~Paths_Gone() { Path_Settings.reset(); }
    } paths_gone;
    TDC_Dlg_StartMenu::Intro_Played = true;
    Open_Menu();
    menu->Button(5).Setup_Button("Main Control Button 5", 400, 400);
    Click_Centre_Of(menu->Button(5));
    ASSERT_TRUE(menu->Credits_Shown);
    Advance(2100);
    EXPECT_EQ(menu->Portrait.rfind("ShipPortraitProfile_", 0), 0u) << menu->Portrait;
}

// Through the root: a click on "New Game" closes the title with result 1
// and the campaign choice opens.
TEST_F(Screens, ClickingNewGameOnTheTitleOpensTheCampaignChoice) {
    TDC_Dlg_StartMenu::Intro_Played = true;
    Make_Main(true);
    auto* menu = dynamic_cast<TDC_Dlg_StartMenu*>(main->Dialog("Dlg Start Menu"));
    ASSERT_NE(menu, nullptr);
    Click_Centre(menu->Button(1));
    EXPECT_EQ(main->Dialog("Dlg Start Menu"), nullptr);
    EXPECT_NE(main->Dialog("Dlg Select Campaign"), nullptr);
    EXPECT_EQ(main->Top_Dialog_Name(), "Dlg Select Campaign");
}

}  // namespace
}  // namespace vantorex
