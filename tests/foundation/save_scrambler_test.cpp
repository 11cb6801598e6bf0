// The scrambler against a plain byte-at-a-time model of it, over strings of
// every length up to past twice the key, from every Position the strings
// leave behind, with numeric keys drawn between them. A round trip cannot
// show a fault here (reader and writer share the code); these bytes must
// stay as every saved file already has them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/save_scrambler.h"

namespace {

using namespace vantorex;

// Position and key string as the stored files define them.
struct Scrambler_Model {
    std::string key;
    std::int64_t position = 0;

    void Scramble(std::string& text) {
        const auto key_length = static_cast<std::int64_t>(key.size());
        if (position > key_length) position = 1;
        for (char& c : text) {
            if (position == 0) {
                position = 1;
                continue;
            }
            c = static_cast<char>(c ^ key[static_cast<std::size_t>(position - 1)]);
            position = position % key_length + 1;
        }
    }
};

TEST(Save_Scrambler, MatchesTheByteModelForEveryLengthAndPosition) {
    const Scrambler_Key_Material& keys = Scrambler_Key_Material::Game_Tables();
    for (int key_index : {1, 6, 10}) {
        TSave_Scrambler scrambler(keys);
        scrambler.Start(key_index);
        Scrambler_Model model{Build_Key_String(keys, key_index)};
        // The first string of a stream keeps its first byte in clear.
        std::string first = "Vantorex", expected_first = first;
        model.Scramble(expected_first);
        scrambler.Scramble(first.data(), first.size());
        ASSERT_EQ(first, expected_first);
        const std::size_t longest = model.key.size() * 2 + 9;
        for (std::size_t length = 0; length <= longest; ++length) {
            // A numeric key between strings: its column follows Position.
            const std::int32_t expected_key =
                keys.Numeric_Keys[static_cast<std::size_t>(key_index)][static_cast<std::size_t>(model.position % 10)];
            ++model.position;
            ASSERT_EQ(scrambler.Next_Numeric_Key(), expected_key) << "key " << key_index << ", length " << length;

            std::string text;
            for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + (i * 7 + length) % 26));
            std::string expected = text;
            model.Scramble(expected);
            std::string scrambled(length, '\0');
            if (length % 2 == 0) {
                scrambled = text;
                scrambler.Scramble(scrambled.data(), scrambled.size());  // in place
            } else {
                scrambler.Scramble(text.data(), scrambled.data(), length);
            }
            ASSERT_EQ(scrambled, expected) << "key " << key_index << ", length " << length;
            ASSERT_EQ(scrambler.Position(), model.position) << "key " << key_index << ", length " << length;
        }
    }
}

}  // namespace
