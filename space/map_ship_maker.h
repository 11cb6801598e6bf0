#pragma once
// Where map instantiation has its computer ships made. Ships are built from
// enemy classes, hull classes and outfitting, which live with the ship code;
// instantiation hands over what the map object says and takes the new ID.

#include <cstdint>
#include <string>
#include <vector>

namespace vantorex {

class TClass_Map;
class TClass_Map_Object;

struct TMap_Ship_Request {
    int Map_Index = 0;
    std::uint16_t Level = 1;
    std::string Enemy_Class_Name;
    std::string Landing_Site_Name;
    double Landing_Distance = 0.0;
    std::string Landscape_Bitmap;
    std::string Description;
    std::string Displayed_Name;
    std::string First_Ship_String;
    std::string Second_Ship_String;
    std::string Name;
    // Both given: the ship is placed by the map object's rule (see
    // Position_Map_Object) with its size as clearance; else at X, Y, Z.
    const TClass_Map_Object* Map_Object = nullptr;
    const TClass_Map* Map = nullptr;
    double X = 0.0, Y = 0.0, Z = 0.0;
    bool Temporary = false;
    bool Build_Model = false;
    std::string Race_Override;
};

class TMap_Ship_Maker {
public:
    virtual ~TMap_Ship_Maker() = default;
    // Makes, places and adds the ship (registering its landing site on the
    // map when it has one); the new object's ID, or 0 with the reason
    // appended to `errors`.
    virtual std::uint16_t Create_Enemy_Ship_For_Map(const TMap_Ship_Request& request,
                                                    std::vector<std::string>& errors) = 0;
};

}  // namespace vantorex
