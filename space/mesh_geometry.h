#pragma once
// Geometry of a model's frame tree without a device: the same tree the drawing
// layer renders, so a ship is hit, bounded and sized where it is drawn.
//
// Every walk goes a frame, then each of its children in order (depth first),
// with a frame's own matrix applied to its own vertices and to everything
// below it, after its parent's (row vectors: vertex × frame × parent × ...).
// The root frame's own matrix is replaced by the matrix the caller passes:
// the object's adjusted root matrix for model bounds, its world matrix for a
// hit test, the identity for model-space points.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"

namespace vantorex {

class TCD3DFileObject;

// Calls visit(vertex transformed to the root matrix's space) for every vertex
// of the tree in walk order; a true answer stops the walk, and the function
// answers whether it was stopped.
bool Walk_Mesh_Vertices(const TCD3DFileObject& root, const D3DMATRIX& root_matrix,
                        const std::function<bool(const D3DVECTOR&)>& visit);

// The box of every transformed vertex, widened from the origin so it always
// contains (0, 0, 0).
void Mesh_Bounds(const TCD3DFileObject& root, const D3DMATRIX& root_matrix, D3DVECTOR& low, D3DVECTOR& high);

// The greatest distance of any transformed vertex from the origin; 0 for a
// tree without vertices.
double Mesh_Bounding_Radius(const TCD3DFileObject& root, const D3DMATRIX& root_matrix);

// The number of vertices of every mesh of the tree.
long long Mesh_Vertex_Count(const TCD3DFileObject& root);

// Vertex `number` (1 .. count, in walk order) transformed as above; false
// when there is no such vertex.
bool Mesh_Vertex(const TCD3DFileObject& root, const D3DMATRIX& root_matrix, long long number, D3DVECTOR& vertex);

// The first vertex in walk order within `reach` of the point (the distance
// equal to the reach included).
bool Find_Mesh_Vertex_Near(const TCD3DFileObject& root, const D3DMATRIX& root_matrix, const D3DVECTOR& point,
                           double reach, D3DVECTOR& vertex);

// The texture name of every material group of every frame, in the order the
// texture loading of a map expects: a frame and its following siblings, then
// the children of each of them in turn (so the top-level frames come before
// anything inside them). Empty names are passed over.
void Collect_Mesh_Texture_Names(const TCD3DFileObject& root, std::vector<std::string>& names);

}  // namespace vantorex
