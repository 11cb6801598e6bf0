#pragma once
// Small text helpers shared by every reader. Data files and names are plain
// bytes: letter case is folded for ASCII letters only, whatever the locale.

#include <string>
#include <string_view>

namespace vantorex {

inline char Lower_Char(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline char Upper_Char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string Lower_Case(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = Lower_Char(c);
    return result;
}

inline std::string Upper_Case(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = Upper_Char(c);
    return result;
}

// Equal without regard to ASCII letter case.
inline bool Same_Text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower_Char(a[i]) != Lower_Char(b[i])) return false;
    return true;
}

// Leading and trailing blanks (spaces, tabs, CR, LF) removed.
inline std::string_view Trim(std::string_view text) {
    const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace vantorex
