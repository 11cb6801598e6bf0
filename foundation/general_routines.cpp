/*
 * Implements the shared small routines: clamping, uniform random ranges drawn from Game_Random,
 * thousands grouping, case-insensitive token replacement and two distance measures. It also
 * defines the Base_Folder global.
 */
#include "foundation/general_routines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/game_random.h"
#include "foundation/text.h"

namespace vantorex {

std::string Base_Folder;

std::uint8_t Clamp_Value(int value, std::uint8_t low, std::uint8_t high) {
    // low and high are promoted to int, so the whole int value is compared, not a truncated byte.
    if (value < low) return low;
    if (value > high) return high;
    return static_cast<std::uint8_t>(value);
}

int Random_Range(Game_Random& random, int low, int high) {
    // The span is counted in 64 bits. INT_MIN .. INT_MAX gives 2^32, which Below handles, and high
    // < low gives a span of 0 or less, which returns low.
    const std::int64_t span = static_cast<std::int64_t>(high) - low + 1;
    if (span <= 0) return low;
    return static_cast<int>(low + random.Below(span));
}

int Random_Range(int low, int high) { return Random_Range(Random_Generator(), low, high); }

double Random_Float_Range(Game_Random& random, double low, double high) {
    const double difference = high - low;
    // The test is written as a negated >= so that a NaN difference also returns low.
    if (!(difference >= 1.0)) return low;
    // Bounded so that the step count always fits the generator's range.
    constexpr double kMost_Steps = 4611686018427387904.0;  // 2^62
    // For low 10 and high 13.7, the difference 3.7 truncates to 3 steps, giving 10, 11 or 12.
    const auto steps = static_cast<std::int64_t>(std::trunc(std::min(difference, kMost_Steps)));
    return low + static_cast<double>(random.Below(steps));
}

double Random_Float_Range(double low, double high) { return Random_Float_Range(Random_Generator(), low, high); }

TRect Make_Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }

std::string Format_Thousands(std::int64_t value) {
    // The magnitude is taken as unsigned so that the most negative value
    // has one too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string reversed;
    int digits = 0;
    do {
        // Digits come out least significant first, so a comma goes in before every fourth,
        // seventh, ... digit. For 1234567 the loop builds "765,432,1", which reads "1,234,567"
        // once reversed.
        if (digits > 0 && digits % 3 == 0) reversed += ',';
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    // The sign is appended last so that it comes first after the reversal.
    if (value < 0) reversed += '-';
    return std::string(reversed.rbegin(), reversed.rend());
}

namespace {

// Position of the first occurrence of a non-empty token at or after start,
// ignoring ASCII letter case; npos when there is none.
std::size_t Find_Any_Case(std::string_view text, std::string_view token, std::size_t start) {
    // The loop bound keeps each compared substring inside the text, so a start past the end finds
    // nothing.
    if (token.size() > text.size()) return std::string_view::npos;
    for (std::size_t at = start; at + token.size() <= text.size(); ++at)
        if (Same_Text(text.substr(at, token.size()), token)) return at;
    return std::string_view::npos;
}

}  // namespace

Token_Replacement Replace_Tokens(const std::vector<std::string>& tokens, const std::vector<std::string>& replacements,
                                 std::string_view text) {
    Token_Replacement result{std::string(text), 0};
    static const std::string kNo_Value;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token.empty()) continue;
        const std::string& value = i < replacements.size() ? replacements[i] : kNo_Value;
        // Only a placeholder written exactly as the token counts as one left
        // without a value; one in another case is still removed below.
        if (value.empty() && result.text.find(token) != std::string::npos) ++result.empty_count;
        std::size_t at = Find_Any_Case(result.text, token, 0);
        if (at == std::string_view::npos) continue;
        std::string replaced;
        std::size_t copied = 0;
        while (at != std::string_view::npos) {
            replaced.append(result.text, copied, at - copied);
            replaced += value;
            copied = at + token.size();
            // The search continues in the old text past the matched token, so a replacement that
            // contains the token is not replaced again in the same pass.
            at = Find_Any_Case(result.text, token, copied);
        }
        replaced.append(result.text, copied, std::string::npos);
        // Later tokens search this rewritten text, so a replacement that contains a later token is
        // replaced in its turn.
        result.text = std::move(replaced);
    }
    return result;
}

double Point_Distance(int x1, int y1, int x2, int y2) {
    // Widened to double before subtracting, so the difference of extreme ints does not overflow.
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return std::sqrt(dx * dx + dy * dy);
}

int Grid_Distance(int x1, int y1, int x2, int y2) {
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(x1) - x2);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(y1) - y2);
    // Each difference can reach 2^32 - 1 in 64 bits; the larger one is capped at INT_MAX before
    // narrowing.
    return static_cast<int>(std::min<std::int64_t>(std::max(dx, dy), INT_MAX));
}

}  // namespace vantorex
