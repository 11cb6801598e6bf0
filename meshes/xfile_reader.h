#pragma once
// The syntax of DirectX .x files in their text form: a header, template
// declarations (skipped: the mesh loader knows the few templates it reads),
// and data objects nested with braces. Each data object keeps its template
// identifier, its name, the numbers and strings of its own data in file
// order, and its children: nested objects and references to named objects.
//
// The reader is tolerant of the usual exporter variations (";;", ",;",
// trailing separators, "//" and "#" comments) but refuses anything it cannot
// make sense of: a file that ends inside an object, unbalanced braces, an
// unterminated string, a binary or compressed file. A refused file loads
// nothing at all, so a broken mesh never comes out as an empty one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantorex {

struct XFile_Object;

// One child of a data object: a nested object, or a reference by name (or by
// GUID, written with its angle brackets) to an object elsewhere in the file.
struct XFile_Child {
    std::unique_ptr<XFile_Object> Object;
    std::string Reference;
};

struct XFile_Object {
    std::string Type;  // the template identifier: "Frame", "Mesh", ...
    std::string Name;  // empty for an unnamed object; any length
    std::string Guid;  // "<...>" when the object carries one
    std::vector<double> Numbers;
    std::vector<std::string> Strings;
    std::vector<XFile_Child> Children;
};

class XFile_Document {
public:
    // Top-level data objects in file order (templates are not kept).
    std::vector<std::unique_ptr<XFile_Object>> Objects;

    // The object a reference names: the first object in the file with that
    // name (or GUID); none when nothing matches.
    const XFile_Object* Resolve(std::string_view reference) const;

    // Reads a whole file. False with error set ("line N: ...") when the
    // file is not a text .x file or its syntax breaks off; the document is
    // then left empty.
    bool Read(std::string_view bytes, std::string& error);

private:
    friend class XFile_Text_Parser;
    std::unordered_map<std::string, const XFile_Object*> named_;
};

// Objects nest at most this deep; deeper files are refused.
inline constexpr int kXFile_Max_Depth = 64;

}  // namespace vantorex
