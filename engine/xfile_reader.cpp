/*
 * Reads the text form of DirectX .x files into an XFile_Document. Read checks the 16-byte header
 * and hands the rest to XFile_Text_Parser. The parser first splits the whole text into tokens,
 * then walks them recursively into trees of XFile_Object. Each object keeps its type word,
 * optional name and GUID, its numbers and strings in order, and its children, which are nested
 * objects or references by name or GUID. Named objects and objects with a GUID are registered in
 * the document as their closing brace is read, so Resolve can find them later. Templates are
 * skipped, and a failure leaves the document empty with the first error's line and message.
 */
#include "engine/xfile_reader.h"

#include <charconv>
#include <cstring>

namespace vantorex {

namespace {

// Number tokens carry their parsed value, and Word covers names and any word that does not parse
// as a number. Guid text keeps its angle brackets, and Other holds only '[' and ']'.
enum class Token_Kind : std::uint8_t { End, Open, Close, Word, Number, String, Guid, Other };

// Text views into the caller's bytes, so a token is valid only while those bytes are. Line is the
// line where the token starts.
struct Token {
    Token_Kind Kind = Token_Kind::End;
    int Line = 0;
    std::string_view Text;
    double Number = 0;
};

// Character classes of the text form.
enum Char_Class : std::uint8_t {
    Word_Char,    // part of a name or a number
    Blank,        // white space and the separators "," and ";"
    Line_End,
    Punctuation,  // { } [ ] " < > #
    Slash,        // a word character, unless "//" starts a comment
    Control,      // refused
};

// Built at compile time. Every byte below 32 is refused except tab, carriage return, form feed,
// vertical tab and newline, which are reassigned below. Bytes from 128 up count as word
// characters, so UTF-8 names pass.
struct Char_Table {
    Char_Class classes[256];
    constexpr Char_Table() : classes() {
        for (int c = 0; c < 256; ++c) classes[c] = c < 32 ? Control : Word_Char;
        for (unsigned char c : {' ', '\t', '\r', '\f', '\v', ',', ';'}) classes[c] = Blank;
        classes[static_cast<unsigned char>('\n')] = Line_End;
        for (unsigned char c : {'{', '}', '[', ']', '"', '<', '>', '#'}) classes[c] = Punctuation;
        classes[static_cast<unsigned char>('/')] = Slash;
        classes[127] = Word_Char;
    }
    // The cast to unsigned char maps negative char values to entries 128 to 255 instead of
    // indexing before the array.
    Char_Class operator[](char c) const { return classes[static_cast<unsigned char>(c)]; }
};
constexpr Char_Table kClasses;

// Each entry is an exact double. At most 15 decimals are ever looked up, because the digit count
// is capped before the lookup.
constexpr double kPowers_Of_Ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common forms "-12", "0.500000": at most 15 digits, no exponent. The
// digits as a whole number and the power of ten are both exact doubles, so
// one division rounds correctly. Returns the characters used, 0 when the
// text is not of this form.
std::size_t Parse_Simple_Number(const char* first, const char* last, double& value) {
    const char* p = first;
    bool negative = false;
    // The sign is optional. "-.5" reads as sign, dot and one digit: 5 / 10, negated, gives -0.5.
    if (p < last && (*p == '-' || *p == '+')) negative = *p++ == '-';
    std::uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool dot = false;
    for (; p < last; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++count;
            // Only digits after the dot count as decimals. "0.500000" gives digits 500000 and six
            // decimals, and 500000 / 1e6 = 0.5.
            decimals += dot;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    // Fifteen digits stay below 2^53, so digits converts to double exactly. Leading zeros count as
    // digits too, so longer forms fall through to from_chars in the caller. A lone sign or dot has
    // no digits and is refused.
    if (count == 0 || count > 15) return 0;
    value = static_cast<double>(digits) / kPowers_Of_Ten[decimals];
    if (negative) value = -value;
    // This can be shorter than the word. "1.2.3" stops at the second dot, and the caller then does
    // not treat it as a simple number.
    return static_cast<std::size_t>(p - first);
}

// Only a word starting with one of these is tried as a number; any other word stays a Word token.
bool Could_Be_Number(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

}  // namespace

class XFile_Text_Parser {
public:
    // text must outlive the parser and its tokens. Objects and their registrations go straight
    // into document.
    XFile_Text_Parser(std::string_view text, XFile_Document& document) : text_(text), document_(document) {}

    // Tokenize must succeed before Parse_File runs, because At relies on the End token that
    // Tokenize appends.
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
    // Keeps only the first message, so callers returning false outward do not overwrite the inner
    // cause. It always returns false, so callers can return its result directly.
    bool Fail(int line, const std::string& message) {
        if (error_.empty()) error_ = "line " + std::to_string(line) + ": " + message;
        return false;
    }

    bool Tokenize() {
        const char* const begin = text_.data();
        const char* const end = begin + text_.size();
        const char* p = begin;
        int line = 1;
        // Estimates one token per six bytes to limit regrowth; the vector still grows past that
        // when needed.
        tokens_.reserve(text_.size() / 6 + 1);
        auto view = [](const char* first, const char* last) {
            return std::string_view(first, static_cast<std::size_t>(last - first));
        };
        while (p < end) {
            const char c = *p;
            switch (kClasses[c]) {
                case Blank:
                    ++p;
                    continue;
                case Line_End:
                    ++line;
                    ++p;
                    continue;
                case Control:
                    return Fail(line, "control character in the text");
                case Punctuation:
                    break;
                case Slash:
                    // A comment runs up to the newline but leaves it unread, so the Line_End case
                    // still counts the line.
                    if (p + 1 < end && p[1] == '/') {
                        while (p < end && *p != '\n') ++p;
                        continue;
                    }
                    [[fallthrough]];
                // A single '/' is part of a word, such as a path. A word stops at a blank,
                // punctuation, a newline or the start of a "//" comment; a control byte inside it
                // fails.
                case Word_Char: {
                    const char* word_end = p;
                    while (word_end < end) {
                        const Char_Class k = kClasses[*word_end];
                        if (k == Word_Char || (k == Slash && !(word_end + 1 < end && word_end[1] == '/')))
                            ++word_end;
                        else if (k == Control)
                            return Fail(line, "control character in the text");
                        else
                            break;
                    }
                    Token token{Token_Kind::Word, line, view(p, word_end), 0};
                    // The exact fast path is tried first. The token becomes a Number only when all
                    // of the word is used, so "12abc" stays a Word.
                    if (Could_Be_Number(c)) {
                        double value = 0;
                        if (Parse_Simple_Number(p, word_end, value) == static_cast<std::size_t>(word_end - p)) {
                            token.Kind = Token_Kind::Number;
                            token.Number = value;
                        } else {
                            // Exponents and long mantissas. from_chars reads the
                            // C locale's form whatever the user's locale, and
                            // refuses a leading "+".
                            const char* first = p + (c == '+' ? 1 : 0);
                            const auto [ptr, ec] = std::from_chars(first, word_end, value);
                            if (ec == std::errc() && ptr == word_end) {
                                token.Kind = Token_Kind::Number;
                                token.Number = value;
                            }
                        }
                    }
                    tokens_.push_back(token);
                    p = word_end;
                    continue;
                }
            }
            // Punctuation.
            if (c == '{' || c == '}') {
                tokens_.push_back({c == '{' ? Token_Kind::Open : Token_Kind::Close, line, view(p, p + 1), 0});
                ++p;
            } else if (c == '[' || c == ']') {
                // Brackets are kept as Other tokens, and Parse_Object refuses those wherever they
                // appear.
                tokens_.push_back({Token_Kind::Other, line, view(p, p + 1), 0});
                ++p;
            } else if (c == '#') {
                while (p < end && *p != '\n') ++p;
            } else if (c == '"') {
                // No escapes are read: a string ends at the next quote and may span lines, and its
                // text excludes the quotes. The line counter then advances by its embedded
                // newlines, so later tokens keep correct line numbers.
                const char* close = static_cast<const char*>(std::memchr(p + 1, '"', static_cast<std::size_t>(end - p - 1)));
                if (!close) return Fail(line, "unterminated string");
                const std::string_view inside = view(p + 1, close);
                tokens_.push_back({Token_Kind::String, line, inside, 0});
                for (char s : inside) line += s == '\n';
                p = close + 1;
            } else if (c == '<') {
                // A GUID must close on its own line. Its token text keeps both angle brackets,
                // which is also the form Register stores and Resolve looks up.
                const char* close = static_cast<const char*>(std::memchr(p + 1, '>', static_cast<std::size_t>(end - p - 1)));
                if (!close || std::memchr(p, '\n', static_cast<std::size_t>(close - p)))
                    return Fail(line, "unterminated GUID");
                tokens_.push_back({Token_Kind::Guid, line, view(p, close + 1), 0});
                p = close + 1;
            } else {
                // Only '>' reaches this branch, since every other punctuation character is handled
                // above.
                return Fail(line, "stray '>'");
            }
        }
        // The End token carries the last line number, for messages about a file that ends too
        // early.
        tokens_.push_back({Token_Kind::End, line, {}, 0});
        return true;
    }

    // Any index past the end yields the End token, so lookahead needs no bounds checks. This needs
    // tokens_ to be non-empty, which a successful Tokenize ensures.
    const Token& At(std::size_t i) const { return i < tokens_.size() ? tokens_[i] : tokens_.back(); }

    // The tokens from index i that open an object: Word [Word] [Guid] "{".
    // Returns the number of tokens before the brace, or 0 when they do not.
    std::size_t Object_Head_Length(std::size_t i) const {
        // Example: "Mesh box <guid> {" counts 1 for the type, 2 for the name and 3 for the GUID,
        // and returns 3 because a brace follows. A numeric name, as in "Frame 1 {", is accepted
        // too.
        if (At(i).Kind != Token_Kind::Word) return 0;
        std::size_t n = 1;
        if (At(i + n).Kind == Token_Kind::Word || At(i + n).Kind == Token_Kind::Number) ++n;
        if (At(i + n).Kind == Token_Kind::Guid) ++n;
        return At(i + n).Kind == Token_Kind::Open ? n : 0;
    }

    // The top level holds only templates and objects; a number, string or bare word here is an
    // error rather than data.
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
            // The object sits behind a unique_ptr before parsing, so the address Register stores
            // stays valid when the pointer is moved into Objects.
            auto object = std::make_unique<XFile_Object>();
            if (!Parse_Object(*object, head, 1)) return false;
            document_.Objects.push_back(std::move(object));
        }
    }

    // Template bodies are not stored. Everything up to the first brace is passed over, then braces
    // are counted until the matching close. Errors are reported at the line of the word
    // "template".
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
        // Top-level objects start at depth 1 and each child adds one, which bounds the recursion
        // through this method.
        if (depth > kXFile_Max_Depth) return Fail(line, "objects nested too deeply");
        object.Type = At(next_).Text;
        // The head tokens after the type are a name or a GUID, told apart only by token kind.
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
                // Registering at the close puts children in the lookup before their parent.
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
                    // A GUID in the body is kept only when the head gave none.
                    if (object.Guid.empty()) object.Guid = token.Text;
                    ++next_;
                    break;
                // A brace among the data always opens a reference, never an unnamed object.
                case Token_Kind::Open:
                    if (!Parse_Reference(object)) return false;
                    break;
                case Token_Kind::Word: {
                    // A word opens a child object only when an object head follows it; otherwise
                    // the word is data.
                    const std::size_t child_head = Object_Head_Length(next_);
                    if (child_head == 0) {
                        // A bare word among the data: an unquoted string.
                        object.Strings.emplace_back(token.Text);
                        ++next_;
                        break;
                    }
                    XFile_Child child;
                    child.Object = std::make_unique<XFile_Object>();
                    // Nested objects register themselves inside this call. child.Object already
                    // owns the object, so its registered address survives the move into Children.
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
        // For a name plus a GUID, only the name is kept as the reference; a GUID on its own is
        // kept with its angle brackets. Errors cite the line of the opening brace.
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

    // Stores pointers into the tree; they stay valid only while the objects stay in Objects, which
    // Read clears on failure and at the next read.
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

// Takes a name, or a GUID text with its angle brackets, and returns null when nothing was
// registered under it.
const XFile_Object* XFile_Document::Resolve(std::string_view reference) const {
    const auto found = named_.find(std::string(reference));
    return found == named_.end() ? nullptr : found->second;
}

// Clears first, so a failed read never leaves results from an earlier one.
bool XFile_Document::Read(std::string_view bytes, std::string& error) {
    Objects.clear();
    named_.clear();
    error.clear();
    // Under 16 bytes there is no complete header. Only the magic in bytes 0 to 3 and the format
    // name in bytes 8 to 11 are checked, and the text after byte 16 is parsed.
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
        // Objects read before the error are dropped together with their registrations, so the
        // document is empty after any failure.
        Objects.clear();
        named_.clear();
        return false;
    }
    return true;
}

}  // namespace vantorex
