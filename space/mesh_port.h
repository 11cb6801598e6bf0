#pragma once
// Where mesh objects get their geometry: the frame tree of a model file,
// read once and shared by every object that shows the model. The drawing
// layer gives the same trees to the device, so a ship is hit where it is drawn.

#include <string>

namespace vantorex {

class TCD3DFileObject;

class TMesh_Port {
public:
    virtual ~TMesh_Port() = default;
    // The root frame of the model file's tree; nullptr when the file cannot
    // be read (the caller reports it).
    virtual const TCD3DFileObject* Find_Mesh(const std::string& xfile_name) = 0;
};

}  // namespace vantorex
