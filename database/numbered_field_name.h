#pragma once
// Names of numbered fields ("Job Param 3 Var 2 Location") built in one
// reused buffer: a record of a hundred numbered fields then costs no memory
// allocation per look-up.

#include <charconv>
#include <string>
#include <string_view>

namespace vantorex {

class TNumbered_Field_Name {
public:
    // The stem becomes head + number ("Section " 2 -> "Section 2").
    TNumbered_Field_Name& Start(std::string_view head, int number) {
        text_.assign(head);
        Append_Number(number);
        return *this;
    }
    // The stem becomes an outer name's stem + head + number.
    TNumbered_Field_Name& Start(const TNumbered_Field_Name& outer, std::string_view head, int number) {
        text_.assign(outer.Stem());
        text_ += head;
        Append_Number(number);
        return *this;
    }

    std::string_view Stem() const { return std::string_view(text_).substr(0, stem_); }

    // Stem + suffix. The view is valid until the next call on this object.
    std::string_view operator()(std::string_view suffix) {
        text_.resize(stem_);
        text_ += suffix;
        return text_;
    }

private:
    void Append_Number(int number) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        text_.append(digits, end);
        stem_ = text_.size();
    }

    std::string text_;
    std::size_t stem_ = 0;
};

}  // namespace vantorex
