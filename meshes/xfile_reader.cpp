#include "meshes/xfile_reader.h"

#include <bit>
#include <charconv>
#include <cstdint>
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

// Character classes of the text form.
enum Char_Class : std::uint8_t {
    Word_Char,    // part of a name or a number
    Blank,        // white space and the separators "," and ";"
    Line_End,
    Punctuation,  // { } [ ] " < > #
    Slash,        // a word character, unless "//" starts a comment
    Control,      // refused
};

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
    Char_Class operator[](char c) const { return classes[static_cast<unsigned char>(c)]; }
};
constexpr Char_Table kClasses;

constexpr double kPowers_Of_Ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common forms "-12", "0.500000": at most 15 digits, no exponent. The
// digits as a whole number and the power of ten are both exact doubles, so
// one division rounds correctly. Returns the characters used, 0 when the
// text is not of this form.
std::size_t Parse_Simple_Number(const char* first, const char* last, double& value) {
    const char* p = first;
    bool negative = false;
    if (p < last && (*p == '-' || *p == '+')) negative = *p++ == '-';
    std::uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool dot = false;
    for (; p < last; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++count;
            decimals += dot;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    if (count == 0 || count > 15) return 0;
    value = static_cast<double>(digits) / kPowers_Of_Ten[decimals];
    if (negative) value = -value;
    return static_cast<std::size_t>(p - first);
}

constexpr std::uint64_t kWhole_Powers_Of_Ten[] = {1ull,        10ull,        100ull,       1000ull,
                                                 10000ull,    100000ull,    1000000ull,   10000000ull,
                                                 100000000ull};

// Eight bytes of text read as a little-endian word: the high bit of each
// byte that is not a decimal digit. Byte by byte, no carry crosses bytes.
std::uint64_t Non_Digit_Bytes(std::uint64_t word) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    const std::uint64_t offset = word ^ 0x3030303030303030ull;  // digits become 0 .. 9
    return (((offset & ~kHigh) + 0x7676767676767676ull) | offset) & kHigh;
}

// How many digits lead the eight bytes (8 when all are digits).
int Leading_Digit_Bytes(std::uint64_t non_digits) {
    return non_digits ? std::countr_zero(non_digits) / 8 : 8;
}

// The whole number the first count (0 to 8) bytes of the word write. The
// digits are moved to the top of the word, the bytes below them count as
// leading zeros, and three multiplications gather them.
std::uint64_t Leading_Digits_Value(std::uint64_t word, int count) {
    if (count == 0) return 0;
    word = (word << (64 - 8 * count)) & 0x0F0F0F0F0F0F0F0Full;
    word = word * 10 + (word >> 8);
    word = (((word & 0x000000FF000000FFull) * 0x000F424000000064ull) +
            (((word >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
           32;
    return static_cast<std::uint32_t>(word);
}

// "Count decimals, then something else" as a test on Non_Digit_Bytes.
struct Decimals_Guess {
    explicit Decimals_Guess(int count)
        : Count(count),
          Mask(count == 7 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count + 8)) - 1),
          Bit(std::uint64_t{0x80} << (8 * count)) {}
    int Count;
    std::uint64_t Mask;
    std::uint64_t Bit;
};

bool Could_Be_Number(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

}  // namespace

// One pass over the text: tokens are made as the parser asks for them (at
// most four ahead, to tell an object's head from data), and the numbers that
// make up nearly all of a mesh go straight from the text into their object.
class XFile_Text_Parser {
public:
    XFile_Text_Parser(std::string_view text, XFile_Document& document)
        : p_(text.data()), end_(text.data() + text.size()), document_(document) {}

    bool Run(std::string& error) {
        const bool parsed = Parse_File();
        if (!lex_failed_ && !parsed) {
            // A fault in the characters anywhere in the file is the one
            // reported, even past the point where the syntax broke off.
            Token token;
            while (Lex(token) && token.Kind != Token_Kind::End) {
            }
        }
        if (lex_failed_) {
            error = lex_error_;
            return false;
        }
        if (!parsed) {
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

    bool Lex_Fail(const char* message) {
        lex_failed_ = true;
        lex_error_ = "line " + std::to_string(line_) + ": " + message;
        p_ = end_;
        return false;
    }

    static std::string_view View(const char* first, const char* last) {
        return std::string_view(first, static_cast<std::size_t>(last - first));
    }

    // Skips blanks, line ends and "//" comments.
    void Skip_Space() {
        const char* p = p_;
        while (p < end_) {
            const Char_Class k = kClasses[*p];
            if (k == Blank) {
                ++p;
            } else if (k == Line_End) {
                ++line_;
                ++p;
            } else if (k == Slash && p + 1 < end_ && p[1] == '/') {
                while (p < end_ && *p != '\n') ++p;
            } else {
                break;
            }
        }
        p_ = p;
    }

    // The next token of the text; false (with the lexing error kept) when
    // the characters cannot be read. After the end, End again and again.
    bool Lex(Token& token) {
        for (;;) {
            Skip_Space();
            if (p_ >= end_) {
                token = {Token_Kind::End, line_, {}, 0};
                return !lex_failed_;
            }
            const char* const p = p_;
            const char c = *p;
            switch (kClasses[c]) {
                case Blank:
                case Line_End:
                    continue;  // not reached: Skip_Space took them
                case Control:
                    return Lex_Fail("control character in the text");
                case Punctuation:
                    break;
                case Slash:  // a single "/": a word character
                case Word_Char: {
                    const char* word_end = p;
                    while (word_end < end_) {
                        const Char_Class k = kClasses[*word_end];
                        if (k == Word_Char || (k == Slash && !(word_end + 1 < end_ && word_end[1] == '/')))
                            ++word_end;
                        else if (k == Control)
                            return Lex_Fail("control character in the text");
                        else
                            break;
                    }
                    token = {Token_Kind::Word, line_, View(p, word_end), 0};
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
                    p_ = word_end;
                    return true;
                }
            }
            // Punctuation.
            if (c == '{' || c == '}') {
                token = {c == '{' ? Token_Kind::Open : Token_Kind::Close, line_, View(p, p + 1), 0};
                p_ = p + 1;
                return true;
            }
            if (c == '[' || c == ']') {
                token = {Token_Kind::Other, line_, View(p, p + 1), 0};
                p_ = p + 1;
                return true;
            }
            if (c == '#') {
                const void* line_end = std::memchr(p, '\n', static_cast<std::size_t>(end_ - p));
                p_ = line_end ? static_cast<const char*>(line_end) : end_;
                continue;
            }
            if (c == '"') {
                const char* close =
                    static_cast<const char*>(std::memchr(p + 1, '"', static_cast<std::size_t>(end_ - p - 1)));
                if (!close) return Lex_Fail("unterminated string");
                const std::string_view inside = View(p + 1, close);
                token = {Token_Kind::String, line_, inside, 0};
                for (char s : inside) line_ += s == '\n';
                p_ = close + 1;
                return true;
            }
            if (c == '<') {
                const char* close =
                    static_cast<const char*>(std::memchr(p + 1, '>', static_cast<std::size_t>(end_ - p - 1)));
                if (!close || std::memchr(p, '\n', static_cast<std::size_t>(close - p)))
                    return Lex_Fail("unterminated GUID");
                token = {Token_Kind::Guid, line_, View(p, close + 1), 0};
                p_ = close + 1;
                return true;
            }
            return Lex_Fail("stray '>'");
        }
    }

    // Token k places ahead (k < kLookahead). A lexing error reads as the
    // end of the file; Run reports the error.
    const Token& At(std::size_t k) {
        while (ahead_count_ <= k) {
            Token& slot = ahead_[(ahead_first_ + ahead_count_) % kLookahead];
            if (!Lex(slot)) slot = {Token_Kind::End, line_, {}, 0};
            ++ahead_count_;
        }
        return ahead_[(ahead_first_ + k) % kLookahead];
    }
    void Advance(std::size_t n = 1) {
        At(n - 1);
        ahead_first_ = (ahead_first_ + n) % kLookahead;
        ahead_count_ -= n;
    }

    // Numbers among an object's data in their common form ("0.258819",
    // "-12"), and the blanks between them, taken straight from the text
    // without making tokens: nearly all of a mesh. Stops at anything else
    // (and near the end of the text), which the tokens then handle. Gives
    // exactly what Parse_Simple_Number gives for the same word.
    void Take_Simple_Numbers(std::vector<double>& numbers) {
        // Room for the longest number looked at here (sign, 16 digits, point,
        // 16 digits, the character after it) without testing for the end.
        constexpr std::ptrdiff_t kMargin = 40;
        if (ahead_count_ != 0 || end_ - p_ < kMargin) return;
        const char* const safe_end = end_ - kMargin;
        const char* p = p_;
        int line = line_;
        auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0') < 10u; };
        // The decimals are read eight bytes at a time. A file writes its
        // numbers with the same count of decimals, one after another, so the
        // count of the number before is tried first: when it fits, where the
        // next number starts is known without waiting for the bytes.
        Decimals_Guess guess(6);
        while (p < safe_end) {
            const char c = *p;
            const Char_Class k = kClasses[c];
            if (k == Blank || k == Line_End) {
                line += c == '\n';
                ++p;
                continue;
            }
            // The branches below follow the file's own layout, which repeats
            // from number to number; the sign does not, so it costs none.
            const bool negative = c == '-';
            const char* q = p + static_cast<int>(negative);
            std::uint64_t digits = 0;
            int whole = 0;
            for (; whole < 16 && digit(q[whole]); ++whole)
                digits = digits * 10 + static_cast<std::uint64_t>(q[whole] - '0');
            q += whole;
            int decimals = 0;
            if (*q == '.') {
                ++q;
                std::uint64_t word;
                std::memcpy(&word, q, 8);
                const std::uint64_t others = Non_Digit_Bytes(word);
                if ((others & guess.Mask) == guess.Bit) {
                    decimals = guess.Count;
                } else {
                    decimals = Leading_Digit_Bytes(others);
                    if (decimals < 8) guess = Decimals_Guess(decimals);
                }
                if (decimals < 8) {
                    digits = digits * kWhole_Powers_Of_Ten[decimals] + Leading_Digits_Value(word, decimals);
                } else {
                    digits = digits * 100000000ull + Leading_Digits_Value(word, 8);
                    for (; decimals < 16 && digit(q[decimals]); ++decimals)
                        digits = digits * 10 + static_cast<std::uint64_t>(q[decimals] - '0');
                }
                q += decimals;
            }
            const int count = whole + decimals;
            if (count == 0 || count > 15) break;
            const Char_Class after = kClasses[*q];
            if (!(after == Blank || after == Line_End || after == Punctuation || (after == Slash && q[1] == '/')))
                break;
            const double magnitude = static_cast<double>(digits) / kPowers_Of_Ten[decimals];
            numbers.push_back(
                std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) | (std::uint64_t{negative} << 63)));
            p = q;
        }
        p_ = p;
        line_ = line;
    }

    // The tokens that open an object: Word [Word] [Guid] "{". Returns the
    // number of tokens before the brace, or 0 when they do not.
    std::size_t Object_Head_Length() {
        if (At(0).Kind != Token_Kind::Word) return 0;
        std::size_t n = 1;
        if (At(n).Kind == Token_Kind::Word || At(n).Kind == Token_Kind::Number) ++n;
        if (At(n).Kind == Token_Kind::Guid) ++n;
        return At(n).Kind == Token_Kind::Open ? n : 0;
    }

    bool Parse_File() {
        for (;;) {
            const Token& token = At(0);
            if (token.Kind == Token_Kind::End) return true;
            if (token.Kind == Token_Kind::Word && token.Text == "template") {
                if (!Skip_Template()) return false;
                continue;
            }
            const std::size_t head = Object_Head_Length();
            if (head == 0) return Fail(token.Line, "expected a data object, found '" + std::string(token.Text) + "'");
            auto object = std::make_unique<XFile_Object>();
            if (!Parse_Object(*object, head, 1)) return false;
            document_.Objects.push_back(std::move(object));
        }
    }

    bool Skip_Template() {
        const int line = At(0).Line;
        Advance();  // "template"
        while (At(0).Kind != Token_Kind::Open) {
            if (At(0).Kind == Token_Kind::End) return Fail(line, "unterminated template");
            Advance();
        }
        int depth = 0;
        for (;;) {
            const Token_Kind kind = At(0).Kind;
            if (kind == Token_Kind::End) return Fail(line, "unterminated template");
            Advance();
            if (kind == Token_Kind::Open) ++depth;
            if (kind == Token_Kind::Close && --depth == 0) return true;
        }
    }

    // Reads the object whose head (identifier, name, GUID) is the next head
    // tokens, up to its closing brace.
    bool Parse_Object(XFile_Object& object, std::size_t head, int depth) {
        const int line = At(0).Line;
        if (depth > kXFile_Max_Depth) return Fail(line, "objects nested too deeply");
        object.Type = At(0).Text;
        for (std::size_t k = 1; k < head; ++k) {
            const Token& token = At(k);
            if (token.Kind == Token_Kind::Guid)
                object.Guid = token.Text;
            else
                object.Name = token.Text;
        }
        Advance(head + 1);  // past the opening brace
        // The numbers gather in a buffer kept for this depth and move into
        // the object at its end, sized once.
        std::vector<double>& numbers = Number_Buffer(depth);
        numbers.clear();
        for (;;) {
            Take_Simple_Numbers(numbers);
            const Token& token = At(0);
            switch (token.Kind) {
                case Token_Kind::End:
                    return Fail(line, "file ends inside " + object.Type);
                case Token_Kind::Close:
                    Advance();
                    object.Numbers.assign(numbers.begin(), numbers.end());
                    Register(object);
                    return true;
                case Token_Kind::Number:
                    numbers.push_back(token.Number);
                    Advance();
                    break;
                case Token_Kind::String:
                    object.Strings.emplace_back(token.Text);
                    Advance();
                    break;
                case Token_Kind::Guid:
                    if (object.Guid.empty()) object.Guid = token.Text;
                    Advance();
                    break;
                case Token_Kind::Open:
                    if (!Parse_Reference(object)) return false;
                    break;
                case Token_Kind::Word: {
                    const std::size_t child_head = Object_Head_Length();
                    if (child_head == 0) {
                        // A bare word among the data: an unquoted string.
                        object.Strings.emplace_back(At(0).Text);
                        Advance();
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
        const int line = At(0).Line;
        Advance();
        XFile_Child child;
        const Token& first = At(0);
        const Token_Kind first_kind = first.Kind;
        if (first_kind == Token_Kind::Word || first_kind == Token_Kind::Number || first_kind == Token_Kind::Guid) {
            child.Reference = first.Text;
            Advance();
        } else {
            return Fail(line, "expected a reference in " + object.Type);
        }
        if (first_kind != Token_Kind::Guid && At(0).Kind == Token_Kind::Guid) Advance();
        if (At(0).Kind != Token_Kind::Close) return Fail(line, "unterminated reference in " + object.Type);
        Advance();
        object.Children.push_back(std::move(child));
        return true;
    }

    std::vector<double>& Number_Buffer(int depth) {
        // Kept between files, so loading many meshes allocates them once.
        thread_local std::vector<std::vector<double>> buffers(kXFile_Max_Depth + 1);
        return buffers[static_cast<std::size_t>(depth)];
    }

    void Register(const XFile_Object& object) {
        if (!object.Name.empty()) document_.named_.emplace(object.Name, &object);
        if (!object.Guid.empty()) document_.named_.emplace(object.Guid, &object);
    }

    static constexpr std::size_t kLookahead = 4;

    const char* p_;
    const char* const end_;
    int line_ = 1;
    XFile_Document& document_;
    Token ahead_[kLookahead];
    std::size_t ahead_first_ = 0;
    std::size_t ahead_count_ = 0;
    std::string error_;
    bool lex_failed_ = false;
    std::string lex_error_;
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
