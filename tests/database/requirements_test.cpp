#include "database/requirements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/data_file_loader.h"

namespace vantorex {
namespace {

class Requirement_Record_Loader : public TData_File_Loader {
public:
    Requirement_Record_Loader(std::string file_name, TRequirements& requirements)
        : TData_File_Loader(std::move(file_name)), requirements_(requirements) {}

protected:
    void Process_Record(int) override {
        Set_Record_Name("Pulse Emitter");
        Load_Requirements_From_Record(requirements_, "Slot ", *this);
    }

private:
    TRequirements& requirements_;
};

struct Row {
    int type, amount, modifier_type, modifier_amount;
    friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> Rows(const TRequirements& requirements) {
    std::vector<Row> rows;
    for (int i = 1; i <= requirements.Get_Requirement_Count(); ++i)
        rows.push_back({requirements.Types.Get_Item(i), requirements.Amounts.Get_Item(i),
                        requirements.Modifier_Types.Get_Item(i), requirements.Modifier_Amounts.Get_Item(i)});
    return rows;
}

TEST(Requirements, RecordCasesKeepOnlyCompleteRequirements) {
    const struct {
        const char* name;
        std::string fields;
        std::vector<Row> rows;
        std::vector<std::string> errors;
    } cases[] = {
        {"two good ones",
         "Slot Number of Requirements := 2\n"
         "Slot Req 1 Type := Level Required\nSlot Req 1 Amount := 5\n"
         "Slot Req 1 Per Level Modifier Type := Number\nSlot Req 1 Amt Per Level Modifier := 1\n"
         "Slot Req 2 Type := Cannot Be Class\nSlot Req 2 Amount := 65535\n"
         "Slot Req 2 Per Level Modifier Type := Percent\nSlot Req 2 Amt Per Level Modifier := 10\n",
         {{1, 5, 1, 1}, {8, 65535, 2, 10}},
         {}},
        {"second lacks its modifier type: one line",
         "Slot Number of Requirements := 2\n"
         "Slot Req 1 Type := Crew Required\nSlot Req 1 Amount := 20\n"
         "Slot Req 1 Per Level Modifier Type := Number\nSlot Req 1 Amt Per Level Modifier := 0\n"
         "Slot Req 2 Type := Hull Required\nSlot Req 2 Amount := 100\n"
         "Slot Req 2 Amt Per Level Modifier := 3\n",
         {{2, 20, 1, 0}},
         {"Could not find field \"Slot Req 2 Per Level Modifier Type\" in record \"Pulse Emitter\"."}},
        {"unknown texts (exact letter case) are reported and left out",
         "Slot Number of Requirements := 3\n"
         "Slot Req 1 Type := level required\n"
         "Slot Req 2 Type := None\n"
         "Slot Req 3 Type := Armor Required\nSlot Req 3 Amount := 4\n"
         "Slot Req 3 Per Level Modifier Type := number\nSlot Req 3 Amt Per Level Modifier := 1\n",
         {},
         {"Unknown value \"level required\" for Slot Req 1 Type in record \"Pulse Emitter\".",
          "Unknown value \"None\" for Slot Req 2 Type in record \"Pulse Emitter\".",
          "Unknown value \"number\" for Slot Req 3 Per Level Modifier Type in record \"Pulse Emitter\"."}},
        {"missing amounts are 0",
         "Slot Number of Requirements := 1\nSlot Req 1 Type := Energy Required\n"
         "Slot Req 1 Per Level Modifier Type := Percent\n",
         {{6, 0, 2, 0}},
         {"Could not find field \"Slot Req 1 Amount\" in record \"Pulse Emitter\".",
          "Could not find field \"Slot Req 1 Amt Per Level Modifier\" in record \"Pulse Emitter\"."}},
        {"missing count is 0", "Name := x\n", {},
         {"Could not find field \"Slot Number of Requirements\" in record \"Pulse Emitter\"."}},
    };
    test::Temp_Folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRequirements requirements;
        requirements.Types.Add(1);  // a list read into again starts empty
        requirements.Amounts.Add(1);
        requirements.Modifier_Types.Add(1);
        requirements.Modifier_Amounts.Add(1);
        Requirement_Record_Loader loader(folder.Write("req.txt", "*BEGIN*\n\n\n" + c.fields + "*END*\n"),
                                         requirements);
        loader.Load_File();
        EXPECT_EQ(Rows(requirements), c.rows);
        EXPECT_EQ(loader.Get_Error_List(), c.errors);
    }
}

TEST(Requirements, CopyMakesTheTargetEqual) {
    TRequirements source;
    source.Types.Add(3);
    source.Amounts.Add(-7);
    source.Modifier_Types.Add(2);
    source.Modifier_Amounts.Add(9);
    TRequirements target;
    for (int i = 0; i < 3; ++i) {
        target.Types.Add(1);
        target.Amounts.Add(1);
        target.Modifier_Types.Add(1);
        target.Modifier_Amounts.Add(1);
    }
    Copy_Requirements(target, source);
    EXPECT_EQ(Rows(target), Rows(source));
    EXPECT_EQ(Requirement_Type_Name(8), "Cannot Be Class");
    EXPECT_EQ(Requirement_Type_Name(9), "");
}

}  // namespace
}  // namespace vantorex
