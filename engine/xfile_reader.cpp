#include "engine/xfile_reader.h"

#include <charconv>
#include <cstring>

namespace vantorex {

namespace {

enum class Token_Kind : std::uint8_t { End, Open, Close, Word, Number, String, Guid, Other };

struct Token {
    Token_Kind Kind = Token_Kind::End;
    int Line = 0;
    std::string_view Text;
    double Number = 0;
};

bool Is_Delimiter(char c) {
    switch (c) {
        case ' ': case '\t': case '\r': case '\n': case '\f': case '\v':
        case ',': case ';': case '{': case '}': case '<': case '>': case '"':
        case '[': case ']': case '#':
            return true;
        default:
            return false;
    }
}

bool Could_Be_Number(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

}  // namespace

class XFile_Text_Parser {
public:
    XFile_Text_Parser(std::string_view text, XFile_Document& document) : text_(text), document_(document) {}

    bool Run(std::string& error) {
        if (!Tokenize()) {
            error = error_;
            return false;
        }
        if (!Parse_File()) {
            error = error_;
            return false;
        }
        return true;
    }

private:
    bool Fail(int line, const std::string& message) {
        if (error_.empty()) error_ = "line " + std::to_string(line) + ": " + message;
        return false;
    }

    bool Tokenize() {
        std::size_t pos = 0;
        int line = 1;
        const std::size_t size = text_.size();
        tokens_.reserve(size / 4);
        while (pos < size) {
            const char c = text_[pos];
            if (c == '\n') {
                ++line;
                ++pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == ',' || c == ';') {
                ++pos;
            } else if (c == '#' || (c == '/' && pos + 1 < size && text_[pos + 1] == '/')) {
                while (pos < size && text_[pos] != '\n') ++pos;
            } else if (c == '{' || c == '}') {
                tokens_.push_back({c == '{' ? Token_Kind::Open : Token_Kind::Close, line, text_.substr(pos, 1), 0});
                ++pos;
            } else if (c == '[' || c == ']') {
                tokens_.push_back({Token_Kind::Other, line, text_.substr(pos, 1), 0});
                ++pos;
            } else if (c == '"') {
                const std::size_t end = text_.find('"', pos + 1);
                if (end == std::string_view::npos) return Fail(line, "unterminated string");
                const std::string_view inside = text_.substr(pos + 1, end - pos - 1);
                for (char s : inside)
                    if (s == '\n') ++line;
                tokens_.push_back({Token_Kind::String, line, inside, 0});
                pos = end + 1;
            } else if (c == '<') {
                const std::size_t end = text_.find('>', pos + 1);
                if (end == std::string_view::npos) return Fail(line, "unterminated GUID");
                const std::string_view guid = text_.substr(pos, end - pos + 1);
                for (char s : guid)
                    if (s == '\n') return Fail(line, "unterminated GUID");
                tokens_.push_back({Token_Kind::Guid, line, guid, 0});
                pos = end + 1;
            } else if (c == '>') {
                return Fail(line, "stray '>'");
            } else {
                std::size_t end = pos;
                while (end < size && !Is_Delimiter(text_[end]) &&
                       !(text_[end] == '/' && end + 1 < size && text_[end + 1] == '/')) {
                    if (static_cast<unsigned char>(text_[end]) < 32) return Fail(line, "control character in the text");
                    ++end;
                }
                const std::string_view word = text_.substr(pos, end - pos);
                Token token{Token_Kind::Word, line, word, 0};
                if (Could_Be_Number(word[0])) {
                    // from_chars reads the C locale's form whatever the user's
                    // locale, and refuses a leading "+".
                    const char* first = word.data() + (word[0] == '+' ? 1 : 0);
                    const char* last = word.data() + word.size();
                    double value = 0;
                    const auto [ptr, ec] = std::from_chars(first, last, value);
                    if (ec == std::errc() && ptr == last) {
                        token.Kind = Token_Kind::Number;
                        token.Number = value;
                    }
                }
                tokens_.push_back(token);
                pos = end;
            }
        }
        tokens_.push_back({Token_Kind::End, line, {}, 0});
        return true;
    }

    const Token& At(std::size_t i) const { return i < tokens_.size() ? tokens_[i] : tokens_.back(); }

    // The tokens from index i that open an object: Word [Word] [Guid] "{".
    // Returns the number of tokens before the brace, or 0 when they do not.
    std::size_t Object_Head_Length(std::size_t i) const {
        if (At(i).Kind != Token_Kind::Word) return 0;
        std::size_t n = 1;
        if (At(i + n).Kind == Token_Kind::Word || At(i + n).Kind == Token_Kind::Number) ++n;
        if (At(i + n).Kind == Token_Kind::Guid) ++n;
        return At(i + n).Kind == Token_Kind::Open ? n : 0;
    }

    bool Parse_File() {
        for (;;) {
            const Token& token = At(next_);
            if (token.Kind == Token_Kind::End) return true;
            if (token.Kind == Token_Kind::Word && token.Text == "template") {
                if (!Skip_Template()) return false;
                continue;
            }
            const std::size_t head = Object_Head_Length(next_);
            if (head == 0) return Fail(token.Line, "expected a data object, found '" + std::string(token.Text) + "'");
            auto object = std::make_unique<XFile_Object>();
            if (!Parse_Object(*object, head, 1)) return false;
            document_.Objects.push_back(std::move(object));
        }
    }

    bool Skip_Template() {
        const int line = At(next_).Line;
        ++next_;  // "template"
        while (At(next_).Kind != Token_Kind::Open) {
            if (At(next_).Kind == Token_Kind::End) return Fail(line, "unterminated template");
            ++next_;
        }
        int depth = 0;
        for (;;) {
            const Token& token = At(next_++);
            if (token.Kind == Token_Kind::End) return Fail(line, "unterminated template");
            if (token.Kind == Token_Kind::Open) ++depth;
            if (token.Kind == Token_Kind::Close && --depth == 0) return true;
        }
    }

    // Reads the object whose head (identifier, name, GUID) starts at next_
    // and is head tokens long, up to its closing brace.
    bool Parse_Object(XFile_Object& object, std::size_t head, int depth) {
        const int line = At(next_).Line;
        if (depth > kXFile_Max_Depth) return Fail(line, "objects nested too deeply");
        object.Type = At(next_).Text;
        for (std::size_t k = 1; k < head; ++k) {
            const Token& token = At(next_ + k);
            if (token.Kind == Token_Kind::Guid)
                object.Guid = token.Text;
            else
                object.Name = token.Text;
        }
        next_ += head + 1;  // past the opening brace
        for (;;) {
            const Token& token = At(next_);
            switch (token.Kind) {
                case Token_Kind::End:
                    return Fail(line, "file ends inside " + object.Type);
                case Token_Kind::Close:
                    ++next_;
                    Register(object);
                    return true;
                case Token_Kind::Number:
                    object.Numbers.push_back(token.Number);
                    ++next_;
                    break;
                case Token_Kind::String:
                    object.Strings.emplace_back(token.Text);
                    ++next_;
                    break;
                case Token_Kind::Guid:
                    if (object.Guid.empty()) object.Guid = token.Text;
                    ++next_;
                    break;
                case Token_Kind::Open:
                    if (!Parse_Reference(object)) return false;
                    break;
                case Token_Kind::Word: {
                    const std::size_t child_head = Object_Head_Length(next_);
                    if (child_head == 0) {
                        // A bare word among the data: an unquoted string.
                        object.Strings.emplace_back(token.Text);
                        ++next_;
                        break;
                    }
                    XFile_Child child;
                    child.Object = std::make_unique<XFile_Object>();
                    if (!Parse_Object(*child.Object, child_head, depth + 1)) return false;
                    object.Children.push_back(std::move(child));
                    break;
                }
                case Token_Kind::Other:
                    return Fail(token.Line, "unexpected '" + std::string(token.Text) + "' in " + object.Type);
            }
        }
    }

    // "{ name }", "{ name <GUID> }" or "{ <GUID> }".
    bool Parse_Reference(XFile_Object& object) {
        const int line = At(next_).Line;
        ++next_;
        XFile_Child child;
        const Token& first = At(next_);
        if (first.Kind == Token_Kind::Word || first.Kind == Token_Kind::Number || first.Kind == Token_Kind::Guid) {
            child.Reference = first.Text;
            ++next_;
        } else {
            return Fail(line, "expected a reference in " + object.Type);
        }
        if (first.Kind != Token_Kind::Guid && At(next_).Kind == Token_Kind::Guid) ++next_;
        if (At(next_).Kind != Token_Kind::Close) return Fail(line, "unterminated reference in " + object.Type);
        ++next_;
        object.Children.push_back(std::move(child));
        return true;
    }

    void Register(const XFile_Object& object) {
        if (!object.Name.empty()) document_.named_.emplace(object.Name, &object);
        if (!object.Guid.empty()) document_.named_.emplace(object.Guid, &object);
    }

    std::string_view text_;
    XFile_Document& document_;
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    std::string error_;
};

const XFile_Object* XFile_Document::Resolve(std::string_view reference) const {
    const auto found = named_.find(std::string(reference));
    return found == named_.end() ? nullptr : found->second;
}

bool XFile_Document::Read(std::string_view bytes, std::string& error) {
    Objects.clear();
    named_.clear();
    error.clear();
    if (bytes.size() < 16 || bytes.substr(0, 4) != "xof ") {
        error = "not a .x file";
        return false;
    }
    const std::string_view format = bytes.substr(8, 4);
    if (format == "bin ") {
        error = "binary .x files are not read (save the mesh as text)";
        return false;
    }
    if (format == "tzip" || format == "bzip") {
        error = "compressed .x files are not read (save the mesh as text)";
        return false;
    }
    if (format != "txt ") {
        error = "unknown .x format '" + std::string(format) + "'";
        return false;
    }
    XFile_Text_Parser parser(bytes.substr(16), *this);
    if (!parser.Run(error)) {
        Objects.clear();
        named_.clear();
        return false;
    }
    return true;
}

}  // namespace vantorex
