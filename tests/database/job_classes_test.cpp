#include "database/job_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

// Each record already ends in a newline, so the "\n" put between records leaves a blank line; for
// {"A\n", "B\n"} the body becomes "A\n\nB\n" before "*END*\n".
std::string Jobs_File(const std::vector<std::string>& records) {
    std::string text = "Job templates\n*BEGIN*\n\n\n";
    for (std::size_t i = 0; i < records.size(); ++i) text += (i ? "\n" : "") + records[i];
    return text + "*END*\n";
}

// A job with no requirements, parameters or locations: only the plain fields.
std::string Plain_Job(const std::string& name, const std::string& extra = "", const std::string& skip = "") {
    // The order matters to the tests: "Job Present At Site Center IDs" comes before "Job Name",
    // which gives the record-number error below, and "Job List Display Height" can be dropped
    // alone.
    const std::vector<std::string> fields = {
        "Job Present At Site Center IDs := haven jobs",
        "Job Name := " + name,
        "Mission Name := ",
        "Requirement Order := any",
        "Number of Job Requirements := 0",
        "Time Expired Message := Too late.",
        "Number of Job Parameters := 0",
        "Job Repeats := 1",
        "Minimum Level For Appearance := 2",
        "Base Chance For Appearance := 30",
        "Inc Chance Per Difficulty := 5",
        "Job Portrait Type := race",
        "Job Portrait Param := human",
        "Job List Display Height := 90",
        "Number of Job Descriptions := 0",
        "Job Min Value := 100",
        "Job Max Value := 300",
        "Job Value Increase Per System Distance := 25",
        "Job Failure Cost := -50",
        "Job Experience Min := 10",
        "Job Experience Max := 20",
        "Job Experience Increase Per System Distance := 3",
        "Job Experience Failure Cost := 7",
        "Job Experience Modifier Per Character Level := 0.5",
        "Time Limit Days Min := 3",
        "Time Limit Days Max := 10",
        "Time Limit Days Extra Per System Distance := 2",
        "Enemy Appearance Max Groups := 4",
        "Enemy Appearance Max Groups Inc Per Diff := 1",
        "Enemy Appearance Num Locations := 0",
    };
    std::string text;
    // rfind(..., 0) is a starts-with test on skip + " :=", so skipping "Job Repeats" drops only
    // the line that begins with exactly that field; an empty skip keeps every line.
    for (const auto& field : fields)
        if (skip.empty() || field.rfind(skip + " :=", 0) != 0) text += field + "\n";
    // The extra text comes after every plain field, which is what lets its "Number of Job ..."
    // lines take the place of the plain zeros.
    return text + extra;
}

// The job text with one field's value replaced.
std::string With_Field(std::string job, const std::string& field, const std::string& value) {
    // The field must already be in the text; the replaced span runs from the field's name up to,
    // but not including, its newline. So "Time Limit Days Min := 3\n" with "0" becomes "Time Limit
    // Days Min := 0\n".
    const auto start = job.find(field + " := ");
    const auto end = job.find('\n', start);
    return job.replace(start, end - start, field + " := " + value);
}

// Later fields of the same name win, so extras replace the plain counts.
const std::string Every_Kind =
    "Number of Job Requirements := 2\n"
    "Job Req 1 Type := Deliver Cargo\nJob Req 1 Param 1 := #cargo#\nJob Req 1 Param 2 := #planet#\n"
    "Job Req 1 Mission Description := Take it there.\nJob Req 1 Requirement Completed Description := Done.\n"
    "Job Req 1 Requirement Failed Description := Lost.\n"
    "Job Req 2 Type := Destroy Ship\nJob Req 2 Param 1 := #ship#\nJob Req 2 Param 2 := \n"
    "Job Req 2 Mission Description := Kill it.\nJob Req 2 Requirement Completed Description := Dead.\n"
    "Job Req 2 Requirement Failed Description := Fled.\n"
    "Number of Job Parameters := 7\n"
    "Job Param 1 Type := Component\nJob Param 1 Param Name := cargo\n"
    "Job Param 1 Var String Flag Cargo Name := #cargo#\nJob Param 1 Var String Flag Num Comps := #num#\n"
    "Job Param 1 Num Variations := 2\n"
    "Job Param 1 Var 1 Component Display Name := Medicine\nJob Param 1 Var 1 Component Class Name := Med Crate\n"
    "Job Param 1 Var 1 Num Comps Min := 1\nJob Param 1 Var 1 Num Comps Max := 3\n"
    "Job Param 1 Var 2 Component Display Name := Ore\nJob Param 1 Var 2 Component Class Name := Ore Crate\n"
    "Job Param 1 Var 2 Num Comps Min := 4\nJob Param 1 Var 2 Num Comps Max := 8\n"
    "Job Param 2 Type := System\nJob Param 2 Param Name := target system\n"
    "Job Param 2 Var String Flag System Name := #system#\nJob Param 2 Allowed System Types := Green, Yellow\n"
    "Job Param 2 Min System Distance := 1\nJob Param 2 Max System Distance := 3\n"
    "Job Param 2 Specific System Name := Tarsis\n"
    "Job Param 3 Type := Planet\nJob Param 3 Param Name := target planet\n"
    "Job Param 3 Var String Flag Planet Name := #planet#\nJob Param 3 Allowed Site Types := Spacedock\n"
    "Job Param 3 Must Have Site := false\nJob Param 3 System Location := target system\n"
    "Job Param 3 Specific Map Obj Name := Tarsis II\nJob Param 3 Specific Display Name := Old Tarsis\n"
    "Job Param 4 Type := Ship\nJob Param 4 Param Name := prey\n"
    "Job Param 4 Var String Flag Ship Name := #ship#\nJob Param 4 Var String Flag Ship Size := #size#\n"
    "Job Param 4 System Location := target system\nJob Param 4 Num Variations := 1\n"
    "Job Param 4 Var 1 Specific Ship Name := Vulture\nJob Param 4 Var 1 Specific Map Obj Name := Wreck\n"
    "Job Param 4 Var 1 Specific Enemy Class Name := Raider\nJob Param 4 Var 1 Specific Enemy Group := Pirates\n"
    "Job Param 4 Var 1 Route Pattern := patrol\nJob Param 4 Var 1 Location := near planet\n"
    "Job Param 4 Var 1 Delay Days := 2\n"
    "Job Param 5 Type := Ship With Captain\nJob Param 5 Param Name := rival\n"
    "Job Param 5 Var String Flag Ship Name := #rship#\nJob Param 5 Var String Flag Ship Size := #rsize#\n"
    "Job Param 5 Var String Flag Captain Name := #captain#\n"
    "Job Param 5 Var String Flag Captain His\\Her := #his#\n"
    "Job Param 5 Var String Flag Captain Him\\Her := #him#\n"
    "Job Param 5 Var String Flag Captain He\\She := #he#\n"
    "Job Param 5 System Location := anywhere\nJob Param 5 Num Variations := 1\n"
    "Job Param 5 Var 1 Specific Captain Name := Mara Voss\nJob Param 5 Var 1 Specific Captain Sex := female\n"
    "Job Param 5 Var 1 Specific Ship Name := Kestrel\nJob Param 5 Var 1 Specific Map Obj Name := \n"
    "Job Param 5 Var 1 Specific Enemy Class Name := Corsair\nJob Param 5 Var 1 Specific Enemy Group := \n"
    "Job Param 5 Var 1 Route Pattern := wander\nJob Param 5 Var 1 Location := random\n"
    "Job Param 5 Var 1 Delay Days := 0\n"
    "Job Param 6 Type := Ship Groups\nJob Param 6 Param Name := escorts\n"
    "Job Param 6 Var String Flag Specific Group Name := #group#\nJob Param 6 System Location := home\n"
    "Job Param 6 Num Groups := 2\n"
    "Job Param 6 Grp 1 Chance := 60\nJob Param 6 Grp 1 Specific Enemy Group := Wolves\n"
    "Job Param 6 Grp 1 Route Pattern := chase\nJob Param 6 Grp 1 Location := gate\nJob Param 6 Grp 1 Delay Days := 1\n"
    "Job Param 6 Grp 2 Chance := 40\nJob Param 6 Grp 2 Specific Enemy Group := Jackals\n"
    "Job Param 6 Grp 2 Route Pattern := hold\nJob Param 6 Grp 2 Location := moon\nJob Param 6 Grp 2 Delay Days := 3\n"
    "Job Param 6 Num Specific Group Names := 1\nJob Param 6 Specific Group Name 1 := the Pack\n"
    "Job Param 7 Type := Distance\nJob Param 7 Param Name := range\n"
    "Job Param 7 Var String Flag Distance Amount := #distance#\n"
    "Job Param 7 Minimum Amount := 500\nJob Param 7 Maximum Amount := 900\n"
    "Number of Job Descriptions := 2\n"
    "Job Description 1 Title := Urgent\nJob Description 1 Body := Bring #num# #cargo#.\n"
    "Job Description 1 Employer := Guild\n"
    "Job Description 2 Title := Quiet\nJob Description 2 Body := No questions.\nJob Description 2 Employer := Nobody\n"
    "Enemy Appearance Num Locations := 3\n"
    "Enemy Appearance Loc 1 Chance := 50\nEnemy Appearance Loc 1 Inc Chance Per Diff := 5\n"
    "Enemy Appearance Loc 1 Repeats := 2\nEnemy Appearance Loc 1 Type := system\nEnemy Appearance Loc 1 Var := #system#\n"
    "Enemy Appearance Loc 1 Group Name := Pirates\nEnemy Appearance Loc 1 Specific Name := \n"
    "Enemy Appearance Loc 1 Specific System := Tarsis\n"
    "Enemy Appearance Loc 2 Chance := 0\nEnemy Appearance Loc 2 Inc Chance Per Diff := 5\n"
    "Enemy Appearance Loc 2 Repeats := 1\nEnemy Appearance Loc 2 Type := planet\nEnemy Appearance Loc 2 Var := x\n"
    "Enemy Appearance Loc 2 Group Name := Never\nEnemy Appearance Loc 2 Specific Name := \n"
    "Enemy Appearance Loc 2 Specific System := \n"
    "Enemy Appearance Loc 3 Chance := 25\nEnemy Appearance Loc 3 Inc Chance Per Diff := 0\n"
    "Enemy Appearance Loc 3 Repeats := 1\nEnemy Appearance Loc 3 Type := \nEnemy Appearance Loc 3 Var := y\n"
    "Enemy Appearance Loc 3 Group Name := Untyped\nEnemy Appearance Loc 3 Specific Name := \n"
    "Enemy Appearance Loc 3 Specific System := \n";

// Clearing in TearDown means each test starts with an empty global Job_Classes, even when a load
// fails partway.
class Job_Classes_Test : public ::testing::Test {
protected:
    void TearDown() override { Clear_Job_Classes(); }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    // Declared after reporter, so it is built after the reporter and destroyed before it; every
    // load in the test reports into reporter.
    TScoped_Error_Reporter scope{reporter};
};

TEST_F(Job_Classes_Test, PlainFieldsAndDefaults) {
    const std::string path = folder.Write("Jobs.txt", Jobs_File({Plain_Job("Courier")}));
    // With no factor argument, the time limits come out as written (3, 10, 2), matching a factor
    // of 1.0.
    ASSERT_TRUE(Load_Job_Classes(path));  // job time factor 1.0 by default
    EXPECT_TRUE(reporter.Error_Lists().empty());
    ASSERT_EQ(Job_Class_Count(), 1);
    // At is 1-based: At(1) is the first record in the file.
    const TJob_Class& job = Job_Classes.At(1);
    EXPECT_EQ(job.Job_Present_At_Site_Center_IDs, "haven jobs");
    EXPECT_EQ(job.Job_Name, "Courier");
    EXPECT_EQ(job.Mission_Name, "");
    EXPECT_EQ(job.Requirement_Order, "any");
    EXPECT_EQ(job.Time_Expired_Message, "Too late.");
    EXPECT_EQ(job.Number_Of_Job_Parameters, 0);
    // Parameter_Kinds and Parameters keep a slot 0 ahead of parameter 1, so their size is the
    // parameter count plus one: 1 here with no parameters, and 8 for the seven below.
    EXPECT_EQ(job.Parameter_Kinds.size(), 1u);  // entry 0 only
    EXPECT_EQ(job.Parameters.size(), 1u);
    EXPECT_EQ(job.Job_Repeats, 1);
    EXPECT_EQ(job.Minimum_Level_For_Appearance, 2);
    EXPECT_EQ(job.Base_Chance_For_Appearance, 30);
    EXPECT_EQ(job.Inc_Chance_Per_Difficulty, 5);
    EXPECT_EQ(job.Job_Portrait_Type, "race");
    EXPECT_EQ(job.Job_Portrait_Param, "human");
    EXPECT_EQ(job.Job_List_Display_Height, 90);
    EXPECT_EQ(job.Job_Min_Value, 100);
    EXPECT_EQ(job.Job_Max_Value, 300);
    EXPECT_EQ(job.Job_Value_Increase_Per_System_Distance, 25);
    EXPECT_EQ(job.Job_Failure_Cost, -50);
    EXPECT_EQ(job.Job_Experience_Min, 10);
    EXPECT_EQ(job.Job_Experience_Max, 20);
    EXPECT_EQ(job.Job_Experience_Increase_Per_System_Distance, 3);
    EXPECT_EQ(job.Job_Experience_Failure_Cost, 7);
    EXPECT_DOUBLE_EQ(job.Job_Experience_Modifier_Per_Character_Level, 0.5);
    EXPECT_EQ(job.Time_Limit_Days_Min, 3);
    EXPECT_EQ(job.Time_Limit_Days_Max, 10);
    EXPECT_EQ(job.Time_Limit_Days_Extra_Per_System_Distance, 2);
    EXPECT_EQ(job.Enemy_Appearance_Max_Groups, 4);
    EXPECT_EQ(job.Enemy_Appearance_Max_Groups_Inc_Per_Diff, 1);
}

TEST_F(Job_Classes_Test, EveryParameterKindRequirementDescriptionAndLocation) {
    ASSERT_TRUE(Load_Job_Classes(folder.Write("Jobs.txt", Jobs_File({Plain_Job("Big Job", Every_Kind)}))));
    EXPECT_TRUE(reporter.Error_Lists().empty());
    const TJob_Class& job = Job_Classes.At(1);

    // Requirement lists are plain vectors in file order, one entry per requirement.
    EXPECT_EQ(job.Requirement_Types, (std::vector<std::string>{"Deliver Cargo", "Destroy Ship"}));
    EXPECT_EQ(job.Requirement_Param_1s, (std::vector<std::string>{"#cargo#", "#ship#"}));
    EXPECT_EQ(job.Requirement_Param_2s, (std::vector<std::string>{"#planet#", ""}));
    EXPECT_EQ(job.Requirement_Mission_Descriptions, (std::vector<std::string>{"Take it there.", "Kill it."}));
    EXPECT_EQ(job.Requirement_Completed_Descriptions, (std::vector<std::string>{"Done.", "Dead."}));
    EXPECT_EQ(job.Requirement_Failed_Descriptions, (std::vector<std::string>{"Lost.", "Fled."}));

    ASSERT_EQ(job.Number_Of_Job_Parameters, 7);
    ASSERT_EQ(job.Parameters.size(), 8u);
    // Every_Kind lists its parameters in kind order, so parameter i has kind i, from Component at
    // 1 to Distance at 7; both Parameter_Kind and the object's Kind() must agree.
    for (int index = 1; index <= 7; ++index) {
        ASSERT_NE(job.Parameter(index), nullptr) << index;
        EXPECT_EQ(job.Parameter_Kind(index), index);
        EXPECT_EQ(static_cast<int>(job.Parameter(index)->Kind()), index);
    }

    // A reference dynamic_cast throws std::bad_cast if parameter 1 was built as the wrong
    // subclass, which fails the test.
    const auto& component = dynamic_cast<const TJob_Class_Parameter_Component&>(*job.Parameter(1));
    EXPECT_EQ(component.Param_Name, "cargo");
    EXPECT_EQ(component.Var_String_Flag_Cargo_Name, "#cargo#");
    EXPECT_EQ(component.Var_String_Flag_Num_Comps, "#num#");
    EXPECT_EQ(component.Component_Display_Names, (std::vector<std::string>{"Medicine", "Ore"}));
    EXPECT_EQ(component.Component_Class_Names, (std::vector<std::string>{"Med Crate", "Ore Crate"}));
    // Num_Comps_Min and Num_Comps_Max are lists with a 1-based Get_Item: Get_Item(2) is variation
    // 2's minimum of 4, and Get_Item(1) of the maximums is variation 1's 3.
    ASSERT_EQ(component.Num_Comps_Min.Count(), 2);
    EXPECT_EQ(component.Num_Comps_Min.Get_Item(2), 4);
    EXPECT_EQ(component.Num_Comps_Max.Get_Item(1), 3);

    const auto& system = dynamic_cast<const TJob_Class_Parameter_System&>(*job.Parameter(2));
    EXPECT_EQ(system.Param_Name, "target system");
    EXPECT_EQ(system.Var_String_Flag_System_Name, "#system#");
    EXPECT_EQ(system.Allowed_System_Types, "Green, Yellow");
    EXPECT_EQ(system.Min_System_Distance, 1);
    EXPECT_EQ(system.Max_System_Distance, 3);
    EXPECT_EQ(system.Specific_System_Name, "Tarsis");

    const auto& planet = dynamic_cast<const TJob_Class_Parameter_Planet&>(*job.Parameter(3));
    EXPECT_EQ(planet.Var_String_Flag_Planet_Name, "#planet#");
    EXPECT_EQ(planet.Allowed_Site_Types, "Spacedock");
    // The text "false" is read as false; the test further down shows that the default when the
    // field is missing is true.
    EXPECT_FALSE(planet.Must_Have_Site);
    EXPECT_EQ(planet.System_Location, "target system");
    EXPECT_EQ(planet.Specific_Map_Obj_Name, "Tarsis II");
    EXPECT_EQ(planet.Specific_Display_Name, "Old Tarsis");

    const auto& ship = dynamic_cast<const TJob_Class_Parameter_Ship&>(*job.Parameter(4));
    EXPECT_EQ(ship.Var_String_Flag_Ship_Name, "#ship#");
    EXPECT_EQ(ship.Var_String_Flag_Ship_Size, "#size#");
    EXPECT_EQ(ship.System_Location, "target system");
    EXPECT_EQ(ship.Specific_Ship_Names, std::vector<std::string>{"Vulture"});
    EXPECT_EQ(ship.Specific_Map_Obj_Names, std::vector<std::string>{"Wreck"});
    EXPECT_EQ(ship.Specific_Enemy_Class_Names, std::vector<std::string>{"Raider"});
    EXPECT_EQ(ship.Specific_Enemy_Groups, std::vector<std::string>{"Pirates"});
    EXPECT_EQ(ship.Route_Patterns, std::vector<std::string>{"patrol"});
    EXPECT_EQ(ship.Locations, std::vector<std::string>{"near planet"});
    // Delay days are kept as the text from the file, not as numbers.
    EXPECT_EQ(ship.Delay_Days, std::vector<std::string>{"2"});

    const auto& captain = dynamic_cast<const TJob_Class_Parameter_Ship_With_Captain&>(*job.Parameter(5));
    EXPECT_EQ(captain.Var_String_Flag_Ship_Name, "#rship#");
    EXPECT_EQ(captain.Var_String_Flag_Ship_Size, "#rsize#");
    EXPECT_EQ(captain.Var_String_Flag_Captain_Name, "#captain#");
    EXPECT_EQ(captain.Var_String_Flag_Captain_His_Her, "#his#");
    EXPECT_EQ(captain.Var_String_Flag_Captain_Him_Her, "#him#");
    EXPECT_EQ(captain.Var_String_Flag_Captain_He_She, "#he#");
    EXPECT_EQ(captain.System_Location, "anywhere");
    EXPECT_EQ(captain.Specific_Captain_Names, std::vector<std::string>{"Mara Voss"});
    EXPECT_EQ(captain.Specific_Captain_Sexes, std::vector<std::string>{"female"});
    EXPECT_EQ(captain.Specific_Ship_Names, std::vector<std::string>{"Kestrel"});
    // An empty value still adds an entry, an empty string, so all of a variation's lists keep the
    // same length.
    EXPECT_EQ(captain.Specific_Map_Obj_Names, std::vector<std::string>{""});
    EXPECT_EQ(captain.Specific_Enemy_Class_Names, std::vector<std::string>{"Corsair"});
    EXPECT_EQ(captain.Route_Patterns, std::vector<std::string>{"wander"});
    EXPECT_EQ(captain.Delay_Days, std::vector<std::string>{"0"});

    const auto& groups = dynamic_cast<const TJob_Class_Parameter_Ship_Groups&>(*job.Parameter(6));
    EXPECT_EQ(groups.Var_String_Flag_Specific_Group_Name, "#group#");
    EXPECT_EQ(groups.System_Location, "home");
    // One chance per group, in file order: group 1 has 60 and group 2 has 40.
    ASSERT_EQ(groups.Chances.Count(), 2);
    EXPECT_EQ(groups.Chances.Get_Item(1), 60);
    EXPECT_EQ(groups.Chances.Get_Item(2), 40);
    EXPECT_EQ(groups.Specific_Enemy_Groups, (std::vector<std::string>{"Wolves", "Jackals"}));
    EXPECT_EQ(groups.Route_Patterns, (std::vector<std::string>{"chase", "hold"}));
    EXPECT_EQ(groups.Locations, (std::vector<std::string>{"gate", "moon"}));
    EXPECT_EQ(groups.Delay_Days, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(groups.Specific_Group_Names, std::vector<std::string>{"the Pack"});

    const auto& distance = dynamic_cast<const TJob_Class_Parameter_Distance&>(*job.Parameter(7));
    EXPECT_EQ(distance.Param_Name, "range");
    EXPECT_EQ(distance.Var_String_Flag_Distance_Amount, "#distance#");
    EXPECT_EQ(distance.Minimum_Amount, 500);
    EXPECT_EQ(distance.Maximum_Amount, 900);

    EXPECT_EQ(job.Description_Titles, (std::vector<std::string>{"Urgent", "Quiet"}));
    EXPECT_EQ(job.Description_Bodies, (std::vector<std::string>{"Bring #num# #cargo#.", "No questions."}));
    EXPECT_EQ(job.Description_Employers, (std::vector<std::string>{"Guild", "Nobody"}));

    // Location 2 has chance 0 and location 3 no type: both are dropped from
    // all eight lists.
    ASSERT_EQ(job.Enemy_Appearance_Chances.Count(), 1);
    // Location 2 is dropped for its chance of 0 even though its increase per difficulty is 5, so
    // the one kept location sits at index 1 of every list.
    EXPECT_EQ(job.Enemy_Appearance_Chances.Get_Item(1), 50);
    EXPECT_EQ(job.Enemy_Appearance_Inc_Chances_Per_Diff.Get_Item(1), 5);
    EXPECT_EQ(job.Enemy_Appearance_Repeats.Get_Item(1), 2);
    EXPECT_EQ(job.Enemy_Appearance_Types, std::vector<std::string>{"system"});
    EXPECT_EQ(job.Enemy_Appearance_Vars, std::vector<std::string>{"#system#"});
    EXPECT_EQ(job.Enemy_Appearance_Group_Names, std::vector<std::string>{"Pirates"});
    EXPECT_EQ(job.Enemy_Appearance_Specific_Names, std::vector<std::string>{""});
    EXPECT_EQ(job.Enemy_Appearance_Specific_Systems, std::vector<std::string>{"Tarsis"});
}

// Type names match without regard to case ("ship groups", "DISTANCE"). An unknown type leaves its
// slot empty but does not shift the parameters after it.
TEST_F(Job_Classes_Test, ParameterTypeInAnyCaseAndUnknownTypesKeepPositions) {
    const std::string parameters =
        "Number of Job Parameters := 3\n"
        "Job Param 1 Type := ship groups\nJob Param 1 Param Name := a\n"
        "Job Param 1 Var String Flag Specific Group Name := #g#\nJob Param 1 System Location := x\n"
        "Job Param 1 Num Groups := 0\nJob Param 1 Num Specific Group Names := 0\n"
        "Job Param 2 Type := Asteroid\nJob Param 2 Param Name := b\n"
        "Job Param 3 Type := DISTANCE\nJob Param 3 Param Name := c\n"
        "Job Param 3 Var String Flag Distance Amount := #d#\n"
        "Job Param 3 Minimum Amount := 1\nJob Param 3 Maximum Amount := 2\n";
    // The load reports failure, yet the record is still in the set and is examined below.
    EXPECT_FALSE(Load_Job_Classes(folder.Write("Jobs.txt", Jobs_File({Plain_Job("Odd", parameters)}))));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    // All of a file's messages go into one list under this header, one line per problem, naming
    // the record by its job name.
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Job Class Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              std::vector<std::string>{"Unknown value \"Asteroid\" for Job Param 2 Type in record \"Odd\"."});

    const TJob_Class& job = Job_Classes.At(1);
    EXPECT_EQ(job.Parameter_Kind(1), static_cast<int>(Job_Parameter_Kind::Ship_Groups));
    // An unknown type gives kind 0 and no parameter object at that position.
    EXPECT_EQ(job.Parameter_Kind(2), 0);
    EXPECT_EQ(job.Parameter(2), nullptr);
    EXPECT_EQ(job.Parameter_Kind(3), static_cast<int>(Job_Parameter_Kind::Distance));
    ASSERT_NE(job.Parameter(3), nullptr);
    EXPECT_EQ(job.Parameter(3)->Param_Name, "c");
    // Indexes past the count and index 0 both give nullptr rather than failing.
    EXPECT_EQ(job.Parameter(4), nullptr);
    EXPECT_EQ(job.Parameter(0), nullptr);
}

// "Job Present At Site Center IDs" is read before "Job Name", so its line
// names the record by number; every later line names the job.
TEST_F(Job_Classes_Test, MissingFieldsAreReportedUnderTheJobNameOnceItIsRead) {
    // Parameter 1 has no Type line and requirement 1 has no Param 2 line; every other field is
    // present.
    const std::string parameters =
        "Number of Job Parameters := 1\nJob Param 1 Param Name := p\n"
        "Number of Job Requirements := 1\nJob Req 1 Type := Go\nJob Req 1 Param 1 := a\n"
        "Job Req 1 Mission Description := m\nJob Req 1 Requirement Completed Description := c\n"
        "Job Req 1 Requirement Failed Description := f\n";
    // The third argument drops the record's first field, so it is missing before the job name is
    // known.
    const std::string job_text = Plain_Job("Gappy", parameters, "Job Present At Site Center IDs");
    const std::string without_height = Plain_Job("Short", "", "Job List Display Height");
    EXPECT_FALSE(Load_Job_Classes(folder.Write("Jobs.txt", Jobs_File({job_text, without_height}))));
    // Messages follow the order in which the loader asks for fields, not their order in the text.
    // The parameter lines come first in the extra text, yet the requirement error is listed first.
    // A missing Type gives two lines, "not found" and then "Unknown value" for the empty text. The
    // second record is still read after the first record's errors.
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              (std::vector<std::string>{
                  "Could not find field \"Job Present At Site Center IDs\" in record 1.",
                  "Could not find field \"Job Req 1 Param 2\" in record \"Gappy\".",
                  "Could not find field \"Job Param 1 Type\" in record \"Gappy\".",
                  "Unknown value \"\" for Job Param 1 Type in record \"Gappy\".",
                  "Could not find field \"Job List Display Height\" in record \"Short\".",
              }));
    const TJob_Class& gappy = Job_Classes.At(1);
    // A list gets a value only when its field is there.
    EXPECT_EQ(gappy.Requirement_Types.size(), 1u);
    // Requirement 1 has a Type but no Param 2, so Requirement_Types has one entry and
    // Requirement_Param_2s has none; the lists can differ in length.
    EXPECT_EQ(gappy.Requirement_Param_2s.size(), 0u);
    EXPECT_EQ(gappy.Parameter(1), nullptr);
    // A missing Job List Display Height is reported but leaves the default of 120.
    EXPECT_EQ(Job_Classes.At(2).Job_List_Display_Height, 120);
}

TEST_F(Job_Classes_Test, PlanetMustHaveSiteUnlessTheFileSaysOtherwise) {
    const std::string parameters =
        "Number of Job Parameters := 1\nJob Param 1 Type := planet\nJob Param 1 Param Name := p\n"
        "Job Param 1 Var String Flag Planet Name := #p#\nJob Param 1 Allowed Site Types := \n"
        "Job Param 1 System Location := \nJob Param 1 Specific Map Obj Name := \n"
        "Job Param 1 Specific Display Name := \n";
    // Every planet field is given except Must Have Site, so this one missing line is the only
    // error.
    EXPECT_FALSE(Load_Job_Classes(folder.Write("Jobs.txt", Jobs_File({Plain_Job("P", parameters)}))));
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              std::vector<std::string>{"Could not find field \"Job Param 1 Must Have Site\" in record \"P\"."});
    // The planet parameter is still built despite the error, and Must_Have_Site keeps its default
    // of true.
    EXPECT_TRUE(dynamic_cast<const TJob_Class_Parameter_Planet&>(*Job_Classes.At(1).Parameter(1)).Must_Have_Site);
}

// The three time limits are multiplied by the campaign's factor and
// truncated toward zero.
TEST_F(Job_Classes_Test, TimeLimitsAreScaledByTheJobTimeFactor) {
    struct Case {
        double factor;
        int min, max, extra;
    };
    // Worked values: 1.5 turns 3, 10, 2 into 4.5→4, 15, 3; 0.5 gives 1.5→1, 5, 1; a factor of 0
    // gives all zeros.
    const Case cases[] = {
        {1.0, 3, 10, 2},
        {1.5, 4, 15, 3},
        {0.5, 1, 5, 1},
        {0.0, 0, 0, 0},
    };
    const std::string path = folder.Write("Jobs.txt", Jobs_File({Plain_Job("Timed")}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        // The same file is loaded again for each factor, and At(1) must hold the values for the
        // current factor, so a load must not add to what an earlier load left in the set.
        ASSERT_TRUE(Load_Job_Classes(path, c.factor));
        const TJob_Class& job = Job_Classes.At(1);
        EXPECT_EQ(job.Time_Limit_Days_Min, c.min);
        EXPECT_EQ(job.Time_Limit_Days_Max, c.max);
        EXPECT_EQ(job.Time_Limit_Days_Extra_Per_System_Distance, c.extra);
    }
}

// A scaled limit that does not fit 16 bits ends the load where it stands:
// jobs before it stay, later ones are never read, nothing wraps.
TEST_F(Job_Classes_Test, ScaledTimeLimitOutside16BitsStopsTheFile) {
    struct Case {
        double factor;
        const char* days;
    };
    // Each case scales past the accepted range: 40000×2 is 80000, 2×65535 is 131070, and 3×-1 is
    // -3, so a negative result also stops the load.
    const Case cases[] = {{2.0, "40000"}, {65535.0, "2"}, {-1.0, "3"}};
    const auto with_days = [](std::string job, const std::string& days) {
        for (const char* field :
             {"Time Limit Days Min", "Time Limit Days Max", "Time Limit Days Extra Per System Distance"})
            job = With_Field(job, field, days);
        return job;
    };
    // Limits of 0 days fit any factor.
    const std::string first = with_days(Plain_Job("Zero Days"), "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        reporter.Clear();
        const std::string path = folder.Write(
            "Jobs.txt", Jobs_File({first, with_days(Plain_Job("Long"), c.days), Plain_Job("Never Read")}));
        // The loader returns false, and the first call uses the default factor of 1.0.
        EXPECT_FALSE(Load_Job_Classes(path, c.factor));
        ASSERT_EQ(reporter.Error_Lists().size(), 1u);
        // The out-of-range limit gives only this file-level message with the path, not a message
        // that names a field.
        EXPECT_EQ(reporter.Error_Lists()[0].Lines,
                  std::vector<std::string>{"Unable to load data file: \"" + path + "\"."});
        // The count of 2 is "Zero Days" plus "Long", so the record whose limits failed stays in
        // the set; "Never Read" is never added.
        EXPECT_EQ(Job_Class_Count(), 2);
        // Record 1 is the zero-day job, whose scaled limits are all 0.
        EXPECT_EQ(Job_Classes.At(1).Time_Limit_Days_Max, 0);
    }
}

// The loader writes into the set it is given and uses its own factor, without touching the global
// Job_Classes.
TEST_F(Job_Classes_Test, LoaderFillsTheSetItIsGivenWithItsOwnFactor) {
    TDefinition_Set<TJob_Class> own;
    TJob_Class_Data_File_Loader loader(folder.Write("Jobs.txt", Jobs_File({Plain_Job("A"), Plain_Job("B")})), own,
                                       2.0);
    // Load_File returns no result that is checked here; the loader's errors are read back through
    // Get_Error_List.
    loader.Load_File();
    EXPECT_TRUE(loader.Get_Error_List().empty());
    ASSERT_EQ(own.Count(), 2);
    EXPECT_EQ(own.At(2).Job_Name, "B");
    // The factor of 2.0 doubles the plain minimum of 3 to 6.
    EXPECT_EQ(own.At(2).Time_Limit_Days_Min, 6);
    // Job_Class_Count reads the global set, which this loader never filled.
    EXPECT_EQ(Job_Class_Count(), 0);
}

}  // namespace
}  // namespace vantorex
