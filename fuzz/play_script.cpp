// Fuzz target: play scripts read from arbitrary bytes. Reading never fails
// hard; a script that reads has its commands in line order within the text
// and its counts in their ranges, a key line one key and a hold, press or
// release at least one; a bad one names a line of the text; and
// every dialog name, written back in quotes, reads as the same name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/play_script.h"

namespace {

using vantorex::Parse_Play_Script;
using vantorex::TScript_Op;
using vantorex::TScript_Parse_Error;

std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    long long lines = 1;
    for (const char c : text) lines += c == '\n';

    TScript_Parse_Error error;
    const auto commands = Parse_Play_Script(text, error);
    if (!commands) {
        if (error.Line < 1 || error.Line > lines || error.Message.empty()) __builtin_trap();
        return 0;
    }
    int previous = 0;
    for (const auto& command : *commands) {
        if (command.Line <= previous || command.Line > lines) __builtin_trap();
        previous = command.Line;
        if (command.Count < 0 || command.X < 0 || command.Y < 0) __builtin_trap();
        // A key line presses one key; a hold, press or release takes one or
        // more keys at once ("1+LEFT").
        if (command.Op == TScript_Op::Key && command.Keys.size() != 1) __builtin_trap();
        if ((command.Op == TScript_Op::Hold || command.Op == TScript_Op::Press || command.Op == TScript_Op::Release) &&
            command.Keys.empty())
            __builtin_trap();
        for (const auto& key : command.Keys)
            if (key.Code < 1 || key.Code > 254) __builtin_trap();
        if (command.Op == TScript_Op::Wait_Dialog || command.Op == TScript_Op::Expect_Dialog) {
            // Names with a line break cannot be written on one line.
            if (command.Dialog.find('\n') != std::string::npos) __builtin_trap();
            TScript_Parse_Error again_error;
            const auto again = Parse_Play_Script("wait " + Quoted(command.Dialog), again_error);
            if (!again || again->size() != 1 || again->front().Dialog != command.Dialog) __builtin_trap();
        }
    }
    return 0;
}
