#pragma once
// Named texts the screens show page by page (the campaign's introduction,
// mission texts at sites): each page a bitmap and its paragraphs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"

namespace vantorex {

class TDisplay_Text_Page_Class {
public:
    std::string Bitmap_Filename;
    std::uint16_t Number_Of_Paragraphs = 0;
    // The paragraphs found; a missing one is reported and left out.
    std::vector<std::string> Paragraphs;
};

class TDisplay_Text_Class {
public:
    std::string Text_Name;
    std::uint16_t Number_Of_Pages = 0;
    // Number_Of_Pages pages; Page(p) is page p, 1-based.
    std::vector<TDisplay_Text_Page_Class> Pages;

    // Raises EListError outside 1 .. Number_Of_Pages.
    const TDisplay_Text_Page_Class& Page(int page) const;
};

// Fills `texts`: record n becomes position n.
class TDisplay_Text_Class_Data_File_Loader : public TData_File_Loader {
public:
    TDisplay_Text_Class_Data_File_Loader(std::string file_name, TDefinition_Set<TDisplay_Text_Class>& texts)
        : TData_File_Loader(std::move(file_name)), texts_(texts) {}

protected:
    void Process_Record(int record_number) override;

private:
    TDefinition_Set<TDisplay_Text_Class>& texts_;
};

extern TDefinition_Set<TDisplay_Text_Class> Display_Texts;
inline int Display_Text_Count() { return Display_Texts.Count(); }

// Empties Display_Texts and reads the file (full path) into it. Errors go to
// the error list display under "Display Text Data File Errors: " and give false.
bool Load_Display_Texts(const std::string& file_name,
                        const std::function<void(const std::string&)>& warning_log = {});
void Clear_Display_Texts();

}  // namespace vantorex
