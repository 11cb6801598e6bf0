// The text .x syntax: what the reader accepts and what it refuses.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "meshes/xfile_reader.h"

namespace vantorex {
namespace {

// The text-format header that every readable case starts with.
constexpr const char* kHeader = "xof 0303txt 0032\n";

// Objects is expected to hold only Header, Material and Frame. The template is skipped with its
// body, and lines starting with // or # are ignored even when they contain a brace.
TEST(XFile_Reader, KeepsObjectsDataAndChildrenAndSkipsTemplates) {
    const std::string text = std::string(kHeader) +
                             "template Frame {\n <3D82AB46-62DA-11cf-AB39-0020AF71E433>\n [...]\n}\n"
                             "// a comment { with a brace\n"
                             "# another one\n"
                             "Header { 1; 0; 1; }\n"
                             "Material Red { 1.0;0.0;0.0;1.0;; 5.0; 0,0,0;; -1.5e1;0;0;;\n"
                             "  TextureFilename { \"red\\\\hull.bmp\"; }\n"
                             "}\n"
                             "Frame Ship-1.a {\n"
                             "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,5,1;; }\n"
                             "  Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n"
                             "    MeshMaterialList { 1; 1; 0;; { Red } { Red <ABC> } { <ABC> } }\n"
                             "  }\n"
                             "}\n";
    XFile_Document document;
    std::string error;
    ASSERT_TRUE(document.Read(text, error)) << error;
    ASSERT_EQ(document.Objects.size(), 3u);
    EXPECT_EQ(document.Objects[0]->Type, "Header");
    EXPECT_EQ(document.Objects[0]->Numbers, (std::vector<double>{1, 0, 1}));

    const XFile_Object& material = *document.Objects[1];
    EXPECT_EQ(material.Type, "Material");
    EXPECT_EQ(material.Name, "Red");
    // Numbers are collected flat, in order, whether ';' or ',' separates them, and -1.5e1 is read
    // as -15.
    EXPECT_EQ(material.Numbers, (std::vector<double>{1, 0, 0, 1, 5, 0, 0, 0, -15, 0, 0}));
    ASSERT_EQ(material.Children.size(), 1u);
    // The file holds two backslashes, and the string keeps both, so no escapes are processed.
    EXPECT_EQ(material.Children[0].Object->Strings, (std::vector<std::string>{"red\\\\hull.bmp"}));

    const XFile_Object& frame = *document.Objects[2];
    // A name may contain '-' and '.'.
    EXPECT_EQ(frame.Name, "Ship-1.a");
    ASSERT_EQ(frame.Children.size(), 2u);
    EXPECT_EQ(frame.Children[0].Object->Numbers.size(), 16u);
    const XFile_Object& mesh = *frame.Children[1].Object;
    EXPECT_EQ(mesh.Name, "");
    // The vertex count, 9 coordinates, the face count and 4 numbers for the face (3 and 0,1,2)
    // give 15 numbers.
    EXPECT_EQ(mesh.Numbers.size(), 1u + 9u + 1u + 4u);
    const XFile_Object& list = *mesh.Children[0].Object;
    ASSERT_EQ(list.Children.size(), 3u);
    // A reference that has a name keeps the name and drops the angle-bracketed part; one with only
    // the bracketed part keeps it as written.
    EXPECT_EQ(list.Children[0].Reference, "Red");
    EXPECT_EQ(list.Children[1].Reference, "Red");
    EXPECT_EQ(list.Children[2].Reference, "<ABC>");
    // Resolve finds an object by name and gives nullptr for an unknown name.
    EXPECT_EQ(document.Resolve("Red"), &material);
    EXPECT_EQ(document.Resolve("Blue"), nullptr);
}

// The reader puts no limit on name length, and a string without quotes is read up to its ';'.
TEST(XFile_Reader, NamesOfAnyLengthAndUnquotedStrings) {
    const std::string long_name(300, 'n');
    const std::string text = std::string(kHeader) + "Frame " + long_name + " { }\n" +
                             "TextureFilename { plain.bmp; }\n";
    XFile_Document document;
    std::string error;
    ASSERT_TRUE(document.Read(text, error)) << error;
    EXPECT_EQ(document.Objects[0]->Name, long_name);
    EXPECT_EQ(document.Objects[1]->Strings, (std::vector<std::string>{"plain.bmp"}));
    EXPECT_EQ(document.Resolve(long_name), document.Objects[0].get());
}

// Each refusal must leave Objects empty as well as return false with a matching error.
TEST(XFile_Reader, RefusesFilesItCannotRead) {
    const std::string deep = [] {
        std::string s = kHeader;
        // One Frame more than kXFile_Max_Depth allows.
        for (int i = 0; i <= kXFile_Max_Depth; ++i) s += "Frame {";
        for (int i = 0; i <= kXFile_Max_Depth; ++i) s += "}";
        return s;
    }();
    const struct {
        const char* what;
        std::string text;
        const char* error_part;
    } cases[] = {
        {"empty", "", "not a .x file"},
        {"other file", "hello world, this is not it", "not a .x file"},
        {"binary", "xof 0303bin 0032\x01\x02", "binary"},
        {"compressed", "xof 0303tzip0032....", "compressed"},
        {"ends inside an object", std::string(kHeader) + "Frame A { Mesh { 3; 0;0;0;", "file ends inside Mesh"},
        {"stray closing brace", std::string(kHeader) + "Frame A { } }", "expected a data object"},
        {"unterminated string", std::string(kHeader) + "TextureFilename { \"abc; }", "unterminated string"},
        {"unterminated template", std::string(kHeader) + "template Mesh { <1> DWORD n;", "unterminated template"},
        {"data at the top", std::string(kHeader) + "1; 2; 3;", "expected a data object"},
        {"broken reference", std::string(kHeader) + "Frame A { { 1 2 } }", "unterminated reference"},
        {"bracket in data", std::string(kHeader) + "Mesh { [3] }", "unexpected '['"},
        {"nested too deeply", deep, "nested too deeply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XFile_Document document;
        std::string error;
        EXPECT_FALSE(document.Read(c.text, error));
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
        EXPECT_TRUE(document.Objects.empty());
    }
}

TEST(XFile_Reader, NumbersAreReadInTheCLocale) {
    XFile_Document document;
    std::string error;
    // The expected values read '.' as the decimal point and accept a leading '+', a leading '.'
    // and a whole number.
    ASSERT_TRUE(document.Read(std::string(kHeader) + "Vector { +1.5; -2.25e-1; .5; 7 }", error)) << error;
    EXPECT_EQ(document.Objects[0]->Numbers, (std::vector<double>{1.5, -0.225, 0.5, 7}));
}

// Every written form gives the correctly rounded double of its text (sign of
// zero included), whichever way the reader takes it, with runs of different
// decimal counts one after another and separators of every kind between
// them; and the lines still count, as an error after them shows.
TEST(XFile_Reader, NumbersOfEveryFormReadExactly) {
    const std::vector<std::string> forms = {
        "0.000000", "-0.000000", "0.500000", "-0.025000", "3.000000", "12.5", "5.", ".5", "-.75", "7",
        "0.1", "0.12", "0.1234567", "0.12345678", "0.123456789", "0.1234567890123", "1.23456789012345",
        "123456789012345", "1234567890123456", "0.0000000000000001", "98765.4321", "4294967295", "-65535",
        "0.333333", "0.3333333", "1e5", "-2.5E-3", "+4.25", "0.7", "0.70", "0.700", "0.7000", "0.70000"};
    // The separator is chosen by (i + round) mod 7, so each form meets three different separators
    // over the three rounds.
    const std::vector<std::string> separators = {";", ",", ";,\n  ", " ", ";;\n", "\t", ",\r\n"};
    std::string text = std::string(kHeader) + "Data {\n";
    std::vector<double> expected;
    int lines = 3;  // the header line and the object's own
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < forms.size(); ++i) {
            const std::string& form = forms[i];
            text += form;
            const std::string& separator = separators[(i + static_cast<std::size_t>(round)) % separators.size()];
            text += separator;
            for (char c : separator) lines += c == '\n';
            double value = 0;
            // std::from_chars refuses a leading '+', so it is skipped; its correctly rounded
            // result is the reference value.
            const char* first = form.data() + (form[0] == '+' ? 1 : 0);
            std::from_chars(first, form.data() + form.size(), value);
            expected.push_back(value);
        }
    }
    text += "}\n";
    XFile_Document document;
    std::string error;
    ASSERT_TRUE(document.Read(text, error)) << error;
    const std::vector<double>& numbers = document.Objects[0]->Numbers;
    ASSERT_EQ(numbers.size(), expected.size());
    // Comparing the bits makes -0.000000 differ from 0.000000 and allows no difference in the last
    // digit.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(numbers[i]), std::bit_cast<std::uint64_t>(expected[i]))
            << forms[i % forms.size()] << " read as " << numbers[i];

    // The same numbers with a stray bracket on a line of its own after them.
    text.insert(text.size() - 2, "\n]");
    ASSERT_FALSE(document.Read(text, error));
    // The error is expected to begin with "line N:", where N is the line of the ']'.
    EXPECT_EQ(error.substr(0, error.find(':')), "line " + std::to_string(lines + 1)) << error;
}

}  // namespace
}  // namespace vantorex
