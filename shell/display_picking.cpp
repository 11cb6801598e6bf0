// Between the screen and the scene: the screen rectangle an object covers,
// the object under the mouse, the point of a plane under a screen point, and
// headings and distances on the play plane.

#include <cmath>
#include <numbers>

#include "engine/direct_x.h"
#include "foundation/d3d_math.h"
#include "foundation/machine_options.h"
#include "foundation/matrix_functions.h"
#include "shell/display_object.h"
#include "shell/screen_geometry.h"
#include "shell/space_object_view.h"

namespace vantorex {

namespace {

// Uses the global Machine_Options when it is set, otherwise a default-built TMachine_Options held
// in a function-local static, so the pick ray always has a far distance.
double Back_Clipping_Plane() {
    static const TMachine_Options defaults;
    return (Machine_Options ? *Machine_Options : defaults).Back_Clipping_Plane;
}

// Only these six kinds can come back from the mouse pick; any other kind, such as a nebula or a
// torpedo, is passed over.
bool Pickable(int kind) {
    switch (kind) {
        case kKind_Planet:
        case kKind_Asteroid_Field:
        case kKind_Ship:
        case kKind_Cargo:
        case kKind_Warp_Point:
        case kKind_Star:
            return true;
        default:
            return false;
    }
}

// The square a bounded plane look-up accepts: 0..1000 on both axes.
constexpr double kPlane_Bound = 1000.0;

// Nearest whole number, halves to even.
int Nint(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

int TDisplay_Object::Get_Screen_Width() const { return vantorex::Get_Screen_Width(*DirectX); }
int TDisplay_Object::Get_Screen_Height() const { return vantorex::Get_Screen_Height(*DirectX); }

// Builds the ray in camera space, then moves both ends to world space. The screen point is mapped
// to -1..1 across the viewport, with y flipped so up is positive, and scaled by the tangent of
// half the fixed view angle; x is also divided by height/width. For an 800 x 600 viewport, X = 400
// gives dx = 0, X = 800 gives dx = t * 800/600, and Y = 0 gives dy = t. A zero-sized viewport
// gives a ray straight ahead.
void TDisplay_Object::Build_Pick_Ray(int X, int Y, D3DVECTOR& Near, D3DVECTOR& Far) const {
    const D3DVIEWPORT7 viewport = DirectX->Viewport();
    const double w = viewport.dwWidth, h = viewport.dwHeight;
    const double aspect = w > 0 ? h / w : 1.0;
    const double t = std::tan(1.0471975511965976 / 2);
    const double dx = w > 0 ? t * (X / (w / 2) - 1) / aspect : 0.0;
    const double dy = h > 0 ? t * (1 - Y / (h / 2)) : 0.0;
    // Near and far are the same direction scaled by their depths, 1 and the back clipping
    // distance, so both lie on one line through the eye.
    const double zn = 1.0, zf = Back_Clipping_Plane();
    Near = MakeVector(static_cast<float>(dx * zn), static_cast<float>(dy * zn), static_cast<float>(zn));
    Far = MakeVector(static_cast<float>(dx * zf), static_cast<float>(dy * zf), static_cast<float>(zf));
    D3DMATRIX inverse = IdentityMatrix;
    Matrix_Inverse(Device_Transform(D3DTRANSFORMSTATE_VIEW), inverse);
    Near = Matrix_Transform_Point(inverse, Near);
    Far = Matrix_Transform_Point(inverse, Far);
}

// Returns 0 when the mouse is off screen, when there is no object list, or when the ray meets no
// eligible sphere.
std::uint16_t TDisplay_Object::Pick_Object_Under_Mouse(std::uint16_t Exclude_ID) const {
    int mx, my;
    Get_Mouse_Pos(mx, my);
    if (mx < 0 || my < 0 || mx > Get_Screen_Width() || my > Get_Screen_Height()) return 0;
    if (!objects_) return 0;
    D3DVECTOR near_point, far_point;
    Build_Pick_Ray(mx, my, near_point, far_point);
    const D3DVECTOR direction = VectorNormalize(VectorSubtract(far_point, near_point));
    double best = 9999999999.0;
    std::uint16_t result = 0;
    // The nearest object to the camera wins, by its own camera distance, not
    // by where the ray enters its sphere; on a tie the earlier one stays.
    for (int i = 1; i <= objects_->Count(); ++i) {
        const TSpace_Object_View* object = objects_->Get_Object_At(i);
        if (!object || !Pickable(object->Get_Kind()) || object->ID() == Exclude_ID) continue;
        D3DVECTOR hit;
        float fraction;
        // The sphere test only decides whether an object is eligible; the camera distance below
        // decides the ranking.
        if (!Ray_Sphere_Intersect(near_point, direction, object->Position(), 999999.0f,
                                  static_cast<float>(object->Radius()), hit, fraction))
            continue;
        const double d = object->Distance_To_Camera();
        if (d < best) {
            best = d;
            result = object->ID();
        }
    }
    return result;
}

// Intersects the pick ray with the plane z = Level, given by three of its points, and writes the
// hit's x and y. Px and Py change only on success, and an off-screen point fails before any ray is
// built.
bool TDisplay_Object::Screen_To_Plane(int X, int Y, double Level, double& Px, double& Py, bool Bounded) const {
    if (X < 0 || Y < 0 || X > Get_Screen_Width() || Y > Get_Screen_Height()) return false;
    D3DVECTOR near_point, far_point;
    Build_Pick_Ray(X, Y, near_point, far_point);
    const float level = static_cast<float>(Level);
    D3DVECTOR hit;
    if (!Ray_Triangle_Intersect(far_point, near_point, MakeVector(0, 0, level), MakeVector(1000, 0, level),
                                MakeVector(1000, 1000, level), hit))
        return false;
    // Bounded look-ups keep to 0..1000 on both axes, whatever the map's size.
    if (Bounded && (hit.x < 0 || hit.y < 0 || hit.x > kPlane_Bound || hit.y > kPlane_Bound)) return false;
    Px = hit.x;
    Py = hit.y;
    return true;
}

// Works for any screen point on the map plane with no 0..1000 limit, unlike Mouse_To_Map_Plane.
bool TDisplay_Object::Screen_To_Map_Plane(int X, int Y, double& Px, double& Py) const {
    return Screen_To_Plane(X, Y, kMap_Plane_Level, Px, Py, false);
}

bool TDisplay_Object::Mouse_To_Map_Plane(double& Px, double& Py) const {
    int x, y;
    Get_Mouse_Pos(x, y);
    return Screen_To_Plane(x, y, kMap_Plane_Level, Px, Py, true);
}

bool TDisplay_Object::Mouse_To_Plane(double& Px, double& Py, double Level) const {
    int x, y;
    Get_Mouse_Pos(x, y);
    return Screen_To_Plane(x, y, Level, Px, Py, false);
}

// Takes the point through the world, view and projection matrices and refuses it unless it lies in
// the clip volume (-w..w for x and y, 0..w for z). It then applies the viewport matrix and divides
// by w. With the viewport matrix from Get_Object_Screen_Rect, whose translation row is scaled by
// w, dividing afterwards gives the same pixel as dividing first. On refusal, Sx and Sy keep their
// old values.
bool TDisplay_Object::Project_Point(const D3DMATRIX& World, const D3DMATRIX& View, double Px, double Py, double Pz,
                                    const D3DMATRIX& Projection, const D3DMATRIX& Viewport, double& Sx, double& Sy) {
    D3DVECTOR4 p = Make_Vector4(static_cast<float>(Px), static_cast<float>(Py), static_cast<float>(Pz), 1);
    p = Matrix_Transform_Vector4(World, p);
    p = Matrix_Transform_Vector4(View, p);
    p = Matrix_Transform_Vector4(Projection, p);
    if (!(-p.w <= p.x && p.x <= p.w && -p.w <= p.y && p.y <= p.w && 0 <= p.z && p.z <= p.w)) return false;
    p = Matrix_Transform_Vector4(Viewport, p);
    Sx = double(p.x) / p.w;
    Sy = double(p.y) / p.w;
    return true;
}

bool TDisplay_Object::Get_Object_Screen_Rect(std::uint16_t ID, TRect& Rect) const {
    const D3DMATRIX world = Device_Transform(D3DTRANSFORMSTATE_WORLD);
    const D3DMATRIX projection = Device_Transform(D3DTRANSFORMSTATE_PROJECTION);
    const D3DMATRIX view = Device_Transform(D3DTRANSFORMSTATE_VIEW);
    const D3DVIEWPORT7 v = DirectX->Viewport();
    const float w = static_cast<float>(v.dwWidth), h = static_cast<float>(v.dwHeight);
    // Maps clip x -1..1 to dwX..dwX + width and y 1..-1 to dwY..dwY + height, and depth to
    // dvMinZ..dvMaxZ. For an 800 x 600 viewport at 0, 0, x = 1 gives 800 and y = 1 gives 0, the
    // top row.
    D3DMATRIX viewport{};
    viewport.m[0][0] = w / 2;
    viewport.m[1][1] = -h / 2;
    viewport.m[2][2] = v.dvMaxZ - v.dvMinZ;
    viewport.m[3][0] = w / 2 + static_cast<float>(v.dwX);
    viewport.m[3][1] = h / 2 + static_cast<float>(v.dwY);
    viewport.m[3][2] = v.dvMinZ;
    viewport.m[3][3] = 1;

    const TSpace_Object_View* object = objects_ ? objects_->Find_By_ID(ID) : nullptr;
    if (!object) return false;
    const float r = static_cast<float>(object->Radius());
    // The rectangle comes from the four corners of a camera-facing square of side 2r centred on
    // the object, built from the camera's up and side vectors.
    const D3DVECTOR u = VectorScale(Camera_Up, r), s = VectorScale(Camera_Side, r), c = object->Position();
    // Each edge starts at a value that any corner that projects can pull in with min or max; an
    // edge still at its start value was set by no corner.
    int left = 9999, top = 9999, right = 0, bottom = 0;
    double sx, sy;
    const auto project = [&](const D3DVECTOR& p) {
        return Project_Point(world, view, p.x, p.y, p.z, projection, viewport, sx, sy);
    };
    // Each corner updates only two edges. This first corner, centre plus up minus side, sets right
    // and top outright, and the other three fold their edges in. A corner outside the clip volume
    // is skipped.
    if (project(VectorSubtract(VectorAdd(c, u), s))) {
        right = Nint(sx);
        top = Nint(sy);
    }
    if (project(VectorAdd(VectorAdd(c, u), s))) {
        left = Nint(std::min<double>(left, sx));
        top = Nint(std::min<double>(top, sy));
    }
    if (project(VectorAdd(VectorSubtract(c, u), s))) {
        left = Nint(std::min<double>(left, sx));
        bottom = Nint(std::max<double>(bottom, sy));
    }
    if (project(VectorSubtract(VectorSubtract(c, u), s))) {
        right = Nint(std::max<double>(right, sx));
        bottom = Nint(std::max<double>(bottom, sy));
    }
    if (left == 9999 && top == 9999 && right == 0 && bottom == 0) return false;
    // An edge no corner set runs to the screen's edge.
    if (left == 9999) left = 0;
    if (top == 9999) top = 0;
    // For an 800 x 600 viewport, an unset right becomes 800 and an unset bottom 600.
    if (right == 0) right = Nint(w);
    if (bottom == 0) bottom = Nint(h);
    // A rectangle with no width or height, or with crossed edges, is refused and Rect is left
    // unchanged.
    if (!(left < right && bottom > top)) return false;
    Rect = TRect{left, top, right, bottom};
    return true;
}

// Returns the counter-clockwise angle from the +y axis to the direction from (X1, Y1) to (X2, Y2),
// in 0..2pi. a is the angle off the x axis, 0..pi/2, and each quadrant places it: towards +x gives
// 3pi/2, towards -x pi/2, towards -y pi, and straight +y gives 2pi rather than 0. Equal points
// give d = 0 and a = 0, fall into the first branch, and return 3pi/2.
double TDisplay_Object::Get_Heading_Angle(double X1, double Y1, double X2, double Y2) {
    const double dx = X2 - X1, dy = Y2 - Y1;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double a = d > 0 ? std::asin(std::abs(dy) / d) : 0.0;
    constexpr double pi = std::numbers::pi;
    if (dx >= 0 && dy >= 0) return 3 * pi / 2 + a;
    if (dx < 0 && dy >= 0) return pi / 2 - a;
    if (dx >= 0) return 3 * pi / 2 - a;
    return pi / 2 + a;
}

// Distance in the x-y plane only; z does not enter it.
double TDisplay_Object::Get_Distance_2D(double X1, double Y1, double X2, double Y2) {
    return std::sqrt((X1 - X2) * (X1 - X2) + (Y1 - Y2) * (Y1 - Y2));
}

}  // namespace vantorex
