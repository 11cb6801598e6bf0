/*
 * Builds the scrambler's run-time key strings from the key tables and scrambles runs of bytes by
 * XOR against them. Game_Tables builds the game's tables once. The constructor checks each key
 * string's length and composes, for every one of the eleven rows, a key string and its doubled
 * copy. Start picks a row and sets Position 0, and Scramble_Any takes any length, splitting it
 * into runs no longer than the key. Position and its column are shared with the numeric encoders,
 * so the order of calls decides every key used.
 */
#include "foundation/save_scrambler.h"

#include <algorithm>
#include <cstring>

#include "foundation/game_error.h"

namespace vantorex {

namespace {

Scrambler_Key_Material Make_Game_Tables() {
    Scrambler_Key_Material keys;
    keys.Numeric_Keys = {{
        {-1355459136, -2105531785, 1936870003, -1669093932, -1000742550, -1009701795, -16142419, 1760950952, 1953105581, -1660193429},
        {-1789888770, 1467224291, -378447210, 1767243446, -370986841, 934983514, 1151806671, -406380241, 1274541757, -1391236324},
        {-2132471071, 1978064321, -1968692139, -580565043, -348663884, 1041537579, 842043533, -1537075083, -638159805, -2097428209},
        {-538715083, 76276133, -1103137256, -1934736802, -1518731821, 342592845, 485699695, -1892988561, 1249290197, 2084651070},
        {502334839, 53058012, 406705888, -223999657, 1323935089, -423201830, -467101291, 1826007322, -1464500539, 593214843},
        {-220910143, 114587444, -1942442990, -612635078, 1086092417, -1081428794, -72543104, -159949997, 395626739, -1850910815},
        {-1043663177, 829513492, 1932550177, -1935232735, -1351869344, -1416149102, 1113378098, 1437513382, -527123029, 1183002293},
        {-269757344, -1882077353, -365904244, 357271725, -955051379, 148991564, -408855523, -660940197, 1224072300, -771487127},
        {704577823, 1313131785, 1369351734, 550403724, 800460138, 178307765, 1834723014, 225209706, -646165491, 1214573046},
        {-594217707, -1519183462, -1800662013, -1347352093, -1122082018, -332826141, 2042209874, -795306969, 472010083, -458561145},
        {2051797309, 1151947720, -1927195582, 856536932, 552014588, 213215790, -1147973441, 1533819242, 1844625013, -907697324},
    }};
    keys.Key_Strings = {
        "Wn'3A~>=ae7D;5pG%KLU@9Qg;Y2%KhTNr^v6VzU^<Pb^H*",
        "CZWb5NB#XV<:b%}bdmLi9;>TbU|An5m4,C-@2S=&44",
        "T{vcOa3~_-pLU*I>~Y|/Vnc<mpOcDCizWP=RsqRxZ,;-3JM$",
        "hXud/SHLjFJh@$4mGSD!j5Afq~]h<.J~[r_K'ooO2Z:]Jcts",
        "hJh2|d*w[eyuVy}oN1@]`p0adTXv4VHe5-W'O0WX{Dp",
        "j4[dRO$ppSf9HYrYg0uF*wg]Uk8f16,Ra{Q#7i}VgVq3Fl~",
        "Z_:kBx#kb+:uYxTV&cn.ma97>:jFM%tyK1c0UrA')Ml7zCz",
        "4)#$SYtsY,:8cPiECy}Hc866D&XyFz)K}$>FRcnb<:wD'",
        "uo[G_EahNVo^h0Xz0JBixMhF)mI:Z9xW^UYMp@+DW",
        "$C4u`J)aoG7SZ'l'eZwW/b#=oE&vjeG[i$do_K#xF`0;#EDW",
        "[5,L[Ie(l3b@J~M@3MYCjr_`<Kka}go+-A{jBF]V#),>p3Kb",
    };
    return keys;
}

// Key-string numbers wrap into 1 .. 10.
int Wrap_Key_Number(int number) { return (number - 1) % 10 + 1; }

}  // namespace

// Built on the first call and kept for the program's run; the language runs this initialisation
// once even when threads call at the same time.
const Scrambler_Key_Material& Scrambler_Key_Material::Game_Tables() {
    static const Scrambler_Key_Material keys = Make_Game_Tables();
    return keys;
}

// Each key string gets the shortest length the constructor accepts, so a scrambler can be built
// from these tables.
Scrambler_Key_Material Scrambler_Key_Material::Zero_Tables() {
    Scrambler_Key_Material keys;
    for (auto& text : keys.Key_Strings) text.assign(Shortest_Key_String, '\0');
    return keys;
}

std::string Build_Key_String(const Scrambler_Key_Material& keys, int key_index) {
    // Row 0 is accepted here though Start refuses it, since the constructor composes a key string
    // for every row.
    if (key_index < 0 || key_index >= Scrambler_Key_Material::Key_Rows)
        throw Game_Error("Invalid key index " + std::to_string(key_index));
    const std::string& own = keys.Key_Strings[static_cast<std::size_t>(key_index)];
    // For key index 2 the pieces come from strings 5 and 9; for index 8, (11 - 1) % 10 + 1 gives
    // string 1 and (15 - 1) % 10 + 1 gives string 5, so no piece ever comes from row 0.
    const std::string& first = keys.Key_Strings[static_cast<std::size_t>(Wrap_Key_Number(key_index + 3))];
    const std::string& second = keys.Key_Strings[static_cast<std::size_t>(Wrap_Key_Number(key_index + 7))];
    // Pieces of 5 and 7 characters go before the own string, 3 and 7 after it;
    // every offset lies within the shortest key string.
    std::string result;
    // The pieces add 5 + 7 + 3 + 7 = 22 characters, so a 41-character own string gives 63 and a
    // 48-character one gives 70.
    result.reserve(own.size() + 22);
    result.append(first, 0, 5);
    result.append(second, 11, 7);
    result.append(own);
    result.append(first, 26, 3);
    result.append(second, 33, 7);
    return result;
}

TSave_Scrambler::TSave_Scrambler(const Scrambler_Key_Material& keys) : numeric_keys_(keys.Numeric_Keys) {
    for (const auto& text : keys.Key_Strings) {
        // Every string is checked before any is combined, because Build_Key_String reads the other
        // strings up to their 40th character.
        if (text.size() < static_cast<std::size_t>(Scrambler_Key_Material::Shortest_Key_String) ||
            text.size() > static_cast<std::size_t>(Scrambler_Key_Material::Longest_Key_String))
            throw Game_Error("Scrambler key strings must be 41 to 48 characters long");
    }
    for (std::size_t index = 0; index < key_strings_.size(); ++index) {
        key_strings_[index] = vantorex::Build_Key_String(keys, static_cast<int>(index));
        doubled_key_strings_[index] = key_strings_[index] + key_strings_[index];
    }
}

void TSave_Scrambler::Start(int key_index) {
    if (key_index < Lowest_Key_Index || key_index > Highest_Key_Index)
        throw Game_Error("Invalid key index " + std::to_string(key_index));
    key_index_ = key_index;
    // Set_Position also puts the column back to 0, so a stream's first numeric key comes from
    // column 0.
    Set_Position(0);
}

void TSave_Scrambler::Scramble_Any(const char* source, char* target, std::size_t length) {
    const std::string& key = doubled_key_strings_[static_cast<std::size_t>(key_index_)];
    const auto key_length = static_cast<std::int64_t>(key.size() / 2);
    // Next_Numeric_Key moves Position on without bound, so after numeric values Position can pass
    // the key length; the string key then restarts at its first byte, Position 1.
    if (position_ > key_length) Set_Position(1);
    // An empty string still takes that restart but moves Position no further.
    if (length == 0) return;
    if (position_ == 0) {
        // Position 0 leaves the byte as it is (the first string of a stream
        // starts with its first byte in clear).
        if (target != source) *target = *source;
        ++source;
        ++target;
        --length;
        Set_Position(1);
    }
    // From here Position runs 1 .. key length round and round.
    while (length > 0) {
        // Position p uses key byte p - 1. The offset stays below the key length and a run is at
        // most the key length, so offset + run stays inside the doubled key.
        const auto offset = static_cast<std::size_t>(position_ - 1);
        const std::size_t run = std::min(length, static_cast<std::size_t>(key_length));
        Xor_Bytes(source, target, key.data() + offset, run);
        source += run;
        target += run;
        length -= run;
        // With a 63-character key, Position 0 and 100 bytes: the first byte is copied, a run of 63
        // from offset 0 leaves Position 1, and a run of 36 leaves Position 37.
        Set_Position(static_cast<std::int64_t>((offset + run) % static_cast<std::size_t>(key_length)) + 1);
    }
}

// The copy is scrambled in place, so the same call encodes and decodes, and Position moves on by
// the text's length.
std::string TSave_Scrambler::Scramble_String(std::string_view text) {
    std::string result(text);
    Scramble(result.data(), result.size());
    return result;
}

}  // namespace vantorex
