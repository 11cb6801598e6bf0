// Reading play scripts: every command's forms, the key names, typed text,
// comments and quoting, and the line and reason of what cannot be read.

#include "shell/play_script.h"

#include <gtest/gtest.h>

#include "platform/input_event.h"
#include "platform/key_codes.h"

namespace vantorex {
namespace {

// Parses text expected to hold exactly one command; on any other result it records a failure and
// returns a default command, so the caller's field checks still run and show what went wrong.
TScript_Command Only(const std::string& text) {
    TScript_Parse_Error error;
    const auto commands = Parse_Play_Script(text, error);
    EXPECT_TRUE(commands) << text << ": line " << error.Line << ": " << error.Message;
    if (!commands || commands->size() != 1) {
        ADD_FAILURE() << text << " is not one command";
        return {};
    }
    return commands->front();
}

// Each row gives one line and every field it must fill; fields a command does not use stay at
// their defaults, 0 and empty.
TEST(Play_Script, EveryCommandReadsIntoItsFields) {
    const struct {
        const char* text;
        TScript_Op op;
        long long count;
        int x, y;
        const char* dialog;
        const char* control;
        const char* path;
        // Keys are pairs of a virtual key and its shift bits.
        std::vector<TScript_Key> keys;
    } cases[] = {
        {"frames 25", TScript_Op::Frames, 25, 0, 0, "", "", "", {}},
        {"frames 0", TScript_Op::Frames, 0, 0, 0, "", "", "", {}},
        {"wait \"Dlg Start Menu\"", TScript_Op::Wait_Dialog, 0, 0, 0, "Dlg Start Menu", "", "", {}},
        {"wait flight", TScript_Op::Wait_Flight, 0, 0, 0, "", "", "", {}},
        // A dialog may be called "flight": the quotes say it is a name.
        {"wait \"flight\"", TScript_Op::Wait_Dialog, 0, 0, 0, "flight", "", "", {}},
        {"click \"Dlg Start Menu\" \"Main Control Button 1\"", TScript_Op::Click_Control, 0, 0, 0, "Dlg Start Menu",
         "Main Control Button 1", "", {}},
        // A control name's trailing space is part of it.
        {"click \"Dlg Start Menu\" \"Credits Close Button \"", TScript_Op::Click_Control, 0, 0, 0, "Dlg Start Menu",
         "Credits Close Button ", "", {}},
        {"select \"Dlg Select Campaign\" \"Campaign List\" 2", TScript_Op::Select_Row, 2, 0, 0,
         "Dlg Select Campaign", "Campaign List", "", {}},
        {"click 512 384", TScript_Op::Click_At, 0, 512, 384, "", "", "", {}},
        {"rclick 0 767", TScript_Op::Right_Click_At, 0, 0, 767, "", "", "", {}},
        {"move 10 20", TScript_Op::Move_To, 0, 10, 20, "", "", "", {}},
        {"key ESCAPE", TScript_Op::Key, 0, 0, 0, "", "", "", {{VK_ESCAPE, 0}}},
        {"hold UP 50", TScript_Op::Hold, 50, 0, 0, "", "", "", {{VK_UP, 0}}},
        // Keys held together; the modifiers in front go with each.
        {"hold 1+LEFT 500", TScript_Op::Hold, 500, 0, 0, "", "", "", {{'1', 0}, {VK_LEFT, 0}}},
        {"hold ctrl+shift+1+2+left 3", TScript_Op::Hold, 3, 0, 0, "", "", "",
         {{'1', ssCtrl | ssShift}, {'2', ssCtrl | ssShift}, {VK_LEFT, ssCtrl | ssShift}}},
        {"press 1+221", TScript_Op::Press, 0, 0, 0, "", "", "", {{'1', 0}, {221, 0}}},
        {"release CTRL+S", TScript_Op::Release, 0, 0, 0, "", "", "", {{'S', ssCtrl}}},
        {"type \"Ab 1!\"", TScript_Op::Type, 0, 0, 0, "", "", "",
         {{'A', ssShift}, {'B', 0}, {VK_SPACE, 0}, {'1', 0}, {'1', ssShift}}},
        {"type \"\"", TScript_Op::Type, 0, 0, 0, "", "", "", {}},
        {"shot out/title.png", TScript_Op::Shot, 0, 0, 0, "", "", "out/title.png", {}},
        {"state \"my runs/state.txt\"", TScript_Op::State, 0, 0, 0, "", "", "my runs/state.txt", {}},
        {"expect \"Dlg Game Difficulty\"", TScript_Op::Expect_Dialog, 0, 0, 0, "Dlg Game Difficulty", "", "", {}},
        {"expect flight", TScript_Op::Expect_Flight, 0, 0, 0, "", "", "", {}},
        {"quit", TScript_Op::Quit, 0, 0, 0, "", "", "", {}},
        // Spacing, tabs, a carriage return and a trailing comment.
        {"\t click   1  2 \t# the corner\r", TScript_Op::Click_At, 0, 1, 2, "", "", "", {}},
        // A "#" inside quotes is part of the name; \" and \\ stand for " and \.
        {"wait \"Dlg #1 \\\"A\\\\B\\\"\"", TScript_Op::Wait_Dialog, 0, 0, 0, "Dlg #1 \"A\\B\"", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TScript_Command command = Only(c.text);
        EXPECT_EQ(command.Op, c.op);
        EXPECT_EQ(command.Line, 1);
        EXPECT_EQ(command.Count, c.count);
        EXPECT_EQ(command.X, c.x);
        EXPECT_EQ(command.Y, c.y);
        EXPECT_EQ(command.Dialog, c.dialog);
        EXPECT_EQ(command.Control, c.control);
        EXPECT_EQ(command.Path, c.path);
        EXPECT_EQ(command.Keys, c.keys);
    }
}

// A trailing word unseen sets Unseen on frames and on hold; the count before it is read the same
// either way.
TEST(Play_Script, FramesUnseenRunsFramesWithoutAPicture) {
    TScript_Parse_Error error;
    const auto commands = Parse_Play_Script("frames 5 unseen\nframes 5\nhold 1 7 unseen\nhold 1 7\n", error);
    ASSERT_TRUE(commands) << error.Message;
    ASSERT_EQ(commands->size(), 4u);
    EXPECT_EQ((*commands)[0].Op, TScript_Op::Frames);
    EXPECT_EQ((*commands)[0].Count, 5);
    EXPECT_TRUE((*commands)[0].Unseen);
    EXPECT_FALSE((*commands)[1].Unseen);
    EXPECT_EQ((*commands)[2].Op, TScript_Op::Hold);
    EXPECT_EQ((*commands)[2].Count, 7);
    EXPECT_TRUE((*commands)[2].Unseen);
    EXPECT_FALSE((*commands)[3].Unseen);
}

// Line numbers count from 1 and include comment and blank lines; a carriage return before a
// newline does not change the count.
TEST(Play_Script, CommandsKeepTheirLineNumbersPastCommentsAndBlankLines) {
    TScript_Parse_Error error;
    const auto commands = Parse_Play_Script("# title to flight\n\nframes 2\n   # waiting\nkey F1\r\nquit", error);
    ASSERT_TRUE(commands) << error.Message;
    ASSERT_EQ(commands->size(), 3u);
    EXPECT_EQ((*commands)[0].Line, 3);
    EXPECT_EQ((*commands)[1].Line, 5);
    EXPECT_EQ((*commands)[2].Line, 6);
    // An empty script reads as no commands, not as an error.
    EXPECT_TRUE(Parse_Play_Script("", error)->empty());
    // Three bytes in front of quit must not stop the first line from reading as a command.
    const auto marked = Parse_Play_Script("\xEF\xBB\xBFquit\n", error);
    ASSERT_TRUE(marked) << error.Message;
    EXPECT_EQ(marked->front().Op, TScript_Op::Quit);
}

// One letter or digit names its own key, upper-cased, so F alone is a letter; F1 to F12 are
// function keys; two or more digits are a decimal key code; CTRL+, SHIFT+ and ALT+ in any order
// add their shift bits.
TEST(Play_Script, KeyNamesGiveTheirVirtualKeysAndShiftBits) {
    const struct {
        const char* name;
        int code;
        std::uint32_t shift;
    } cases[] = {
        {"A", 'A', 0},
        {"z", 'Z', 0},
        {"0", '0', 0},
        {"9", '9', 0},
        {"F", 'F', 0},
        {"F1", VK_F1, 0},
        {"F12", VK_F1 + 11, 0},
        {"RETURN", VK_RETURN, 0},
        {"BACK", VK_BACK, 0},
        {"PRIOR", VK_PRIOR, 0},
        {"NEXT", VK_NEXT, 0},
        {"INSERT", VK_INSERT, 0},
        {"DELETE", VK_DELETE, 0},
        {"ADD", VK_ADD, 0},
        {"SUBTRACT", VK_SUBTRACT, 0},
        {"escape", VK_ESCAPE, 0},
        // Two digits and more are codes in decimal.
        {"221", VK_OEM_6, 0},
        {"10", 10, 0},
        {"CTRL+S", 'S', ssCtrl},
        {"SHIFT+TAB", VK_TAB, ssShift},
        {"ALT+SHIFT+CTRL+F4", VK_F1 + 3, ssAlt | ssShift | ssCtrl},
        {"ctrl+187", VK_OEM_PLUS, ssCtrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto key = Parse_Key_Name(c.name, error);
        ASSERT_TRUE(key) << error;
        EXPECT_EQ(key->Code, c.code);
        EXPECT_EQ(key->Shift, c.shift);
    }
    // Rejected: F numbers out of range, padded or reversed, names outside the table such as ENTER,
    // a code of 255, hex or a sign, an empty side of a plus, an unknown or repeated modifier, two
    // letters, and a modifier with no key. Each must also say why in the error.
    for (const char* bad : {"", "F0", "F13", "F01", "0F", "ENTER", "255", "0x41", "-5", "CTRL+", "+A", "META+A",
                            "CTRL+CTRL+A", "AB", "SHIFT"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(Parse_Key_Name(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

// A typed character becomes the key that makes it on a US layout, with Shift added for capitals
// and for a key's upper symbol, as with ')' on 0.
TEST(Play_Script, TypedCharactersUseTheKeysOfAUsKeyboard) {
    const struct {
        char c;
        int code;
        std::uint32_t shift;
    } cases[] = {
        {'q', 'Q', 0},          {'Q', 'Q', ssShift},  {'7', '7', 0},
        {')', '0', ssShift},    {'@', '2', ssShift},  {'.', VK_OEM_PERIOD, 0},
        {',', VK_OEM_COMMA, 0},             {'-', VK_OEM_MINUS, 0},
        {'_', VK_OEM_MINUS, ssShift},       {'"', VK_OEM_7, ssShift},
        {'\\', VK_OEM_5, 0},                {'?', VK_OEM_2, ssShift},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c);
        const auto key = Key_For_Character(c.c);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->Code, c.code);
        EXPECT_EQ(key->Shift, c.shift);
    }
    // Tab, newline, NUL and a byte above 127 have no key to type them.
    for (const char c : {'\t', '\n', '\0', static_cast<char>(0xE9)}) EXPECT_FALSE(Key_For_Character(c));
}

// Each bad script must fail, name the line that broke, 2 when only the second line is wrong, and
// hold the given text somewhere in its message.
TEST(Play_Script, BadLinesNameTheirLineAndWhatIsWrong) {
    const struct {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"frames 2\nfly 3", 2, "unknown command 'fly'"},
        {"frames", 1, "'frames' is written frames N"},
        {"frames 2 3", 1, "'frames' is written frames N or frames N unseen"},
        {"frames 2 \"unseen\"", 1, "'frames' is written frames N or frames N unseen"},
        {"frames unseen 2", 1, "'frames' is written"},
        {"frames unseen", 1, "not 'unseen'"},
        {"frames 2 unseen unseen", 1, "'frames' is written"},
        {"frames -1", 1, "the number of frames must be a whole number from 0, not '-1'"},
        {"frames 1.5", 1, "not '1.5'"},
        {"frames \"4\"", 1, "not '4'"},
        {"frames 99999999999", 1, "not '99999999999'"},
        {"wait Dlg", 1, "the word flight, not 'Dlg'"},
        {"wait", 1, "'wait' is written wait \"DIALOG\" or wait flight"},
        {"expect \"A\" \"B\"", 1, "'expect' is written"},
        {"click \"Dlg Start Menu\"", 1, "'click' is written click \"DIALOG\" \"CONTROL\" or click X Y"},
        {"click \"Dlg\" 3", 1, "X must be a whole number"},
        {"click 3 -4", 1, "Y must be a whole number from 0, not '-4'"},
        {"rclick 3", 1, "'rclick' is written rclick X Y"},
        {"select \"Dlg\" \"List\" 0", 1, "the row must be a whole number from 1, not '0'"},
        {"select \"Dlg\" List 1", 1, "'select' is written"},
        {"key", 1, "'key' is written key NAME"},
        {"key ENTER", 1, "unknown key 'ENTER'"},
        {"key HYPER+A", 1, "unknown key modifier 'HYPER+'"},
        {"hold UP", 1, "'hold' is written hold KEYS N or hold KEYS N unseen"},
        {"hold UP 5 hidden", 1, "'hold' is written hold KEYS N or hold KEYS N unseen"},
        {"hold UP 0", 1, "the number of frames must be a whole number from 1"},
        {"hold 1+LEFT+1 5", 1, "the key '1' is named twice in '1+LEFT+1'"},
        {"hold 1+ 5", 1, "unknown key '' in '1+'"},
        {"hold 1+FOO 5", 1, "unknown key 'FOO' in '1+FOO'"},
        {"hold 1+CTRL 5", 1, "unknown key 'CTRL' in '1+CTRL' (CTRL+, SHIFT+ and ALT+ come first)"},
        {"hold CTRL+ 5", 1, "unknown key 'CTRL+'"},
        {"press", 1, "'press' is written press KEYS"},
        {"release 1 2", 1, "'release' is written release KEYS"},
        {"type hello", 1, "'type' is written type \"TEXT\""},
        {"type \"caf\xC3\xA9\"", 1, "no key types the character"},
        {"shot", 1, "'shot' is written shot PATH"},
        {"state \"\"", 1, "'state' is written state PATH"},
        {"quit now", 1, "'quit' is written quit"},
        {"wait \"Dlg Start Menu", 1, "a quoted name has no closing \""},
        {"wait \"Dlg\"flight", 1, "a space is needed after the quoted name \"Dlg\""},
        {"wait fl\"ight\"", 1, "a quote in the middle of"},
        {"\"frames\" 2", 1, "a line starts with a command"},
    };
    // Each case is a whole script, read afresh with an error of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TScript_Parse_Error error;
        EXPECT_FALSE(Parse_Play_Script(c.text, error));
        EXPECT_EQ(error.Line, c.line);
        EXPECT_NE(error.Message.find(c.says), std::string::npos) << error.Message;
    }
}

}  // namespace
}  // namespace vantorex
