// The planet screen and the job centre over a new game of the sample
// campaign: the site of a planet and its sections, the section remembered,
// the entry fee asked once, the jobs on offer ticked and accepted with one
// box per outcome, and the events fired in the order the screens fire them.

#include <gtest/gtest.h>

#include <filesystem>

#include "campaign/game_assembly.h"
#include "campaign/job_board.h"
#include "campaign/saved_game.h"
#include "campaign/saved_game_fixture.h"
#include "campaign/specific_job.h"
#include "foundation/error_reports.h"
#include "foundation/path_settings.h"
#include "platform/key_codes.h"
#include "screens/dlg_jobs.h"
#include "screens/dlg_planet.h"
#include "screens/game_session.h"
#include "screens/game_session_live.h"
#include "engine/canvas.h"
#include "foundation/general_routines.h"
#include "ui/control_lookup.h"
#include "ui/display_fonts.h"
#include "ui/ui_fixture.h"

namespace vantorex::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kEnters_Site = 12;
constexpr std::uint8_t kEnters_Site_Centre = 13;
constexpr std::uint8_t kChange_Credits = 19;

// A new game of the sample campaign, played headless.
class Sample_Game : public ::testing::Test {
protected:
    void SetUp() override {
        Last_Planet_Section() = {};
        Path_Settings = std::make_unique<TPath_Settings>(fs::path(VANTOREX_SOURCE_DIR) / "content", User.Path());
        Live = std::make_unique<TLive_Game_Adapter>(Game, *Path_Settings);
        TGame_Session_Setup setup;
        setup.Live = Live.get();
        setup.Paths = Path_Settings.get();
        Session = std::make_unique<TGame_Session>(setup);
        std::vector<std::string> errors;
        ASSERT_TRUE(Session->Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt and Iron", "Ada Varn"}, errors))
            << (errors.empty() ? "" : errors.front());
        Halden = Object_ID("Halden Prime");
        ASSERT_NE(Halden, 0);
    }
    void TearDown() override {
        Session.reset();
        Live.reset();
        Path_Settings.reset();
    }

    TGame_State& State() { return *Live->State(); }
    std::uint16_t Object_ID(const std::string& name) {
        for (int i = 1; i <= State().Objects->Count(); ++i)
            if (const TSpace_Object* object = State().Objects->Get_Object_At(i); object && object->Object_Name() == name)
                return object->Get_ID();
        return 0;
    }
    // A permanent event that adds `credits` whenever the trigger fires.
    void Count_Trigger(std::uint8_t trigger, int credits) {
        TCampaign_Event event;
        event.Name = "count " + std::to_string(trigger);
        event.Enabled = true;
        event.Permanent = true;
        event.Conditional = "or";
        event.Add_Trigger(trigger);
        event.Add_Result(kChange_Credits, std::to_string(credits));
        State().Campaign.Events.Add_Event_Copy(event);
    }
    std::unique_ptr<TDC_Dlg_Planet> Planet(std::uint16_t id) {
        auto planet = std::make_unique<TDC_Dlg_Planet>(nullptr, nullptr, &State(), Live->Jobs());
        planet->Setup_At("Dlg Planet", 0, 0, true);
        planet->Set_Visible(true);
        planet->Open_Planet(id, false);
        return planet;
    }
    // A click on a section toggle as the mouse makes it: the toggle flips,
    // then reports.
    static void Click_Section(TDC_Dlg_Planet& planet, int k) {
        TDC_Button_Toggle& toggle = planet.Toggle(k);
        toggle.Set_Checked(!toggle.Get_Checked());
        toggle.OnClick(toggle.Name);
    }
    // A click on a shown button of the dialog.
    static void Click(TDisplay_Class& dialog, const std::string& name) {
        auto* button = dynamic_cast<TDC_Button*>(Find_Shown_Control(dialog, name));
        ASSERT_NE(button, nullptr) << name;
        if (button->Enabled) button->OnClick(name);
    }
    // The planet screen's "Go To Area" button.
    static void Go_To(TDC_Dlg_Planet& planet) { Click(planet, "Go To Button "); }
    // The answer to the planet's message box: OK (button 2) or Cancel.
    static void Answer(TDC_Dlg_Planet& planet, bool ok) {
        TDC_Dlg_Message* box = planet.Message_Box();
        ASSERT_NE(box, nullptr);
        box->Pressed_Button = ok ? 2 : 1;
        planet.Child_Killed(box->Name);
    }

    TCollecting_Error_Reporter Reports;
    TScoped_Error_Reporter Scoped_Reports{Reports};
    TScratch_Folder User;
    // With this seed the Harbourmaster's Office offers four jobs or more,
    // which the test of the three-job limit needs.
    TLive_Game Game{7};
    std::unique_ptr<TLive_Game_Adapter> Live;
    std::unique_ptr<TGame_Session> Session;
    std::uint16_t Halden = 0;
};

TEST_F(Sample_Game, APlanetShowsItsSiteSectionsAndRemembersTheLastOneChosen) {
    auto planet = Planet(Halden);
    ASSERT_NE(planet->Site(), nullptr);
    EXPECT_EQ(planet->Site()->Site_Name, "haldenport");
    EXPECT_EQ(planet->Site_Music(), "SiteTown.ogg");
    EXPECT_EQ(planet->Planet_Name(), "Halden Prime");
    ASSERT_EQ(planet->Sections()->Count(), 4);
    EXPECT_TRUE(planet->Toggle(4).Visible);
    EXPECT_FALSE(planet->Toggle(5).Visible) << "only the site's sections show";
    EXPECT_TRUE(planet->Toggle(1).Get_Checked());
    // Landing is the story's first step, and the jobs of this planet are on
    // offer.
    EXPECT_TRUE(State().Campaign.Missions.Find_Mission("m_arrival")->Completed);
    int here = 0;
    for (int i = 1; i <= State().Campaign.Offered_Jobs.Count(); ++i)
        if (State().Campaign.Offered_Jobs.Get(i)->Site_Object_Id == Halden) ++here;
    EXPECT_GT(here, 0);

    // Radio buttons: a press on the checked one leaves it checked.
    Click_Section(*planet, 3);
    Click_Section(*planet, 3);
    EXPECT_TRUE(planet->Toggle(3).Get_Checked());
    EXPECT_FALSE(planet->Toggle(1).Get_Checked());
    TSite_Choice site;
    EXPECT_FALSE(planet->Get_Selected_Site(site)) << "nothing is chosen before Go To";
    Go_To(*planet);
    ASSERT_TRUE(planet->Get_Selected_Site(site));
    EXPECT_EQ(site.Site_ID, Halden);
    EXPECT_EQ(site.Site_Name, "Harbourmaster's Office");
    EXPECT_EQ(site.Site_Key, "haldenport jobs");
    EXPECT_EQ(site.Site_Type, 3);

    // Back from the section: the same planet checks it again, and entering
    // the site once more leaves the story where it was.
    const int missions_done = State().Campaign.Missions.Count();
    planet = Planet(Halden);
    EXPECT_TRUE(planet->Toggle(3).Get_Checked());
    EXPECT_FALSE(planet->Toggle(1).Get_Checked());
    EXPECT_EQ(State().Campaign.Missions.Count(), missions_done);

    // A planet with no site of its own lands at the "default" site; Escape
    // closes the screen with no section.
    auto orm = Planet(Object_ID("Orm"));
    ASSERT_NE(orm->Site(), nullptr);
    EXPECT_EQ(orm->Site()->Site_Name, "default");
    EXPECT_TRUE(orm->Toggle(1).Get_Checked()) << "another planet starts at section 1";
    std::uint16_t escape = VK_ESCAPE;
    EXPECT_TRUE(orm->On_Key_Down(escape, {}));
    EXPECT_EQ(orm->Get_Result(), 0);
    EXPECT_FALSE(orm->Get_Selected_Site(site));
}

TEST_F(Sample_Game, ARestrictedSectionAsksItsFeeOnceAndRefusesWhenItIsTooHigh) {
    TCampaign& campaign = State().Campaign;
    campaign.Restricted_Site_Centre_Ids = {"Haldenport Jobs"};
    campaign.Restricted_Site_Restrictions = {"Credits"};
    campaign.Restricted_Site_Amounts.Clear();
    campaign.Restricted_Site_Amounts.Add(1200);
    TCharacter& character = State().Character;

    character.Credits = 1000;
    auto planet = Planet(Halden);
    Click_Section(*planet, 3);
    Go_To(*planet);
    ASSERT_NE(planet->Message_Box(), nullptr);
    EXPECT_EQ(planet->Message_Box()->Name, "General Message 2");
    EXPECT_EQ(planet->Message_Box()->Text, "You need 1,200 credits for the entry fee to this site.");
    Answer(*planet, false);
    TSite_Choice site;
    EXPECT_FALSE(planet->Get_Selected_Site(site));
    EXPECT_EQ(character.Credits, 1000);

    character.Credits = 5000;
    Go_To(*planet);
    ASSERT_NE(planet->Message_Box(), nullptr);
    EXPECT_EQ(planet->Message_Box()->Name, "General Message 1");
    Answer(*planet, false);  // declined: still open, the section still checked
    EXPECT_FALSE(planet->Get_Selected_Site(site));
    EXPECT_TRUE(planet->Toggle(3).Get_Checked());
    EXPECT_EQ(character.Credits, 5000);
    Go_To(*planet);
    Answer(*planet, true);
    EXPECT_TRUE(planet->Get_Selected_Site(site));
    EXPECT_EQ(character.Credits, 3800);
    EXPECT_TRUE(character.Site_Fee_Paid("haldenport jobs"));

    // Paid for good: the next visit goes straight in.
    planet = Planet(Halden);
    Go_To(*planet);
    EXPECT_EQ(planet->Message_Box(), nullptr);
    EXPECT_TRUE(planet->Get_Selected_Site(site));
    EXPECT_EQ(character.Credits, 3800);
}

TEST_F(Sample_Game, TheJobCentreAcceptsTheTickedJobsAndShowsEachOutcomeInTurn) {
    Planet(Halden);  // landing makes the offers
    Count_Trigger(kEnters_Site_Centre, 1);
    Count_Trigger(kEnters_Site, 100);
    TCharacter& character = State().Character;
    const std::int32_t credits = character.Credits;

    TDC_Dlg_Jobs jobs(nullptr, nullptr, &State(), Live->Jobs());
    jobs.Setup_At("Dlg Jobs", 0, 0, true);
    jobs.Set_Visible(true);
    jobs.Open_Job_Centre(Halden, "Harbourmaster's Office", "haldenport jobs", 3);
    EXPECT_EQ(character.Credits, credits + 1) << "opening enters the site's centre, not the site";
    const std::size_t offered = jobs.Rows().Rows().size();
    ASSERT_GE(offered, 1u);
    for (const TJob_Row& row : jobs.Rows().Rows())
        EXPECT_EQ(State().Campaign.Offered_Jobs.Get(row.Job_Index)->Site_Centre_Name, "Harbourmaster's Office");
    EXPECT_EQ(jobs.List().Get_Item_Count(), static_cast<int>(offered));

    // Accept with nothing ticked: no box, no job; the site is entered again.
    Click(jobs, "Button 2");
    EXPECT_EQ(jobs.Message_Box(), nullptr);
    EXPECT_EQ(State().Campaign.Accepted_Jobs.Count(), 0);
    EXPECT_EQ(character.Credits, credits + 101);

    // The tick box of the first row, as the mouse finds it.
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(jobs.List().Get_Item_Rect(1, left, top, right, bottom));
    EXPECT_EQ(jobs.Tick_Box_At(left + 530, top + 20), 1);
    EXPECT_EQ(jobs.Tick_Box_At(left + 100, top + 20), 0);
    jobs.List().OnMouseDown(TMouseButton::Left, {}, left + 530, top + 20);
    EXPECT_TRUE(jobs.Rows().Rows()[0].Pressed);
    jobs.List().OnMouseUp(TMouseButton::Left, {}, left + 530, top + 20, false);
    EXPECT_FALSE(jobs.Rows().Rows()[0].Pressed);
    ASSERT_TRUE(jobs.Rows().Rows()[0].Ticked);

    Click(jobs, "Button 2");
    EXPECT_EQ(jobs.Get_Result(), 2) << "Accept keeps the centre open";
    EXPECT_EQ(State().Campaign.Accepted_Jobs.Count(), 1);
    EXPECT_EQ(jobs.Rows().Rows().size(), offered - 1) << "the accepted job leaves the list";
    EXPECT_EQ(jobs.List().Get_Item_Count(), static_cast<int>(offered - 1));
    EXPECT_EQ(jobs.Message_Box(), nullptr) << "a job taken on needs no word";
    EXPECT_EQ(character.Credits, credits + 201) << "the site is entered after the acceptance";

    // Past the limit of three: the board says so in a box of its own.
    ASSERT_GE(offered, 4u);
    // A board that offers a ship's portrait has rows tall enough for one a
    // page: each row is scrolled to the top before its box is clicked.
    for (int row = 1; row <= 3; ++row) {
        jobs.List().Top_Index = row;
        ASSERT_TRUE(jobs.List().Get_Item_Rect(row, left, top, right, bottom));
        jobs.List().OnMouseUp(TMouseButton::Left, {}, left + 530, top + 20, false);
    }
    Click(jobs, "Button 2");
    EXPECT_EQ(State().Campaign.Accepted_Jobs.Count(), 3);
    ASSERT_NE(jobs.Message_Box(), nullptr);
    EXPECT_EQ(jobs.Message_Box()->Name, "General Message");
    EXPECT_EQ(jobs.Message_Box()->Caption, "Jobs");
    EXPECT_NE(jobs.Message_Box()->Text.find("more than 3 jobs"), std::string::npos) << jobs.Message_Box()->Text;
    jobs.Child_Killed("General Message");
    EXPECT_EQ(jobs.Message_Box(), nullptr) << "one outcome, one box";

    Click(jobs, "Button 3");
    EXPECT_EQ(jobs.Get_Result(), 3);
}

// Every row's objective summary ends, and its payment and time limit figures
// start, at the same place from the row's left edge, wherever its text
// column starts (beside a component picture or under a portrait).
TEST_F(Sample_Game, EveryJobRowEndsItsSummaryAndStartsItsFiguresAtTheSamePlaces) {
    Planet(Halden);
    Recorded_Interface ui;
    Install_Game_Fonts([](std::string_view name) { return VANTOREX_SOURCE_DIR "/content/Fonts/" + std::string(name); },
                       [](const std::string&) {});
    TDC_Dlg_Jobs jobs(nullptr, nullptr, &State(), Live->Jobs());
    jobs.Setup_At("Dlg Jobs", 0, 0, true);
    jobs.Set_Visible(true);
    jobs.Open_Job_Centre(Halden, "Harbourmaster's Office", "haldenport jobs", 3);
    ASSERT_GE(jobs.List().Get_Item_Count(), 1);
    int rows_seen = 0;
    for (int row = 1; row <= jobs.List().Get_Item_Count(); ++row) {
        SCOPED_TRACE(row);
        jobs.List().Top_Index = row;
        int left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_TRUE(jobs.List().Get_Item_Rect(row, left, top, right, bottom));
        ui.target.Clear();
        jobs.List().Draw();
        const TSpecific_Job* job = State().Campaign.Offered_Jobs.Get(jobs.Rows().Rows()[row - 1].Job_Index);
        ASSERT_NE(job, nullptr);
        const std::string summary = "- " + job->Employer;
        TCanvas& canvas = ui.back.Canvas();
        Set_Font(canvas, 6);
        const int summary_width = Get_Text_Width(canvas, summary);
        bool summary_found = false, payment_found = false, days_found = false;
        for (const Drawn_Text& t : ui.target.texts) {
            if (t.y < top || t.y >= bottom) continue;
            if (t.text == summary) {
                summary_found = true;
                EXPECT_EQ(t.x + summary_width, left + TDC_Dlg_Jobs::kSummary_Right);
            }
            if (t.text == Format_Thousands(job->Job_Value) + " credits") {
                payment_found = true;
                EXPECT_EQ(t.x, left + 130);
            }
            if (t.text == std::to_string(job->Duration) + " days") {
                days_found = true;
                EXPECT_EQ(t.x, left + 130);
            }
        }
        EXPECT_TRUE(summary_found && payment_found && days_found);
        ++rows_seen;
    }
    EXPECT_GE(rows_seen, 1);
    Remove_Game_Fonts();
}

}  // namespace
}  // namespace vantorex::test
