// The planet screen's sections and fees, the mission text's pages, the
// mission status filters, the job centre's rows and the ship status's plus
// buttons, without a window.

#include <gtest/gtest.h>

#include <memory>

#include "campaign/campaign.h"
#include "campaign/character.h"
#include "campaign/mission_log.h"
#include "database/display_texts.h"
#include "database/site_classes.h"
#include "screens/job_centre_rows.h"
#include "screens/mission_pages.h"
#include "screens/mission_status_rows.h"
#include "screens/planet_sections.h"
#include "screens/ship_status_points.h"

namespace vantorex::test {
namespace {

// Builds a site whose sections k = 1 to sections are named "<name> section k", each given section
// type 3, and each sent to centre "Centre k"; so Site("Port", 3) leads to "Centre 1" to "Centre
// 3".
std::unique_ptr<TSite_Class> Site(const std::string& name, int sections) {
    auto site = std::make_unique<TSite_Class>();
    site->Site_Name = name;
    site->Number_Of_Sections = sections;
    for (int k = 1; k <= sections; ++k) {
        site->Section_Names.push_back(name + " section " + std::to_string(k));
        site->Section_Types.Add(3);
        site->Section_Center_IDs.push_back("Centre " + std::to_string(k));
    }
    return site;
}

// Sites are numbered from 1 in the order added. The name is matched ignoring case, and the later
// of two matches wins, so "PORT" finds "port" (3) rather than "Port" (2). An unknown name falls
// back to the last default, "DEFAULT" (4), not "default" (1). With no default the result is null.
TEST(Planet_Sections, TheSiteIsTheLastOfItsNameElseTheLastDefault) {
    TDefinition_Set<TSite_Class> sites;
    sites.Add(Site("default", 1));
    sites.Add(Site("Port", 2));
    sites.Add(Site("port", 3));
    sites.Add(Site("DEFAULT", 4));
    EXPECT_EQ(Find_Planet_Site_Class(sites, "PORT"), sites.Get(3));
    EXPECT_EQ(Find_Planet_Site_Class(sites, "mine"), sites.Get(4));
    TDefinition_Set<TSite_Class> no_default;
    no_default.Add(Site("Port", 2));
    EXPECT_EQ(Find_Planet_Site_Class(no_default, "mine"), nullptr);
}

TEST(Planet_Sections, PressesAndTheSectionRememberedPerPlanet) {
    auto site = Site("Port", 8);
    TLast_Planet_Section last;
    {
        // With 8 sections only six show, so section 7 cannot be pressed. Section_Key gives the
        // centre id in lower case ("Centre 5" becomes "centre 5").
        TPlanet_Sections sections(site.get(), 40, last);
        EXPECT_EQ(sections.Count(), 6) << "at most six sections show";
        EXPECT_EQ(sections.Checked(), 1);
        sections.Press(5);
        sections.Press(5);  // the checked one stays checked
        EXPECT_EQ(sections.Checked(), 5);
        sections.Press(7);  // hidden: ignored
        EXPECT_EQ(sections.Checked(), 5);
        EXPECT_EQ(sections.Section_Key(5), "centre 5");
    }
    // TLast_Planet_Section outlives each TPlanet_Sections and keeps one planet and its checked
    // section. Opening planet 41 replaces planet 40's entry, so going back to 40 starts at section
    // 1 again.
    EXPECT_EQ(TPlanet_Sections(site.get(), 40, last).Checked(), 5);
    EXPECT_EQ(TPlanet_Sections(site.get(), 41, last).Checked(), 1) << "another planet starts at section 1";
    EXPECT_EQ(TPlanet_Sections(site.get(), 40, last).Checked(), 1) << "the other planet was the last one";

    // A null site gives zero sections, and going there does nothing.
    TPlanet_Sections none(nullptr, 40, last);
    TCampaign campaign;
    TCharacter character;
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.Go_To_Area(campaign, character), TGo_To_Area::Nothing);
}

TEST(Planet_Sections, TheFeeIsAskedOncePaidOnceAndRefusedWhenTooHigh) {
    auto site = Site("Port", 3);
    TCampaign campaign;
    // Centre ids match ignoring case. "CENTRE 2" puts a 1500-credit fee on section 2, and "centre
    // 3" a level restriction of 4 on section 3.
    campaign.Restricted_Site_Centre_Ids = {"CENTRE 2", "centre 3"};
    campaign.Restricted_Site_Restrictions = {"Credits", "Level"};
    campaign.Restricted_Site_Amounts.Add(1500);
    campaign.Restricted_Site_Amounts.Add(4);
    TCharacter character;
    character.Credits = 1000;
    TLast_Planet_Section last;
    TPlanet_Sections sections(site.get(), 9, last);

    EXPECT_EQ(sections.Go_To_Area(campaign, character), TGo_To_Area::Enter) << "section 1 is free";
    sections.Press(3);
    // The default character does not pass section 3's level restriction.
    EXPECT_EQ(sections.Go_To_Area(campaign, character), TGo_To_Area::Restricted);
    sections.Press(2);
    // 1000 credits against a 1500 fee cannot pay, and nothing is charged. The refusal writes the
    // fee with a thousands separator, while the question below does not.
    EXPECT_EQ(sections.Go_To_Area(campaign, character), TGo_To_Area::Cannot_Pay);
    EXPECT_EQ(Fee_Too_High_Text(sections.Fee()), "You need 1,500 credits for the entry fee to this site.");
    EXPECT_EQ(character.Credits, 1000);

    character.Credits = 2000;
    // With 2000 credits the player is asked first. Asking alone neither charges nor moves the
    // checked section.
    ASSERT_EQ(sections.Go_To_Area(campaign, character), TGo_To_Area::Ask_Fee);
    EXPECT_EQ(Fee_Question_Text(sections.Fee()),
              "This site requires an entry fee of 1500 credits. Do you wish to pay the fee and enter?");
    EXPECT_EQ(sections.Checked(), 2) << "declining leaves the section selected";
    // The fee is taken once: 2000 - 1500 = 500. It is recorded on the character under the
    // lower-case key "centre 2", so a fresh sections object for the same site enters without
    // asking.
    sections.Pay_Fee(character);
    sections.Pay_Fee(character);  // a second answer charges nothing more
    EXPECT_EQ(character.Credits, 500);
    EXPECT_TRUE(character.Site_Fee_Paid("centre 2"));
    EXPECT_EQ(TPlanet_Sections(site.get(), 9, last).Go_To_Area(campaign, character), TGo_To_Area::Enter)
        << "a later visit is not charged again";
}

// Builds a text whose page 1 has the bitmap "None" and whose page p ≥ 2 shows "Face<p>.bmp". Each
// page holds one paragraph naming its text and page.
std::unique_ptr<TDisplay_Text_Class> Text(const std::string& name, int pages) {
    auto text = std::make_unique<TDisplay_Text_Class>();
    text->Text_Name = name;
    text->Number_Of_Pages = static_cast<std::uint16_t>(pages);
    for (int p = 1; p <= pages; ++p) {
        TDisplay_Text_Page_Class page;
        page.Bitmap_Filename = p == 1 ? "None" : "Face" + std::to_string(p) + ".bmp";
        page.Paragraphs = {name + " page " + std::to_string(p)};
        text->Pages.push_back(page);
    }
    return text;
}

TEST(Mission_Pages, SeveralTextsArePagedAsOneSequence) {
    TDefinition_Set<TDisplay_Text_Class> texts;
    texts.Add(Text("Intro", 2));
    texts.Add(Text("Other", 4));
    texts.Add(Text("Empty", 0));
    texts.Add(Text("Brief", 3));
    TMission_Pages pages(texts);
    // The pages follow the set's order, not the order of the names: Intro (text 1, 2 pages), then
    // Brief (text 4, 3 pages), 5 in all. The page-less Empty adds nothing when other texts are
    // shown. Current_Text reports the set index.
    pages.Show({"brief", "INTRO", "empty"});
    EXPECT_EQ(pages.Total_Pages(), 5);
    EXPECT_FALSE(pages.Previous_Enabled());
    EXPECT_EQ(pages.Current_Page()->Paragraphs[0], "Intro page 1");

    // Overall page, then the text and its page, after each press of "next".
    struct Step { int overall; int text; int page; };
    // The last step repeats: Next on the last page stays on page 5, and Previous on page 1 below
    // stays put.
    const Step forward[] = {{2, 1, 2}, {3, 4, 1}, {4, 4, 2}, {5, 4, 3}, {5, 4, 3}};
    for (const Step& step : forward) {
        pages.Next();
        EXPECT_EQ(pages.Page_Overall(), step.overall);
        EXPECT_EQ(pages.Current_Text(), step.text) << step.overall;
        EXPECT_EQ(pages.Page_In_Text(), step.page) << step.overall;
    }
    EXPECT_FALSE(pages.Next_Enabled());
    const Step back[] = {{4, 4, 2}, {3, 4, 1}, {2, 1, 2}, {1, 1, 1}, {1, 1, 1}};
    for (const Step& step : back) {
        pages.Previous();
        EXPECT_EQ(pages.Page_Overall(), step.overall);
        EXPECT_EQ(pages.Current_Text(), step.text) << step.overall;
        EXPECT_EQ(pages.Page_In_Text(), step.page) << step.overall;
    }
    // "None" gives no picture. Other bitmap names come back in lower case.
    EXPECT_EQ(Mission_Page_Picture(*pages.Current_Page()), "") << "\"none\" shows no picture";
    pages.Next();
    EXPECT_EQ(Mission_Page_Picture(*pages.Current_Page()), "face2.bmp");

    // An unknown name leaves no pages, overall page 0, and a Next that does nothing.
    pages.Show({"missing"});
    EXPECT_EQ(pages.Total_Pages(), 0);
    EXPECT_EQ(pages.Current_Page(), nullptr);
    EXPECT_FALSE(pages.Next_Enabled());
    pages.Next();
    EXPECT_EQ(pages.Page_Overall(), 0);
    pages.Show({"empty"});
    // Shown alone, a text with no pages counts as one page, but there is still no page to draw.
    EXPECT_EQ(pages.Total_Pages(), 1) << "a text with no pages still counts as one";
    EXPECT_EQ(pages.Current_Page(), nullptr);
}

TEST(Mission_Pages, PlaceholdersAreReplacedWhereTheyOccur) {
    // The four names fill, in order, ship name, ship class, captain name and rank, as the expected
    // sentence shows. Unknown placeholders stay as written.
    const TMission_Text_Names names{"Salt", "Scout", "Ada", "Ensign"};
    EXPECT_EQ(Replace_Mission_Placeholders("[%Rank%] [%Captain Name%] of the [%Ship Class%] [%Ship Name%], "
                                           "[%Ship Name%]!",
                                           names),
              "Ensign Ada of the Scout Salt, Salt!");
    EXPECT_EQ(Replace_Mission_Placeholders("No names [%here%].", names), "No names [%here%].");
    // Replacement is a single pass, so a name that itself reads "[%Ship Name%]" is left in the
    // result as is.
    EXPECT_EQ(Replace_Mission_Placeholders("[%Ship Name%]", {"[%Ship Name%]", "", "", ""}), "[%Ship Name%]")
        << "a name holding a placeholder is not replaced again";
}

TEST(Mission_Status_Rows, FiltersKeepMissionsInProgressAndNeverInvisibleOnes) {
    TCampaign_Missions_List missions;
    auto add = [&](bool visible, bool completed, bool failed) {
        TCampaign_Mission mission;
        mission.Name = "m" + std::to_string(missions.Count() + 1);
        mission.Visible = visible;
        mission.Completed = completed;
        mission.Failed = failed;
        missions.Add_Mission_Copy(mission, nullptr);
    };
    add(true, false, false);   // 1 in progress
    add(true, true, false);    // 2 completed
    add(true, false, true);    // 3 failed
    add(false, false, false);  // 4 invisible
    add(true, true, true);     // 5 completed wins
    struct Case { bool completed; bool failed; std::vector<int> rows; };
    // Rows are mission numbers from 1. In-progress missions are always listed and invisible ones
    // never. Completed missions need the completed filter and failed ones the failed filter.
    // Mission 5, both completed and failed, counts only as completed: it is absent from {false,
    // true}.
    const Case cases[] = {{false, false, {1}}, {true, false, {1, 2, 5}}, {false, true, {1, 3}}, {true, true, {1, 2, 3, 5}}};
    for (const Case& c : cases)
        EXPECT_EQ(Mission_Status_Rows(missions, c.completed, c.failed), c.rows) << c.completed << c.failed;
    EXPECT_EQ(Mission_Row_State(true, true).Text, "Completed");
    EXPECT_EQ(Mission_Row_State(false, false).Text, "In Progress");
}

// Plus_Buttons_Shown is indexed from 0, while Spend_Command_Point takes a rating number from 1, so
// rating 3 is Ratings[2].
TEST(Ship_Status_Points, PlusButtonsHideAtTheMaximumOrWithoutPoints) {
    TCharacter character;
    character.Rating_Maxima.fill(2.0);
    character.Rating_Steps.fill(0.5);
    character.Ratings[2] = 2.0;  // negotiation at its maximum
    character.Ratings[4] = 1.8;
    for (bool shown : Plus_Buttons_Shown(character)) EXPECT_FALSE(shown) << "no points, no buttons";

    character.Unspent_Command_Points = 2;
    auto shown = Plus_Buttons_Shown(character);
    EXPECT_TRUE(shown[0]);
    EXPECT_FALSE(shown[2]);
    EXPECT_FALSE(Spend_Command_Point(character, 3)) << "a rating at its maximum takes no point";
    EXPECT_EQ(character.Unspent_Command_Points, 2);

    // 1.8 plus a 0.5 step would be 2.3, but the rating is capped at the 2.0 maximum. The point is
    // still spent, leaving one.
    EXPECT_TRUE(Spend_Command_Point(character, 5));
    EXPECT_DOUBLE_EQ(character.Ratings[4], 2.0) << "raised up to the maximum only";
    EXPECT_FALSE(Plus_Buttons_Shown(character)[4]);
    EXPECT_TRUE(Spend_Command_Point(character, 1));
    EXPECT_EQ(character.Unspent_Command_Points, 0);
    for (bool now : Plus_Buttons_Shown(character)) EXPECT_FALSE(now) << "the last point hides them all";
    EXPECT_FALSE(Spend_Command_Point(character, 2)) << "no point taken, no rise";
    EXPECT_DOUBLE_EQ(character.Ratings[1], 0.0);
    // With no points left, rating 8 also takes nothing.
    EXPECT_FALSE(Spend_Command_Point(character, 8));
}

// Jobs are numbered from 1 in the order offered. Only planet 7's jobs whose centre matches "JOB
// HALL" ignoring case are listed: jobs 1 and 4.
TEST(Job_Centre_Rows, OnlyTheJobsOfThisPlanetSectionAreListedAndTicked) {
    TCampaign campaign;
    auto offer = [&](std::uint16_t planet, const std::string& centre, int height) {
        auto job = std::make_unique<TSpecific_Job>();
        job->Site_Object_Id = planet;
        job->Site_Centre_Name = centre;
        job->List_Display_Height = static_cast<std::uint16_t>(height);
        campaign.Offered_Jobs.Add(std::move(job));
    };
    offer(7, "Job Hall", 120);
    offer(7, "Docks", 300);     // another section of the same planet
    offer(8, "Job Hall", 300);  // the same section name elsewhere
    offer(7, "job hall", 150);
    TJob_Centre_Rows rows;
    rows.Refresh(campaign, 7, "JOB HALL");
    ASSERT_EQ(rows.Rows().size(), 2u);
    EXPECT_EQ(rows.Rows()[0].Job_Index, 1);
    EXPECT_EQ(rows.Rows()[1].Job_Index, 4);
    // The row height is the largest display height among the listed jobs (120 and 150). The 300 of
    // the unlisted jobs does not count.
    EXPECT_EQ(rows.Row_Height(campaign), 150);
    // Toggle takes a row number from 1; row 3 does not exist and is ignored.
    rows.Toggle(2);
    rows.Toggle(3);  // no such row
    EXPECT_FALSE(rows.Rows()[0].Ticked);
    EXPECT_TRUE(rows.Rows()[1].Ticked);
    rows.Toggle(2);
    EXPECT_FALSE(rows.Rows()[1].Ticked);
    std::string text;
    // With no row ticked, no message text is given.
    EXPECT_FALSE(rows.Next_Message(text));
}

}  // namespace
}  // namespace vantorex::test
