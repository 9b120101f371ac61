/*
 * Builds round shapes (a segment with a radius) and oriented boxes, and answers bounds, overlap
 * and swept-sphere queries on them. Queries involving a box mostly move into its local frame,
 * which relies on its axes being orthonormal. A sweep, like the segment-to-box distance, splits
 * its path where the nearest feature changes, so that the squared distance is one quadratic per
 * piece. The sweep takes the first piece that comes within reach, then derives normal and point
 * from the sphere's centre there. Touching counts as overlap throughout.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

// The piecewise work runs in double: the pieces meet at breakpoints, and float rounding there
// could drop a contact that sits exactly on one.
using dvec3 = glm::dvec3;

dvec3 D(const glm::vec3& v) { return dvec3(v); }

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 e = b - a;
    const float length2 = glm::dot(e, e);
    // A sphere is stored with equal ends, so this case is routine; returning early avoids dividing
    // by zero.
    if (length2 <= 0.0f) return a;
    const float s = std::clamp(glm::dot(p - a, e) / length2, 0.0f, 1.0f);
    return a + e * s;
}

// Squared distance between segments p1-q1 and p2-q2 (either may be a point).
float SegmentSegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    constexpr float kTiny = 1e-12f;
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0;
    float t = 0;
    if (a <= kTiny && e <= kTiny) {
        // both points
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            // The denominator is a * e times the squared sine of the angle between the segments,
            // so the test does not depend on their lengths. For parallel segments s = 0 will do,
            // since t is then solved for it and s is solved again if t gets clamped.
            s = denominator > kTiny * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves its segment it is pinned to that end and s is solved again for that
            // point. Segments (0,0,0)-(2,0,0) and (1,1,0)-(3,1,0) are parallel: s = 0 gives t =
            // -0.5, so t = 0 and s = 0.5, and the squared distance is 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

// One piece of a squared distance along a line: A t^2 + B t + C.
struct Quadratic {
    double A = 0;
    double B = 0;
    double C = 0;
    double At(double t) const { return (A * t + B) * t + C; }
};

// Breakpoints of the pieces on [t0, t1], sorted, both ends included.
struct Breaks {
    // Eight is the most a box needs: two ends plus two faces on each of three axes. Add does not
    // check the limit, so a new user must stay within it.
    double t[8];
    int count = 0;
    void Add(double value) { t[count++] = value; }
    void Sort() { std::sort(t, t + count); }
};

// |p + q t - box|^2 for the box [-h, h]: the pieces change where a coordinate crosses a face.
Breaks BoxBreaks(const dvec3& p, const dvec3& q, const dvec3& h, double t0, double t1) {
    Breaks breaks;
    breaks.Add(t0);
    for (int i = 0; i < 3; ++i) {
        // A coordinate that does not change never crosses a face, and dividing by it would be
        // undefined.
        if (q[i] == 0.0) continue;
        for (const double face : {-h[i], h[i]}) {
            // With p = -3, q = 1 and h = 1 on one axis, the faces are crossed at t = 2 and t = 4.
            // Crossings outside the interval or on its ends are dropped.
            const double t = (face - p[i]) / q[i];
            if (t > t0 && t < t1) breaks.Add(t);
        }
    }
    breaks.Add(t1);
    breaks.Sort();
    return breaks;
}

// Picks each coordinate's face at `at`, which must lie within the piece; callers pass the middle,
// away from the breakpoints where the choice changes. A coordinate between its faces adds nothing,
// so a piece inside the box is zero everywhere. With p = -3, q = 1, h = 1 and at = 1, the face is
// -1 and the result is t^2 - 4t + 4, which reaches zero at t = 2.
Quadratic BoxPiece(const dvec3& p, const dvec3& q, const dvec3& h, double at) {
    Quadratic f;
    for (int i = 0; i < 3; ++i) {
        const double x = p[i] + q[i] * at;
        double face;
        if (x < -h[i])
            face = -h[i];
        else if (x > h[i])
            face = h[i];
        else
            continue;
        const double offset = p[i] - face;
        f.A += q[i] * q[i];
        f.B += 2.0 * q[i] * offset;
        f.C += offset * offset;
    }
    return f;
}

// Smallest t in [t0, t1] with f(t) <= r2, where f is convex on the piece.
bool FirstWithin(const Quadratic& f, double r2, double t0, double t1, double& t) {
    if (f.At(t0) <= r2) {
        t = t0;
        return true;
    }
    // Rounding can put a root just outside the piece that owns it, so a near miss is accepted and
    // clamped back instead of being lost between two pieces.
    const double slack = 1e-9 * std::max(1.0, std::abs(t1));
    const double c = f.C - r2;
    double root;
    if (f.A <= 1e-15) {
        // The start is already known to be out of reach, so a flat or rising line never comes
        // within it.
        if (f.B >= 0.0) return false;
        root = -c / f.B;
    } else {
        const double discriminant = f.B * f.B - 4.0 * f.A * c;
        if (discriminant < 0.0) return false;
        // the numerically stable pair of roots; we want the smaller
        const double k = -0.5 * (f.B + std::copysign(std::sqrt(discriminant), f.B));
        // For A = 1, B = -10, C = 25 and r2 = 4, c is 21 and k is 7, giving roots 7 and 3; 3 is
        // where the distance first falls to the limit. k is zero only for a double root at 0,
        // which r1 already holds.
        const double r1 = k / f.A;
        const double r2root = k != 0.0 ? c / k : r1;
        root = std::min(r1, r2root);
    }
    if (root < t0 - slack || root > t1 + slack) return false;
    t = std::clamp(root, t0, t1);
    return true;
}

// A is a sum of squares here, so the curve opens upward or is straight: the minimum is at an end
// or, if it lies inside the interval, at the vertex.
double MinOn(const Quadratic& f, double t0, double t1) {
    double best = std::min(f.At(t0), f.At(t1));
    if (f.A > 0.0) {
        const double t = -f.B / (2.0 * f.A);
        if (t > t0 && t < t1) best = std::min(best, f.At(t));
    }
    return best;
}

// The transpose stands in for the inverse, which holds only while the axes are orthonormal.
dvec3 ToBoxLocal(const ColliderShape& box, const glm::vec3& point) {
    return D(glm::transpose(box.axes) * (point - box.center));
}

// Squared distance from the segment a-b to the box.
double SegmentBoxDistance2(const ColliderShape& box, const glm::vec3& a, const glm::vec3& b) {
    const dvec3 p = ToBoxLocal(box, a);
    // q is the whole segment, so t runs from 0 at a to 1 at b. A segment of zero length gives q =
    // 0 and a single constant piece.
    const dvec3 q = D(glm::transpose(box.axes) * (b - a));
    const dvec3 h = D(box.halfExtents);
    const Breaks breaks = BoxBreaks(p, q, h, 0.0, 1.0);
    double best = INFINITY;
    for (int i = 0; i + 1 < breaks.count; ++i) {
        const double t0 = breaks.t[i];
        const double t1 = breaks.t[i + 1];
        best = std::min(best, MinOn(BoxPiece(p, q, h, 0.5 * (t0 + t1)), t0, t1));
    }
    return best;
}

// Separating-axis test of two oriented boxes: their 3 + 3 face normals and 9 edge crossings.
bool BoxesOverlap(const ColliderShape& A, const ColliderShape& B) {
    constexpr float kParallel = 1e-6f;
    float R[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axes[i], B.axes[j]);
            // the margin keeps near-parallel edge pairs from giving a false separating axis
            absR[i][j] = std::abs(R[i][j]) + kParallel;
        }
    }
    const glm::vec3 gap = B.center - A.center;
    const float t[3] = {glm::dot(gap, A.axes[0]), glm::dot(gap, A.axes[1]), glm::dot(gap, A.axes[2])};
    const glm::vec3& ea = A.halfExtents;
    const glm::vec3& eb = B.halfExtents;
    // A's face normals: rb is how far B reaches along axis i. For two cubes of half extent 1, with
    // B turned 45 degrees about z, rb on x is about 1.414, so they separate once the gap in x
    // exceeds about 2.414.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    // The axis is A's edge i crossed with B's edge j. It is not normalised, but both sides of the
    // comparison carry the same length factor. Each box's own edge is perpendicular to it, so only
    // the other two half extents count.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Used where no separation direction exists: the normal faces back along the sweep, or up when
// there is no direction. It is as long as `direction`, so that must be a unit vector for a unit
// normal.
glm::vec3 FallbackNormal(const glm::vec3& direction) {
    return glm::dot(direction, direction) > 0.0f ? -direction : glm::vec3(0, 1, 0);
}

// The normal points from the nearest core point to the sphere's centre, and the contact point lies
// on this shape's surface, not at the sphere's centre.
void RoundContact(const ColliderShape& shape, const glm::vec3& sphereCenter, const glm::vec3& direction,
                  SweepHit& hit) {
    const glm::vec3 core = ClosestOnSegment(sphereCenter, shape.a, shape.b);
    const glm::vec3 away = sphereCenter - core;
    const float length = glm::length(away);
    hit.normal = length > 1e-6f ? away / length : FallbackNormal(direction);
    hit.point = core + hit.normal * shape.radius;
}

void BoxContact(const ColliderShape& box, const glm::vec3& sphereCenter, SweepHit& hit) {
    const glm::vec3 local = glm::transpose(box.axes) * (sphereCenter - box.center);
    const glm::vec3& h = box.halfExtents;
    const glm::vec3 clamped = glm::clamp(local, -h, h);
    const glm::vec3 away = local - clamped;
    const float length = glm::length(away);
    if (length > 1e-6f) {
        hit.normal = box.axes * (away / length);
        hit.point = box.center + box.axes * clamped;
        return;
    }
    // the centre is inside: push out through the nearest face
    int face = 0;
    float depth = -INFINITY;
    for (int i = 0; i < 3; ++i) {
        const float d = std::abs(local[i]) - h[i];
        // Inside, each d is negative and the largest belongs to the nearest face. With h = (2, 1,
        // 3) and local = (1.5, 0.2, 0), d is -0.5, -0.8 and -3, so the x face wins and the contact
        // is at (2, 0.2, 0). A tie keeps the earlier axis.
        if (d > depth) {
            depth = d;
            face = i;
        }
    }
    const float side = local[face] >= 0.0f ? 1.0f : -1.0f;
    glm::vec3 onFace = local;
    onFace[face] = side * h[face];
    hit.normal = box.axes[face] * side;
    hit.point = box.center + box.axes * onFace;
}

}  // namespace

// Equal ends make a sphere a capsule of zero length, so the round code needs no separate case.
ColliderShape ColliderShape::Sphere(const glm::vec3& center, float radius) { return Capsule(center, center, radius); }

ColliderShape ColliderShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    ColliderShape shape;
    shape.kind = Kind::Round;
    shape.a = a;
    shape.b = b;
    shape.radius = std::max(0.0f, radius);
    shape.center = 0.5f * (a + b);
    return shape;
}

ColliderShape ColliderShape::Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents) {
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.a = shape.b = center;
    shape.axes = axes;
    // The clamps to [-h, h] need h to be non-negative, so a negative extent is mirrored here.
    shape.halfExtents = glm::abs(halfExtents);
    return shape;
}

Aabb ColliderShape::Bounds() const {
    if (kind == Kind::Round) return {glm::min(a, b) - radius, glm::max(a, b) + radius};
    // Each axis adds the absolute value of its world components times its half extent. Half
    // extents 2 and 1 turned 45 degrees in their plane reach 0.707 * (2 + 1), about 2.12, along
    // each world axis of that plane.
    const glm::vec3 reach =
        glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
    return {center - reach, center + reach};
}

bool ColliderShape::OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const {
    if (kind == Kind::Round) {
        const glm::vec3 gap = sphereCenter - ClosestOnSegment(sphereCenter, a, b);
        const float reach = radius + sphereRadius;
        return glm::dot(gap, gap) <= reach * reach;
    }
    const glm::vec3 local = glm::transpose(axes) * (sphereCenter - center);
    const glm::vec3 gap = local - glm::clamp(local, -halfExtents, halfExtents);
    return glm::dot(gap, gap) <= sphereRadius * sphereRadius;
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (kind == Kind::Round && other.kind == Kind::Round) {
        const float reach = radius + other.radius;
        return SegmentSegmentDistance2(a, b, other.a, other.b) <= reach * reach;
    }
    if (kind == Kind::Box && other.kind == Kind::Box) return BoxesOverlap(*this, other);
    // For a mixed pair the roles are sorted out by kind, so the result does not depend on which
    // shape was asked; the round shape is then its core segment tested against its radius.
    const ColliderShape& box = kind == Kind::Box ? *this : other;
    const ColliderShape& round = kind == Kind::Box ? other : *this;
    const double reach = round.radius;
    return SegmentBoxDistance2(box, round.a, round.b) <= reach * reach;
}

bool ColliderShape::SweepSphere(const glm::vec3& origin, float sphereRadius, const glm::vec3& direction,
                                float maxDistance, SweepHit& hit) const {
    // Written as a negation so that NaN is refused along with negative distances. Zero is allowed
    // and tests the starting position alone.
    if (!(maxDistance >= 0.0f)) return false;
    const double t1 = maxDistance;
    const dvec3 d = D(direction);
    double found = -1;

    if (kind == Kind::Box) {
        const dvec3 p = ToBoxLocal(*this, origin);
        const dvec3 q = D(glm::transpose(axes) * direction);
        const dvec3 h = D(halfExtents);
        const double r2 = double(sphereRadius) * sphereRadius;
        const Breaks breaks = BoxBreaks(p, q, h, 0.0, t1);
        // The pieces are in increasing order, so the first one that yields a contact holds the
        // earliest.
        for (int i = 0; i + 1 < breaks.count && found < 0; ++i) {
            const double a0 = breaks.t[i];
            const double a1 = breaks.t[i + 1];
            double t;
            if (FirstWithin(BoxPiece(p, q, h, 0.5 * (a0 + a1)), r2, a0, a1, t)) found = t;
        }
    } else {
        const double reach = double(radius) + sphereRadius;
        const double r2 = reach * reach;
        const dvec3 w0 = D(origin - a);
        const dvec3 e = D(b - a);
        const double length2 = glm::dot(e, e);
        const double de = glm::dot(d, e);
        const double we = glm::dot(w0, e);
        // which part of the segment is nearest changes where the projection leaves [0, 1]
        Breaks breaks;
        breaks.Add(0.0);
        // For a sphere, or a path perpendicular to the core, the projection never changes and one
        // piece covers the sweep.
        if (length2 > 0.0 && de != 0.0) {
            for (const double s : {0.0, 1.0}) {
                // Solves for when the centre's projection reaches s. With a core from x = 0 to 4
                // and a start at x = -2 moving along +x, length2 is 16, de is 4 and we is -8, so
                // the ends are passed at t = 2 and t = 6.
                const double t = (s * length2 - we) / de;
                if (t > 0.0 && t < t1) breaks.Add(t);
            }
        }
        breaks.Add(t1);
        breaks.Sort();
        for (int i = 0; i + 1 < breaks.count && found < 0; ++i) {
            const double a0 = breaks.t[i];
            const double a1 = breaks.t[i + 1];
            const double middle = 0.5 * (a0 + a1);
            const double s = length2 > 0.0 ? (we + de * middle) / length2 : 0.0;
            Quadratic f;
            if (length2 > 0.0 && s > 0.0 && s < 1.0) {
                // Beside the core the distance is to its infinite line: the part of the motion and
                // offset along e is subtracted. Moving parallel to the core makes A zero or nearly
                // so, which FirstWithin treats as a line.
                f.A = glm::dot(d, d) - de * de / length2;
                f.B = 2.0 * glm::dot(w0, d) - 2.0 * we * de / length2;
                f.C = glm::dot(w0, w0) - we * we / length2;
            } else {
                // Beyond an end the distance is to that end alone; a sphere gets s = 0 and so uses
                // a.
                const dvec3 w = s >= 1.0 ? D(origin - b) : w0;
                f.A = glm::dot(d, d);
                f.B = 2.0 * glm::dot(w, d);
                f.C = glm::dot(w, w);
            }
            double t;
            if (FirstWithin(f, r2, a0, a1, t)) found = t;
        }
    }
    // A miss leaves `hit` untouched.
    if (found < 0) return false;
    // t counts in lengths of `direction`, so this is a true distance only for a unit vector. A
    // sweep that starts in contact reports 0.
    hit.distance = float(found);
    const glm::vec3 at = origin + direction * hit.distance;
    if (kind == Kind::Box)
        BoxContact(*this, at, hit);
    else
        RoundContact(*this, at, direction, hit);
    return true;
}

}  // namespace engine
