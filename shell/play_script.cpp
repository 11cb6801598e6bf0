/*
 * Reads a play script line by line. Each line is split into bare words and double-quoted names,
 * checked against its command's form and turned into a TScript_Command carrying the line number.
 * The first bad line stops parsing with its number and reason, so no partial command list is
 * returned. Key names become virtual-key codes with shift bits through Parse_Key_Name and
 * Key_Code, chords go through Parse_Key_Chord, and typed text goes through Key_For_Character one
 * character at a time.
 */
#include "shell/play_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "platform/input_event.h"
#include "platform/key_codes.h"

namespace vantorex {

namespace {

// Larger counts are surely a typing mistake, and would overflow the frame
// arithmetic long before they ended.
constexpr long long kMax_Count = 1000000000;

// quoted tells a name in double quotes from a bare word with the same text; wait, expect, click
// and select choose their form by it.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and quoted names; a "#" outside quotes ends it.
bool Split_Line(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    // Spaces, tabs and carriage returns separate tokens, so a line ending in CR LF reads the same
    // as one ending in LF.
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token token{{}, true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
                token.text += d;
            }
            if (!closed) {
                error = "a quoted name has no closing \"";
                return false;
            }
            // A quoted name must be followed by whitespace, a "#" or the end of the line, so "a"b
            // fails here instead of running into the next token.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                error = "a space is needed after the quoted name \"" + token.text + "\"";
                return false;
            }
            tokens.push_back(std::move(token));
        } else {
            Token token;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                // A quote inside a bare word is an error, so ab"c" never splits into two tokens.
                if (line[i] == '"') {
                    error = "a quote in the middle of '" + token.text + "\"'";
                    return false;
                }
                token.text += line[i++];
            }
            tokens.push_back(std::move(token));
        }
    }
    return true;
}

// The whole text must be one number with nothing left over, within low..high inclusive, and
// from_chars also fails on overflow. For example, "12x" fails on the leftover x, and "+5" fails
// because from_chars takes no plus sign.
bool Parse_Whole(std::string_view text, long long low, long long high, long long& value) {
    if (text.empty()) return false;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    return code == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    // Converted through unsigned char, because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Matched after Upper, so these names are case-insensitive in scripts.
constexpr std::array<std::pair<std::string_view, int>, 17> kNamed_Keys{{
    {"ESCAPE", VK_ESCAPE}, {"RETURN", VK_RETURN}, {"SPACE", VK_SPACE},
    {"TAB", VK_TAB},       {"BACK", VK_BACK},     {"LEFT", VK_LEFT},
    {"RIGHT", VK_RIGHT},   {"UP", VK_UP},         {"DOWN", VK_DOWN},
    {"PRIOR", VK_PRIOR},   {"NEXT", VK_NEXT},     {"HOME", VK_HOME},
    {"END", VK_END},       {"INSERT", VK_INSERT}, {"DELETE", VK_DELETE},
    {"ADD", VK_ADD},       {"SUBTRACT", VK_SUBTRACT},
}};

// The code of a bare key name; 0 when it names none.
int Key_Code(std::string_view name) {
    const std::string upper = Upper(name);
    // A single letter or digit returns its upper-case character as the code, so "a" and "A" give
    // the same key.
    if (upper.size() == 1 && ((upper[0] >= 'A' && upper[0] <= 'Z') || (upper[0] >= '0' && upper[0] <= '9')))
        return upper[0];
    // F followed by a digit is read only as a function key. "F1" gives VK_F1 and "F12" gives VK_F1
    // + 11, while "F0", "F01", "F13" and "F1x" give 0 instead of trying the names below.
    if (upper.size() >= 2 && upper[0] == 'F' && std::isdigit(static_cast<unsigned char>(upper[1]))) {
        long long n = 0;
        if (Parse_Whole(std::string_view(upper).substr(1), 1, 12, n) && upper[1] != '0')
            return VK_F1 + static_cast<int>(n) - 1;
        return 0;
    }
    for (const auto& [key_name, code] : kNamed_Keys)
        if (key_name == upper) return code;
    // A code in decimal: the bindings store keys this way.
    long long code = 0;
    // Decimal codes run from 1 to 254; "0" and "255" give 0, meaning no key. Single digits were
    // already taken as digit keys above, so "5" is the key 5, not code 5.
    if (std::isdigit(static_cast<unsigned char>(name[0])) && Parse_Whole(name, 1, 254, code))
        return static_cast<int>(code);
    return 0;
}

// The words a command takes after its name; the first is the command's own.
std::string Usage(std::string_view op) {
    if (op == "frames") return "frames N or frames N unseen";
    if (op == "wait") return "wait \"DIALOG\" or wait flight";
    if (op == "click") return "click \"DIALOG\" \"CONTROL\" or click X Y";
    if (op == "select") return "select \"DIALOG\" \"LIST\" N";
    if (op == "rclick") return "rclick X Y";
    if (op == "move") return "move X Y";
    if (op == "key") return "key NAME";
    if (op == "hold") return "hold KEYS N or hold KEYS N unseen";
    if (op == "press") return "press KEYS";
    if (op == "release") return "release KEYS";
    if (op == "type") return "type \"TEXT\"";
    if (op == "shot") return "shot PATH";
    if (op == "state") return "state PATH";
    if (op == "expect") return "expect \"DIALOG\" or expect flight";
    // Any other op, quit included, gets the quit form.
    return "quit";
}

bool Parse_Command(const std::vector<Token>& tokens, TScript_Command& command, std::string& error) {
    // tokens is never empty here: Parse_Play_Script skips lines with no tokens before calling.
    const std::string& op = tokens[0].text;
    const std::size_t words = tokens.size() - 1;
    const auto usage = [&] {
        error = "'" + op + "' is written " + Usage(op);
        return false;
    };
    // Numbers must be bare words, so a quoted "5" is refused. The upper bound is kMax_Count for
    // every count and coordinate.
    const auto whole = [&](const Token& token, long long low, long long& value, const char* what) {
        if (!token.quoted && Parse_Whole(token.text, low, kMax_Count, value)) return true;
        error = std::string(what) + " must be a whole number from " + std::to_string(low) + ", not '" + token.text + "'";
        return false;
    };
    const auto pixel = [&](int& x, int& y) {
        long long a = 0, b = 0;
        // X and Y are always tokens 1 and 2, so callers check for exactly two words first.
        if (!whole(tokens[1], 0, a, "X") || !whole(tokens[2], 0, b, "Y")) return false;
        // Both values are at most kMax_Count, which fits in an int, so the casts keep them
        // unchanged.
        x = static_cast<int>(a);
        y = static_cast<int>(b);
        return true;
    };
    const auto key = [&](const Token& token) {
        const auto parsed = Parse_Key_Name(token.text, error);
        if (!parsed) return false;
        command.Keys = {*parsed};
        command.Key_Text = token.text;
        return true;
    };
    const auto chord = [&](const Token& token) {
        auto parsed = Parse_Key_Chord(token.text, error);
        if (!parsed) return false;
        command.Keys = std::move(*parsed);
        command.Key_Text = token.text;
        return true;
    };
    // The command word itself must be bare; a quoted first token is refused before any command is
    // matched.
    if (tokens[0].quoted) {
        error = "a line starts with a command, not the quoted name \"" + op + "\"";
        return false;
    }
    if (op == "frames") {
        if (words != 1 && words != 2) return usage();
        // The optional second word must be the bare word unseen; anything else, quoted unseen
        // included, gets the usage message.
        if (words == 2 && (tokens[2].quoted || tokens[2].text != "unseen")) return usage();
        command.Op = TScript_Op::Frames;
        command.Unseen = words == 2;
        // frames accepts 0, while select's row and hold's frames start at 1.
        return whole(tokens[1], 0, command.Count, "the number of frames");
    }
    if (op == "wait" || op == "expect") {
        if (words != 1) return usage();
        const bool wait = op == "wait";
        // A quoted word is a dialog name and the bare word flight is the only other form, so wait
        // "flight" waits for a dialog of that name.
        if (tokens[1].quoted) {
            command.Op = wait ? TScript_Op::Wait_Dialog : TScript_Op::Expect_Dialog;
            command.Dialog = tokens[1].text;
            return true;
        }
        if (tokens[1].text != "flight") {
            error = "'" + op + "' takes a dialog's name in double quotes or the word flight, not '" + tokens[1].text + "'";
            return false;
        }
        command.Op = wait ? TScript_Op::Wait_Flight : TScript_Op::Expect_Flight;
        return true;
    }
    // Two quoted names choose the control form. Any other click with two words falls to the pixel
    // form below, where quoted coordinates fail the number check.
    if (op == "click" && words == 2 && tokens[1].quoted && tokens[2].quoted) {
        command.Op = TScript_Op::Click_Control;
        command.Dialog = tokens[1].text;
        command.Control = tokens[2].text;
        return true;
    }
    if (op == "click" || op == "rclick" || op == "move") {
        if (words != 2) return usage();
        command.Op = op == "click" ? TScript_Op::Click_At : op == "rclick" ? TScript_Op::Right_Click_At : TScript_Op::Move_To;
        return pixel(command.X, command.Y);
    }
    if (op == "select") {
        if (words != 3 || !tokens[1].quoted || !tokens[2].quoted) return usage();
        command.Op = TScript_Op::Select_Row;
        command.Dialog = tokens[1].text;
        command.Control = tokens[2].text;
        // The row is kept in Count.
        return whole(tokens[3], 1, command.Count, "the row");
    }
    if (op == "key") {
        if (words != 1) return usage();
        command.Op = TScript_Op::Key;
        return key(tokens[1]);
    }
    if (op == "hold") {
        if (words != 2 && words != 3) return usage();
        if (words == 3 && (tokens[3].quoted || tokens[3].text != "unseen")) return usage();
        command.Op = TScript_Op::Hold;
        command.Unseen = words == 3;
        // The chord is checked before the count, so a bad key name is reported ahead of a bad
        // count.
        return chord(tokens[1]) && whole(tokens[2], 1, command.Count, "the number of frames");
    }
    if (op == "press" || op == "release") {
        if (words != 1) return usage();
        command.Op = op == "press" ? TScript_Op::Press : TScript_Op::Release;
        return chord(tokens[1]);
    }
    if (op == "type") {
        if (words != 1 || !tokens[1].quoted) return usage();
        command.Op = TScript_Op::Type;
        // Each character becomes one key with its shift bits; an empty quoted text gives a Type
        // command with no keys.
        for (const char c : tokens[1].text) {
            const auto typed = Key_For_Character(c);
            if (!typed) {
                error = std::string("no key types the character '") + c + "'";
                return false;
            }
            command.Keys.push_back(*typed);
        }
        return true;
    }
    if (op == "shot" || op == "state") {
        // An empty path is refused even when written as "".
        if (words != 1 || tokens[1].text.empty()) return usage();
        command.Op = op == "shot" ? TScript_Op::Shot : TScript_Op::State;
        command.Path = tokens[1].text;
        return true;
    }
    if (op == "quit") {
        if (words != 0) return usage();
        command.Op = TScript_Op::Quit;
        return true;
    }
    error = "unknown command '" + op + "'";
    return false;
}

}  // namespace

// Peels modifiers off the front one "+" at a time and reads the rest as one key: "ctrl+shift+s"
// gives code 'S' with ssCtrl and ssShift set. A "+" at the very start or end stops the peeling, so
// "+" or "CTRL+" reaches Key_Code whole and fails.
std::optional<TScript_Key> Parse_Key_Name(std::string_view name, std::string& error) {
    TScript_Key key;
    std::string_view rest = name;
    for (;;) {
        const auto plus = rest.find('+');
        if (plus == std::string_view::npos || plus == 0 || plus + 1 == rest.size()) break;
        const std::string modifier = Upper(rest.substr(0, plus));
        const std::uint32_t bit = modifier == "CTRL"    ? ssCtrl
                                  : modifier == "SHIFT" ? ssShift
                                  : modifier == "ALT"   ? ssAlt
                                                        : 0;
        // A word before "+" that is not CTRL, SHIFT or ALT is an error here, so "1+LEFT" is no
        // single key name and needs Parse_Key_Chord.
        if (bit == 0) {
            error = "unknown key modifier '" + std::string(rest.substr(0, plus)) + "+' (CTRL+, SHIFT+ or ALT+)";
            return std::nullopt;
        }
        if (key.Shift & bit) {
            error = "the key modifier " + modifier + "+ is given twice in '" + std::string(name) + "'";
            return std::nullopt;
        }
        key.Shift |= bit;
        rest.remove_prefix(plus + 1);
    }
    // An empty rest never reaches Key_Code, whose last check reads the first character.
    key.Code = rest.empty() ? 0 : Key_Code(rest);
    if (key.Code == 0) {
        error = "unknown key '" + std::string(name) + "'";
        return std::nullopt;
    }
    return key;
}

// Measures the leading CTRL+, SHIFT+ and ALT+ words, then splits the rest at each "+" and parses
// every key with those modifiers in front. "CTRL+1+2" therefore gives CTRL+1 and CTRL+2.
std::optional<std::vector<TScript_Key>> Parse_Key_Chord(std::string_view name, std::string& error) {
    // The modifiers in front, as one key name has them.
    std::size_t keys_from = 0;
    for (;;) {
        const auto plus = name.find('+', keys_from);
        if (plus == std::string_view::npos) break;
        const std::string word = Upper(name.substr(keys_from, plus - keys_from));
        // The first word that is not a modifier ends the prefix, so "1+CTRL+2" keeps no modifiers
        // and later fails on CTRL with the ordering hint.
        if (word != "CTRL" && word != "SHIFT" && word != "ALT") break;
        keys_from = plus + 1;
    }
    const std::string_view modifiers = name.substr(0, keys_from);
    const std::string_view keys = name.substr(keys_from);
    // With no "+" after the modifiers, as in "CTRL+S" or "LEFT", the whole name is read as one
    // key.
    if (keys.find('+') == std::string_view::npos) {
        auto key = Parse_Key_Name(name, error);
        if (!key) return std::nullopt;
        return std::vector<TScript_Key>{*key};
    }
    std::vector<TScript_Key> chord;
    std::size_t from = 0;
    for (;;) {
        const auto plus = keys.find('+', from);
        const std::string_view part = keys.substr(from, plus == std::string_view::npos ? keys.size() - from : plus - from);
        // An empty part comes from "++" or a trailing "+": "1+" fails on its empty second part.
        // The part is checked on its own so the error names it alone.
        if (part.empty() || Key_Code(part) == 0) {
            error = "unknown key '" + std::string(part) + "' in '" + std::string(name) + "'";
            const std::string word = Upper(part);
            if (word == "CTRL" || word == "SHIFT" || word == "ALT") error += " (CTRL+, SHIFT+ and ALT+ come first)";
            return std::nullopt;
        }
        auto key = Parse_Key_Name(std::string(modifiers) + std::string(part), error);
        if (!key) return std::nullopt;
        // Keys are compared by code only, and all share the same modifiers, so "A+a" fails as a
        // repeat.
        for (const TScript_Key& earlier : chord)
            if (earlier.Code == key->Code) {
                error = "the key '" + std::string(part) + "' is named twice in '" + std::string(name) + "'";
                return std::nullopt;
            }
        chord.push_back(*key);
        if (plus == std::string_view::npos) break;
        from = plus + 1;
    }
    return chord;
}

// Maps a character to its key and Shift bit on a US layout. Lower-case letters give the letter's
// code without Shift and capitals the same code with Shift. '!' sits at index 1 of the shifted
// digits and so gives '1' with Shift.
std::optional<TScript_Key> Key_For_Character(char c) {
    using namespace platform;
    if (c >= 'a' && c <= 'z') return TScript_Key{c - 'a' + 'A', 0};
    if (c >= 'A' && c <= 'Z') return TScript_Key{c, ssShift};
    if (c >= '0' && c <= '9') return TScript_Key{c, 0};
    static constexpr std::string_view kShifted_Digits = ")!@#$%^&*(";
    if (const auto digit = kShifted_Digits.find(c); digit != std::string_view::npos)
        return TScript_Key{static_cast<int>('0' + digit), ssShift};
    static constexpr std::array<std::pair<char, TScript_Key>, 21> kSigns{{
        {' ', {VK_SPACE, 0}},          {',', {VK_OEM_COMMA, 0}},       {'<', {VK_OEM_COMMA, ssShift}},
        {'.', {VK_OEM_PERIOD, 0}},     {'>', {VK_OEM_PERIOD, ssShift}}, {'-', {VK_OEM_MINUS, 0}},
        {'_', {VK_OEM_MINUS, ssShift}}, {'=', {VK_OEM_PLUS, 0}},        {'+', {VK_OEM_PLUS, ssShift}},
        {';', {VK_OEM_1, 0}},          {':', {VK_OEM_1, ssShift}},     {'/', {VK_OEM_2, 0}},
        {'?', {VK_OEM_2, ssShift}},    {'`', {VK_OEM_3, 0}},           {'~', {VK_OEM_3, ssShift}},
        {'[', {VK_OEM_4, 0}},          {'{', {VK_OEM_4, ssShift}},     {']', {VK_OEM_6, 0}},
        {'}', {VK_OEM_6, ssShift}},    {'\'', {VK_OEM_7, 0}},          {'"', {VK_OEM_7, ssShift}},
    }};
    for (const auto& [sign, key] : kSigns)
        if (sign == c) return key;
    if (c == '\\') return TScript_Key{VK_OEM_5, 0};
    if (c == '|') return TScript_Key{VK_OEM_5, ssShift};
    // Any other character, including control characters and bytes above 127, gives no key.
    return std::nullopt;
}

std::optional<std::vector<TScript_Command>> Parse_Play_Script(std::string_view text, TScript_Parse_Error& error) {
    std::vector<TScript_Command> commands;
    // Blank and comment lines are counted too, so error numbers match the lines as an editor shows
    // them.
    int number = 0;
    // Editors that write a byte-order mark put it before the first command.
    std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // A text ending in "\n" stops here with no extra empty line, and a last line without "\n"
        // is still read.
        start = end + 1;
        ++number;
        std::vector<Token> tokens;
        std::string message;
        if (!Split_Line(line, tokens, message)) {
            error = {number, message};
            return std::nullopt;
        }
        // A line holding only whitespace or a comment gives no command.
        if (tokens.empty()) continue;
        TScript_Command command;
        command.Line = number;
        if (!Parse_Command(tokens, command, message)) {
            error = {number, message};
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace vantorex
