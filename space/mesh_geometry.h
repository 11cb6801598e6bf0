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

#include <cstddef>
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

// No length grows by more than this factor under the matrix's 3 × 3 part
// (with room for rounding): the root of the greatest row sum of |M Mt|, as
// no eigenvalue of the symmetric M Mt passes its greatest row sum. For a
// turn with a scale it is the largest scale. Not a number when the matrix
// holds one.
double Matrix_Stretch(const D3DMATRIX& m);

// What the vertex search keeps of a tree to pass over whole runs of vertices
// that cannot lie within the reach: each frame's vertices, in walk order, cut
// into runs of kRun, and for each run the ball holding it in the frame's own
// space. A shot near a ship is near a few of its runs, and the search then
// measures only the vertices of those. Built once per tree; a frame whose
// vertex count is not the one indexed (the tree changed) has every vertex
// measured, as without an index.
class TMesh_Hit_Index {
public:
    static constexpr std::size_t kRun = 16;
    explicit TMesh_Hit_Index(const TCD3DFileObject& root);
    // Whether the tree has the frames and vertex counts indexed.
    bool Fits(const TCD3DFileObject& root) const;

    struct TRun {
        double x = 0, y = 0, z = 0;  // the centre of the run's box
        double radius = 0;           // no vertex of the run lies farther from it
        double extent = 0;           // |x| + |y| + |z| of the box's farthest corner
    };
    // Mesh_Bounding_Radius of the tree under the identity, measured once.
    double Radius() const { return radius_; }
    const std::vector<std::uint32_t>& Frame_Sizes() const { return frame_sizes_; }
    const std::vector<TRun>& Runs() const { return runs_; }

private:
    std::vector<std::uint32_t> frame_sizes_;  // each frame's vertex count, in walk order
    std::vector<TRun> runs_;                  // every frame's runs, in walk order
    double radius_ = 0.0;
};

// The first vertex in walk order within `reach` of the point (the distance
// equal to the reach included). With the tree's index the same vertex is
// found while passing over the runs that lie beyond the reach.
bool Find_Mesh_Vertex_Near(const TCD3DFileObject& root, const D3DMATRIX& root_matrix, const D3DVECTOR& point,
                           double reach, D3DVECTOR& vertex, const TMesh_Hit_Index* index = nullptr);

// The texture name of every material group of every frame, in the order the
// texture loading of a map expects: a frame and its following siblings, then
// the children of each of them in turn (so the top-level frames come before
// anything inside them). Empty names are passed over.
void Collect_Mesh_Texture_Names(const TCD3DFileObject& root, std::vector<std::string>& names);

}  // namespace vantorex
