#pragma once
// Names of numbered fields ("Job Param 3 Var 2 Location") built in one
// reused buffer: a record of a hundred numbered fields then costs no memory
// allocation per look-up. Names of usual length stay in the object itself;
// a longer one moves the buffer to the heap for the rest of the object's life.

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace vantorex {

class TNumbered_Field_Name {
public:
    // The stem becomes head + number ("Section " 2 -> "Section 2").
    TNumbered_Field_Name& Start(std::string_view head, int number) {
        size_ = 0;
        Append(head);
        Append_Number(number);
        return *this;
    }
    // The stem becomes an outer name's stem + head + number.
    TNumbered_Field_Name& Start(const TNumbered_Field_Name& outer, std::string_view head, int number) {
        if (&outer == this) {
            size_ = stem_;
        } else {
            size_ = 0;
            Append(outer.Stem());
        }
        Append(head);
        Append_Number(number);
        return *this;
    }

    std::string_view Stem() const { return std::string_view(Data(), stem_); }

    // Stem + suffix. The view is valid until the next call on this object.
    std::string_view operator()(std::string_view suffix) {
        size_ = stem_;
        Append(suffix);
        return std::string_view(Data(), size_);
    }

private:
    const char* Data() const { return on_heap_ ? heap_.data() : inline_; }

    void Append(std::string_view part) {
        const std::size_t size = size_ + part.size();
        if (!on_heap_) {
            if (size <= sizeof inline_) {
                std::memcpy(inline_ + size_, part.data(), part.size());
                size_ = size;
                return;
            }
            heap_.assign(inline_, size_);
            on_heap_ = true;
        }
        heap_.resize(size_);
        heap_ += part;
        size_ = size;
    }

    void Append_Number(int number) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        stem_ = size_;
    }

    char inline_[88];
    std::string heap_;
    std::size_t size_ = 0;
    std::size_t stem_ = 0;
    bool on_heap_ = false;
};

}  // namespace vantorex
