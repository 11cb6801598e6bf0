/*
 * Reads a display text file into Display_Texts. Each record becomes one text, placed at its record
 * number, and its pages and their paragraphs are read from numbered field names. Page gives
 * 1-based, bounds-checked access to the loaded pages. Loading always empties the set first and
 * then reports through Load_And_Report.
 */
#include "database/display_texts.h"

#include <algorithm>
#include <memory>

#include "database/numbered_field_name.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {

TDefinition_Set<TDisplay_Text_Class> Display_Texts;

const TDisplay_Text_Page_Class& TDisplay_Text_Class::Page(int page) const {
    // The bound is the real size of Pages, which loading sets to Number_Of_Pages, so both page 0
    // and page size+1 raise.
    if (page < 1 || page > static_cast<int>(Pages.size())) throw EListError();
    return Pages[static_cast<std::size_t>(page - 1)];
}

void TDisplay_Text_Class_Data_File_Loader::Process_Record(int record_number) {
    TDisplay_Text_Class& text = texts_.Place(record_number, std::make_unique<TDisplay_Text_Class>());
    Get_String("Text Name", text.Text_Name);
    Set_Record_Name(text.Text_Name);
    Get_Word("Number Of Pages", text.Number_Of_Pages);
    // A page entry exists for every counted page, even one whose fields are absent, so page p is
    // always at index p - 1.
    text.Pages.resize(text.Number_Of_Pages);

    TNumbered_Field_Name prefix, paragraph_prefix;
    const std::size_t field_count = Current_Record().Fields().size();
    // Field names are built from the page number, e.g. page 2 gives "Page 2 Bitmap Filename" and
    // "Page 2 Paragraph 3 Text".
    for (int page_number = 1; page_number <= text.Number_Of_Pages; ++page_number) {
        TDisplay_Text_Page_Class& page = text.Pages[static_cast<std::size_t>(page_number - 1)];
        prefix.Start("Page ", page_number);
        Get_String(prefix(" Bitmap Filename"), page.Bitmap_Filename);
        Get_Word(prefix(" Number Of Paragraphs"), page.Number_Of_Paragraphs);
        // The count is only a claim of the file: room for no more than the
        // record holds.
        page.Paragraphs.reserve(std::min<std::size_t>(page.Number_Of_Paragraphs, field_count));
        for (int number = 1; number <= page.Number_Of_Paragraphs; ++number) {
            page.Paragraphs.emplace_back();
            // A paragraph whose Text field is not found is removed again. The list can therefore
            // be shorter than Number_Of_Paragraphs, and later paragraphs move down: with a count
            // of 3 and paragraph 2 missing, paragraph 3 ends up at index 1.
            if (!Get_String(paragraph_prefix.Start(prefix, " Paragraph ", number)(" Text"), page.Paragraphs.back()))
                page.Paragraphs.pop_back();
        }
    }
}

bool Load_Display_Texts(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    // The set is emptied before reading, so texts from an earlier file never mix with this file's
    // texts.
    Clear_Display_Texts();
    TDisplay_Text_Class_Data_File_Loader loader(file_name, Display_Texts);
    return Load_And_Report(loader, Error_Headers::Display_Text, warning_log);
}

void Clear_Display_Texts() { Display_Texts.Clear(); }

}  // namespace vantorex
