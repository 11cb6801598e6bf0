#include "space/mesh_geometry.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>
#include <utility>

#include "foundation/d3d_math.h"
#include "meshes/xfile_frame.h"
#include "space/space_profile.h"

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

// A stack that keeps its first entries in place: frame trees are shallow,
// and the hit tests walk them for every shot near a ship. The places are
// left unfilled until pushed to (a frame's matrix is 64 bytes; sixteen of
// them cleared at every walk cost more than most walks).
template <typename T, std::size_t N>
class TSmall_Stack {
    static_assert(std::is_trivially_copy_constructible_v<T> && std::is_trivially_destructible_v<T>);

public:
    bool empty() const { return size_ == 0; }
    void push(const T& value) {
        if (size_ < N)
            ::new (static_cast<void*>(inline_ + size_ * sizeof(T))) T(value);
        else
            spill_.push_back(value);
        ++size_;
    }
    T pop() {
        --size_;
        if (size_ < N) return *std::launder(reinterpret_cast<const T*>(inline_ + size_ * sizeof(T)));
        T value = spill_.back();
        spill_.pop_back();
        return value;
    }

private:
    alignas(T) unsigned char inline_[N * sizeof(T)];
    std::vector<T> spill_;
    std::size_t size_ = 0;
};

// Calls visit(frame, matrix of the frame) for the root and every frame below
// it, depth first with children in order. An explicit stack keeps a deeply
// nested file from exhausting the call stack.
template <typename Visit>
bool Walk_Frames(const TCD3DFileObject& root, const D3DMATRIX& root_matrix, const Visit& visit) {
    if (visit(root, root_matrix)) return true;
    const TCD3DFileObject* first = root.GetFirstChild();
    if (!first) return false;
    TSmall_Stack<std::pair<const TCD3DFileObject*, D3DMATRIX>, 16> stack;
    stack.push({first, root_matrix});
    while (!stack.empty()) {
        const auto [frame, parent] = stack.pop();
        D3DMATRIX own;
        MatrixMultiply(parent, frame->GetFrameMatrix(), own);  // own := frame × parent
        if (visit(*frame, own)) return true;
        // The sibling waits under the children, so a frame's subtree is done
        // before its next sibling.
        if (const TCD3DFileObject* sibling = frame->GetNextSibling()) stack.push({sibling, parent});
        if (const TCD3DFileObject* child = frame->GetFirstChild()) stack.push({child, own});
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

double Matrix_Stretch(const D3DMATRIX& m) {
    double squared = 0.0;
    for (int r = 0; r < 3; ++r) {
        double row = 0.0;
        for (int c = 0; c < 3; ++c) {
            double product = 0.0;
            for (int k = 0; k < 3; ++k) product += static_cast<double>(m.m[r][k]) * m.m[c][k];
            row += std::fabs(product);
        }
        if (!(row <= squared)) squared = row;  // a row that is no number is kept
    }
    return std::sqrt(squared) * (1.0 + 1e-6);
}

TMesh_Hit_Index::TMesh_Hit_Index(const TCD3DFileObject& root) : radius_(Mesh_Bounding_Radius(root, IdentityMatrix)) {
    Walk_Frames(root, IdentityMatrix, [&](const TCD3DFileObject& frame, const D3DMATRIX&) {
        const std::vector<D3DVERTEX>& vertices = frame.Vertices();
        frame_sizes_.push_back(static_cast<std::uint32_t>(vertices.size()));
        for (std::size_t first = 0; first < vertices.size(); first += kRun) {
            const std::size_t end = std::min(vertices.size(), first + kRun);
            double low[3], high[3], far[3];
            for (int a = 0; a < 3; ++a) low[a] = high[a] = far[a] = 0.0;
            for (std::size_t i = first; i < end; ++i) {
                const double c[3] = {vertices[i].x, vertices[i].y, vertices[i].z};
                for (int a = 0; a < 3; ++a) {
                    if (i == first || c[a] < low[a]) low[a] = c[a];
                    if (i == first || c[a] > high[a]) high[a] = c[a];
                    far[a] = std::max(far[a], std::fabs(c[a]));
                }
            }
            TRun run;
            run.x = (low[0] + high[0]) / 2, run.y = (low[1] + high[1]) / 2, run.z = (low[2] + high[2]) / 2;
            double squared = 0.0;
            for (std::size_t i = first; i < end; ++i) {
                const double dx = vertices[i].x - run.x, dy = vertices[i].y - run.y, dz = vertices[i].z - run.z;
                squared = std::max(squared, dx * dx + dy * dy + dz * dz);
            }
            // The rounding of the measure above is far below this widening.
            run.radius = std::sqrt(squared) * (1.0 + 1e-9) + 1e-30;
            run.extent = far[0] + far[1] + far[2];
            runs_.push_back(run);
        }
        return false;
    });
}

bool TMesh_Hit_Index::Fits(const TCD3DFileObject& root) const {
    std::size_t frame_number = 0;
    const bool differs = Walk_Frames(root, IdentityMatrix, [&](const TCD3DFileObject& frame, const D3DMATRIX&) {
        return frame_number >= frame_sizes_.size() || frame_sizes_[frame_number++] != frame.Vertices().size();
    });
    return !differs && frame_number == frame_sizes_.size();
}

bool Find_Mesh_Vertex_Near(const TCD3DFileObject& root, const D3DMATRIX& root_matrix, const D3DVECTOR& point,
                           double reach, D3DVECTOR& vertex, const TMesh_Hit_Index* index) {
    long long visited = 0;
    // Nearly every vertex lies well beyond the reach: its squared distance
    // above the squared reach (with room for the rounding of the root)
    // settles it without the root. The rest are measured as always, so the
    // vertex found is the same.
    const double beyond = reach * reach * (1.0 + 1e-9);
    const double px = point.x, py = point.y, pz = point.z;
    const auto measure = [&](const D3DVERTEX* v, const D3DVERTEX* end, const D3DMATRIX& m) {
        for (; v != end; ++v) {
            ++visited;
            const D3DVECTOR p = Transform(*v, m);
            const double dx = p.x - px, dy = p.y - py, dz = p.z - pz;
            if (reach >= 0.0 && dx * dx + dy * dy + dz * dz > beyond) continue;
            if (!(Distance(p, point) <= reach)) continue;
            vertex = p;
            return true;
        }
        return false;
    };
    // A run is passed over when its ball, placed by the frame's matrix, lies
    // so far beyond the reach that no vertex of it can come within it: the
    // matrix stretches no length by more than the stretch below, and the
    // float sums that place a vertex are off by less than a millionth of the
    // sizes summed (four roundings of at most one part in 2^24 each). A
    // reach that is no number or below 0 finds nothing; it is measured as
    // always.
    std::size_t frame_number = 0, run_number = 0;
    bool indexed = index && reach >= 0.0;
    const double outer = reach * (1.0 + 1e-9);
    const bool found = Walk_Frames(root, root_matrix, [&](const TCD3DFileObject& frame, const D3DMATRIX& m) {
        const std::vector<D3DVERTEX>& vertices = frame.Vertices();
        const D3DVERTEX* const begin = vertices.data();
        const std::size_t count = vertices.size();
        if (indexed && (frame_number >= index->Frame_Sizes().size() || index->Frame_Sizes()[frame_number] != count))
            indexed = false;
        ++frame_number;
        if (!indexed) return measure(begin, begin + count, m);
        if (count == 0) return false;
        double largest = 0.0;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) largest = std::max(largest, std::fabs(static_cast<double>(m.m[r][c])));
        const double stretch = Matrix_Stretch(m);
        const double per_extent = 3e-6 * largest;
        const double placed = std::fabs(static_cast<double>(m.m[3][0])) + std::fabs(static_cast<double>(m.m[3][1])) +
                              std::fabs(static_cast<double>(m.m[3][2]));
        const double fixed = outer + 1e-6 * placed + 1e-30;
        const TMesh_Hit_Index::TRun* run = index->Runs().data() + run_number;
        run_number += (count + TMesh_Hit_Index::kRun - 1) / TMesh_Hit_Index::kRun;
        for (std::size_t first = 0; first < count; first += TMesh_Hit_Index::kRun, ++run) {
            const double cx = run->x * m.m[0][0] + run->y * m.m[1][0] + run->z * m.m[2][0] + m.m[3][0];
            const double cy = run->x * m.m[0][1] + run->y * m.m[1][1] + run->z * m.m[2][1] + m.m[3][1];
            const double cz = run->x * m.m[0][2] + run->y * m.m[1][2] + run->z * m.m[2][2] + m.m[3][2];
            const double dx = cx - px, dy = cy - py, dz = cz - pz;
            const double bound = fixed + stretch * run->radius + per_extent * run->extent;
            if (dx * dx + dy * dy + dz * dz > bound * bound * (1.0 + 1e-9)) continue;
            if (measure(begin + first, begin + std::min(count, first + TMesh_Hit_Index::kRun), m)) return true;
        }
        return false;
    });
    VANTOREX_PROFILE_COUNT(Precise_Hit_Vertices, visited);
    return found;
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
