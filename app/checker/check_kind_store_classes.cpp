// check-file kind for the stores file. Besides what the game reports, it
// warns about content the game loads without a word but surely not as meant.

#include "app/checker/check_file_kinds.h"
#include "database/store_classes.h"
#include "foundation/data_file_parser.h"

namespace vantorex::tools {
namespace {

class Checking_Store_Loader : public TStore_Class_Data_File_Loader {
public:
    Checking_Store_Loader(const std::string& path, TDefinition_Set<TStore_Class>& stores)
        : TStore_Class_Data_File_Loader(path, stores), stores_(stores) {}

    // Found while loading; reported after the loader's own findings.
    Check_Report Suspects;

protected:
    void Process_Record(int record_number) override {
        TStore_Class_Data_File_Loader::Process_Record(record_number);
        // The level offsets are read as whole numbers 0..65535, so a
        // negative offset gives 0, not the lower level it asks for.
        for (const char* name : {"Comp Min Level Ship Level Offset", "Comp Max Level Ship Level Offset"}) {
            const TData_Field* field = Current_Record().Find(name);
            std::int64_t value = 0;
            if (field && Parse_Integer_Text(field->Value, value) && value < 0)
                Suspects.Add_Warning(field->Line, name,
                                    "warning: negative offset " + std::string(field->Value) + " is read as 0");
        }
        // A negative repair cost is used as written: the store would pay
        // the player for every unit it repairs.
        for (const char* name : {"Hull Repair Cost Per Unit", "Energy Repair Cost Per Unit",
                                 "Crew Repair Cost Per Unit", "Cargo Repair Cost Per Unit"}) {
            const TData_Field* field = Current_Record().Find(name);
            double value = 0;
            if (field && Try_To_Float(field->Value, value) && value < 0)
                Suspects.Add_Warning(field->Line, name,
                                    "warning: negative cost " + std::string(field->Value) +
                                        " is used as written: the store would pay the player for each repair");
        }
        const TStore_Class* store = stores_.Get(record_number);
        if (store == nullptr) return;
        Check_Range("Buy Cost Modifier Percentage Min", store->Buy_Cost_Modifier_Percentage_Min,
                    store->Buy_Cost_Modifier_Percentage_Max);
        Check_Range("Sell Cost Modifier Percentage Min", store->Sell_Cost_Modifier_Percentage_Min,
                    store->Sell_Cost_Modifier_Percentage_Max);
    }

private:
    void Check_Range(const char* min_field, int min, int max) {
        if (min <= max) return;
        const TData_Field* field = Current_Record().Find(min_field);
        Suspects.Add_Warning(field ? field->Line : Current_Record().First_Line(), min_field,
                            "warning: minimum " + std::to_string(min) + " is above the maximum " +
                                std::to_string(max));
    }

    TDefinition_Set<TStore_Class>& stores_;
};

void Check_Stores(const std::string& path, Check_Report& report) {
    TDefinition_Set<TStore_Class> stores;
    Checking_Store_Loader loader(path, stores);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
    for (const auto& finding : loader.Suspects.Findings())
        report.Add_Warning(finding.Line, finding.Field, finding.Message);
}

const Check_File_Kind_Registration stores_kind{{"stores", "stores file (\"Stores Filename\")", Check_Stores}};

}  // namespace
}  // namespace vantorex::tools
