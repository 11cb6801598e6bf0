#include "space/mesh_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/d3d_math.h"
#include "meshes/xfile_frame.h"

namespace vantorex {
namespace {

D3DVECTOR Transform(const D3DVERTEX& v, const D3DMATRIX& m) {
    return D3DVECTOR{v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
                     v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
                     v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}

double Distance(const D3DVECTOR& a, const D3DVECTOR& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Calls visit(frame, matrix of the frame) for the root and every frame below
// it, depth first with children in order. An explicit stack keeps a deeply
// nested file from exhausting the call stack.
template <typename Visit>
bool Walk_Frames(const TCD3DFileObject& root, const D3DMATRIX& root_matrix, const Visit& visit) {
    std::vector<std::pair<const TCD3DFileObject*, D3DMATRIX>> stack;
    if (visit(root, root_matrix)) return true;
    if (const TCD3DFileObject* child = root.GetFirstChild()) stack.emplace_back(child, root_matrix);
    while (!stack.empty()) {
        auto [frame, parent] = stack.back();
        stack.pop_back();
        D3DMATRIX own;
        MatrixMultiply(parent, frame->GetFrameMatrix(), own);  // own := frame × parent
        if (visit(*frame, own)) return true;
        // The sibling waits under the children, so a frame's subtree is done
        // before its next sibling.
        if (const TCD3DFileObject* sibling = frame->GetNextSibling()) stack.emplace_back(sibling, parent);
        if (const TCD3DFileObject* child = frame->GetFirstChild()) stack.emplace_back(child, own);
    }
    return false;
}

}  // namespace

bool Walk_Mesh_Vertices(const TCD3DFileObject& root, const D3DMATRIX& root_matrix,
                        const std::function<bool(const D3DVECTOR&)>& visit) {
    return Walk_Frames(root, root_matrix, [&](const TCD3DFileObject& frame, const D3DMATRIX& m) {
        for (const D3DVERTEX& v : frame.Vertices())
            if (visit(Transform(v, m))) return true;
        return false;
    });
}

void Mesh_Bounds(const TCD3DFileObject& root, const D3DMATRIX& root_matrix, D3DVECTOR& low, D3DVECTOR& high) {
    low = high = D3DVECTOR{};
    Walk_Mesh_Vertices(root, root_matrix, [&](const D3DVECTOR& p) {
        low = D3DVECTOR{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = D3DVECTOR{std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        return false;
    });
}

double Mesh_Bounding_Radius(const TCD3DFileObject& root, const D3DMATRIX& root_matrix) {
    double radius = 0.0;
    Walk_Mesh_Vertices(root, root_matrix, [&](const D3DVECTOR& p) {
        radius = std::max(radius, Distance(p, D3DVECTOR{}));
        return false;
    });
    return radius;
}

long long Mesh_Vertex_Count(const TCD3DFileObject& root) {
    long long count = 0;
    Walk_Frames(root, IdentityMatrix, [&](const TCD3DFileObject& frame, const D3DMATRIX&) {
        count += static_cast<long long>(frame.Vertices().size());
        return false;
    });
    return count;
}

bool Mesh_Vertex(const TCD3DFileObject& root, const D3DMATRIX& root_matrix, long long number, D3DVECTOR& vertex) {
    if (number < 1) return false;
    long long left = number;
    return Walk_Frames(root, root_matrix, [&](const TCD3DFileObject& frame, const D3DMATRIX& m) {
        const auto size = static_cast<long long>(frame.Vertices().size());
        if (left > size) {
            left -= size;
            return false;
        }
        vertex = Transform(frame.Vertices()[static_cast<std::size_t>(left - 1)], m);
        return true;
    });
}

bool Find_Mesh_Vertex_Near(const TCD3DFileObject& root, const D3DMATRIX& root_matrix, const D3DVECTOR& point,
                           double reach, D3DVECTOR& vertex) {
    return Walk_Mesh_Vertices(root, root_matrix, [&](const D3DVECTOR& p) {
        if (!(Distance(p, point) <= reach)) return false;
        vertex = p;
        return true;
    });
}

void Collect_Mesh_Texture_Names(const TCD3DFileObject& root, std::vector<std::string>& names) {
    // A run of siblings at a time: every frame of the run, then the runs of
    // their children, the first frame's children first.
    std::vector<const TCD3DFileObject*> runs{&root};
    while (!runs.empty()) {
        const TCD3DFileObject* run = runs.back();
        runs.pop_back();
        std::vector<const TCD3DFileObject*> children;
        for (const TCD3DFileObject* frame = run; frame; frame = frame->GetNextSibling()) {
            for (int g = 0; g < frame->GroupCount(); ++g)
                if (!frame->Group(g).TextureName.empty()) names.push_back(frame->Group(g).TextureName);
            if (const TCD3DFileObject* child = frame->GetFirstChild()) children.push_back(child);
        }
        runs.insert(runs.end(), children.rbegin(), children.rend());
    }
}

}  // namespace vantorex
