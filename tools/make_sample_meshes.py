#!/usr/bin/env python3
"""Writes the sample campaign's meshes as text .x files into its xfiles/
folder, and their textures (with the pictures its mesh classes put on the
planets, stars and rocks) as 24-bit BMP pictures of simple computed patterns
into its images/ folder: content/Campaigns/VeyraReach/, or the campaign
folder given with --out. The output is the same byte for byte on every run:
the only randomness is a fixed linear congruential generator.

Conventions of the files: +z is forward, +y up, +x right; every face is
wound so that (p1 - p0) x (p2 - p1) points out of the model, which is the
side the game draws. The game reads frame transforms as right-handed along
z and mirrors them on load (vertices stay as written), so the frames here
are given as the game should see them and written mirrored.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picture  # noqa: E402

# ---- Pictures ----------------------------------------------------------


class Lcg:
    """A fixed generator, so the pictures never change between Python versions."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state >> 8

    def unit(self):
        return self.next() / float(1 << 24)


def clamp_byte(value):
    return max(0, min(255, int(round(value))))


def bmp_24(width, height, pixel):
    """pixel(x, y) -> (r, g, b), y counted from the top."""
    rows = [[tuple(clamp_byte(c) for c in pixel(x, y)) for x in range(width)] for y in range(height)]
    return picture.encode(width, height, rows)


def plating(base, seam, stripe, seed):
    noise = Lcg(seed)
    grain = [noise.unit() for _ in range(32 * 32)]

    def pixel(x, y):
        shade = 0.85 + 0.15 * grain[(y % 32) * 32 + (x % 32)]
        if x % 8 == 0 or y % 16 == 0:
            colour = seam
        elif 12 <= y % 32 <= 14:
            colour = stripe
        else:
            colour = base
        return tuple(c * shade for c in colour)

    return pixel


def hazard(x, y):
    if (x + y) % 16 < 8:
        return (230, 150, 30)
    return (60, 60, 64)


def windows(x, y):
    if x % 8 in (3, 4) and y % 8 == 4:
        return (250, 240, 170)
    if y % 16 == 0:
        return (70, 80, 100)
    return (110, 125, 150)


def station_panels(x, y):
    light = (x % 16 == 8 and y % 16 == 8)
    if light:
        return (255, 80, 60)
    if (x // 8 + y // 8) % 2:
        return (150, 150, 140)
    return (120, 122, 118)


def planet_surface(width, height, seed):
    noise = Lcg(seed)
    cells = 8
    lattice = [[noise.unit() for _ in range(cells + 1)] for _ in range(cells + 1)]

    def smooth(u, v):
        gx, gy = u * cells, v * cells
        ix, iy = int(gx), int(gy)
        fx, fy = gx - ix, gy - iy
        ix, iy = min(ix, cells - 1), min(iy, cells - 1)
        top = lattice[iy][ix] * (1 - fx) + lattice[iy][ix + 1] * fx
        bottom = lattice[iy + 1][ix] * (1 - fx) + lattice[iy + 1][ix + 1] * fx
        return top * (1 - fy) + bottom * fy

    def pixel(x, y):
        latitude = abs(y / (height - 1) - 0.5) * 2
        if latitude > 0.85:
            return (235, 240, 245)
        height_value = smooth(x / width, y / height)
        if height_value > 0.55:
            return (70 + 80 * height_value, 120 + 40 * height_value, 50)
        return (20, 50 + 40 * height_value, 120 + 80 * height_value)

    return pixel


def mine_shell(x, y):
    if (x // 4 + y // 4) % 2:
        return (140, 20, 20)
    return (40, 36, 36)


def cargo_crate(x, y):
    if x % 16 in (0, 15) or y % 16 in (0, 15):
        return (70, 62, 40)
    if (x + y) % 16 == 0 or (x - y) % 16 == 0:
        return (150, 120, 60)
    return (190, 160, 90)


def rock(base, seed):
    noise = Lcg(seed)
    grain = [noise.unit() for _ in range(32 * 32)]

    def pixel(x, y):
        shade = 0.6 + 0.4 * grain[(y % 32) * 32 + (x % 32)]
        if grain[((y + 7) % 32) * 32 + (x * 3) % 32] > 0.92:
            shade *= 0.55  # pits
        return tuple(c * shade for c in base)

    return pixel


def world(width, height, seed, low, high, caps=None, bands=False):
    """A planet's map: smooth noise between a low and a high colour, with
    polar caps or cloud bands."""
    terrain = planet_height(width, height, seed)

    def pixel(x, y):
        latitude = abs(y / (height - 1) - 0.5) * 2
        if caps and latitude > 0.85:
            return caps
        value = terrain(x, y)
        if bands:
            value = 0.5 + 0.5 * math.sin(y / height * 14.0 + value * 3.0)
        return tuple(a + (b - a) * value for a, b in zip(low, high))

    return pixel


def planet_height(width, height, seed):
    noise = Lcg(seed)
    cells = 8
    lattice = [[noise.unit() for _ in range(cells + 1)] for _ in range(cells + 1)]

    def value(x, y):
        gx, gy = x / width * cells, y / height * cells
        ix, iy = min(int(gx), cells - 1), min(int(gy), cells - 1)
        fx, fy = gx - ix, gy - iy
        top = lattice[iy][ix] * (1 - fx) + lattice[iy][ix + 1] * fx
        bottom = lattice[iy + 1][ix] * (1 - fx) + lattice[iy + 1][ix + 1] * fx
        return top * (1 - fy) + bottom * fy

    return value


def star(core, rim, seed):
    noise = Lcg(seed)
    grain = [noise.unit() for _ in range(64 * 32)]

    def pixel(x, y):
        glow = 0.85 + 0.15 * grain[(y % 32) * 64 + (x % 64)]
        latitude = abs(y / 31.0 - 0.5) * 2
        mix = latitude * latitude
        return tuple((c * (1 - mix) + r * mix) * glow for c, r in zip(core, rim))

    return pixel


# ---- Geometry ----------------------------------------------------------


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalise(v):
    length = math.sqrt(dot(v, v))
    return (v[0] / length, v[1] / length, v[2] / length) if length > 0 else (0.0, 0.0, 1.0)


class Material:
    def __init__(self, rgba, power=0.0, specular=(0, 0, 0), emissive=(0, 0, 0), texture=None, name=None):
        self.rgba, self.power, self.specular, self.emissive = rgba, power, specular, emissive
        self.texture, self.name = texture, name


class Mesh:
    def __init__(self, name):
        self.name = name
        self.positions, self.uvs, self.faces, self.face_materials = [], [], [], []
        self.materials = []  # Material objects, or names of top-level materials
        self.write_normals = False

    def vertex(self, position, uv=(0.0, 0.0)):
        self.positions.append(tuple(float(c) for c in position))
        self.uvs.append(uv)
        return len(self.positions) - 1

    def face(self, corners, material=0, outward=None):
        """outward: a point the face must turn away from (the part's centre)."""
        corners = list(corners)
        if outward is not None:
            p = [self.positions[i] for i in corners[:3]]
            normal = cross(sub(p[1], p[0]), sub(p[2], p[1]))
            centre = tuple(sum(self.positions[i][k] for i in corners) / len(corners) for k in range(3))
            if dot(normal, sub(centre, outward)) < 0:
                corners.reverse()
        self.faces.append(corners)
        self.face_materials.append(material)

    def box(self, centre, half, material=0, uv_scale=1.0):
        for axis in range(3):
            for side in (-1, 1):
                u_axis, v_axis = [a for a in range(3) if a != axis]
                corners = []
                for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    p = [0.0, 0.0, 0.0]
                    p[axis] = centre[axis] + side * half[axis]
                    p[u_axis] = centre[u_axis] + du * half[u_axis]
                    p[v_axis] = centre[v_axis] + dv * half[v_axis]
                    corners.append(self.vertex(p, ((du + 1) / 2 * uv_scale, (dv + 1) / 2 * uv_scale)))
                self.face(corners, material, outward=centre)

    def loft(self, rings, material=0, cap_start=True, cap_end=True, uv_repeat=1.0):
        """rings: lists of points (same count) along the hull; quads between
        them, n-gon caps at the ends."""
        count = len(rings[0])
        start = len(self.positions)
        for r, ring in enumerate(rings):
            for k, p in enumerate(ring + [ring[0]]):
                self.vertex(p, (k / count * uv_repeat, r / (len(rings) - 1) * uv_repeat))
        stride = count + 1
        for r in range(len(rings) - 1):
            axis_point = tuple(sum(p[k] for p in rings[r] + rings[r + 1]) / (2 * count) for k in range(3))
            for k in range(count):
                a = start + r * stride + k
                self.face([a, a + 1, a + stride + 1, a + stride], material, outward=axis_point)
        for ring_index, wanted in ((0, cap_start), (len(rings) - 1, cap_end)):
            if not wanted:
                continue
            other = rings[1] if ring_index == 0 else rings[-2]
            beyond = tuple(sum(p[k] for p in other) / count for k in range(3))
            cap = [start + ring_index * stride + k for k in range(count)]
            self.face(cap, material, outward=beyond)

    def sphere(self, centre, radius, segments, rings, material=0, squash=1.0):
        start = len(self.positions)
        for r in range(rings + 1):
            theta = math.pi * r / rings
            for k in range(segments + 1):
                phi = 2 * math.pi * k / segments
                p = (centre[0] + radius * math.sin(theta) * math.cos(phi),
                     centre[1] + radius * math.cos(theta) * squash,
                     centre[2] + radius * math.sin(theta) * math.sin(phi))
                self.vertex(p, (k / segments, r / rings))
        stride = segments + 1
        for r in range(rings):
            for k in range(segments):
                a = start + r * stride + k
                if r == 0:
                    corners = [a, a + stride + 1, a + stride]
                elif r == rings - 1:
                    corners = [a, a + 1, a + stride]
                else:
                    corners = [a, a + 1, a + stride + 1, a + stride]
                self.face(corners, material, outward=centre)


def ring_points(count, radius_x, radius_y, z, offset=0.0, phase=0.0):
    return [(radius_x * math.cos(phase + 2 * math.pi * k / count),
             radius_y * math.sin(phase + 2 * math.pi * k / count) + offset, z) for k in range(count)]


def translation(x, y, z):
    return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1]


def rotation_y(angle, x=0.0, y=0.0, z=0.0):
    c, s = math.cos(angle), math.sin(angle)
    return [c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, z, 1]


class Frame:
    def __init__(self, name, matrix=None, children=()):
        self.name, self.matrix, self.children = name, matrix, list(children)


# ---- Writing .x text ------------------------------------------------------


def number(value):
    text = "%.6f" % value
    return "0.000000" if text == "-0.000000" else text


TEMPLATES = """template Vector {
 <3d82ab5e-62da-11cf-ab39-0020af71e433>
 FLOAT x;
 FLOAT y;
 FLOAT z;
}

template MeshFace {
 <3d82ab5f-62da-11cf-ab39-0020af71e433>
 DWORD nFaceVertexIndices;
 array DWORD faceVertexIndices[nFaceVertexIndices];
}

template Mesh {
 <3d82ab44-62da-11cf-ab39-0020af71e433>
 DWORD nVertices;
 array Vector vertices[nVertices];
 DWORD nFaces;
 array MeshFace faces[nFaces];
 [...]
}

"""


def write_material(out, material, indent):
    pad = " " * indent
    name = " " + material.name if material.name else ""
    out.append("%sMaterial%s {\n" % (pad, name))
    out.append("%s %s;;\n" % (pad, ";".join(number(c) for c in material.rgba)))
    out.append("%s %s;\n" % (pad, number(material.power)))
    out.append("%s %s;;\n" % (pad, ";".join(number(c) for c in material.specular)))
    out.append("%s %s;;\n" % (pad, ";".join(number(c) for c in material.emissive)))
    if material.texture:
        out.append('%s TextureFilename {\n%s  "%s";\n%s }\n' % (pad, pad, material.texture, pad))
    out.append("%s}\n" % pad)


def write_list(out, pad, items):
    for i, item in enumerate(items):
        out.append("%s %s%s\n" % (pad, item, ";" if i == len(items) - 1 else ","))


def write_mesh(out, mesh, indent):
    pad = " " * indent
    out.append("%sMesh %s {\n" % (pad, mesh.name))
    out.append("%s %d;\n" % (pad, len(mesh.positions)))
    write_list(out, pad, ["%s;%s;%s;" % tuple(number(c) for c in p) for p in mesh.positions])
    out.append("%s %d;\n" % (pad, len(mesh.faces)))
    write_list(out, pad, ["%d;%s;" % (len(f), ",".join(str(i) for i in f)) for f in mesh.faces])
    out.append("\n")
    if mesh.write_normals:
        normals = [normalise(p) for p in mesh.positions]
        out.append("%s MeshNormals {\n%s  %d;\n" % (pad, pad, len(normals)))
        write_list(out, pad + " ", ["%s;%s;%s;" % tuple(number(c) for c in n) for n in normals])
        out.append("%s  %d;\n" % (pad, len(mesh.faces)))
        write_list(out, pad + " ", ["%d;%s;" % (len(f), ",".join(str(i) for i in f)) for f in mesh.faces])
        out.append("%s }\n\n" % pad)
    out.append("%s MeshTextureCoords {\n%s  %d;\n" % (pad, pad, len(mesh.uvs)))
    write_list(out, pad + " ", ["%s;%s;" % (number(u), number(v)) for u, v in mesh.uvs])
    out.append("%s }\n\n" % pad)
    out.append("%s MeshMaterialList {\n%s  %d;\n%s  %d;\n" % (pad, pad, len(mesh.materials), pad, len(mesh.faces)))
    write_list(out, pad + " ", [str(m) for m in mesh.face_materials])
    for material in mesh.materials:
        if isinstance(material, str):
            out.append("%s  { %s }\n" % (pad, material))
        else:
            write_material(out, material, indent + 2)
    out.append("%s }\n" % pad)
    out.append("%s}\n" % pad)


def mirrored(matrix):
    """The transform as the file states it: z mirrored, the inverse of what
    the game does on load (m13, m23, m31, m32 and m43 negated)."""
    result = list(matrix)
    for index in (2, 6, 8, 9, 14):
        result[index] = -result[index]
    return result


def write_frame(out, frame, indent):
    pad = " " * indent
    out.append("%sFrame %s {\n" % (pad, frame.name))
    if frame.matrix:
        out.append("%s FrameTransformMatrix {\n%s  %s;;\n%s }\n" %
                   (pad, pad, ",".join(number(c) for c in mirrored(frame.matrix)), pad))
    for child in frame.children:
        if isinstance(child, Frame):
            write_frame(out, child, indent + 1)
        else:
            write_mesh(out, child, indent + 1)
    out.append("%s}\n" % pad)


def x_file(objects, materials=(), templates=False):
    out = ["xof 0303txt 0032\n"]
    if templates:
        out.append(TEMPLATES)
    out.append("Header {\n 1;\n 0;\n 1;\n}\n\n")
    for material in materials:
        write_material(out, material, 0)
        out.append("\n")
    for item in objects:
        if isinstance(item, Frame):
            write_frame(out, item, 0)
        else:
            write_mesh(out, item, 0)
    return "".join(out).encode("ascii")


# ---- The samples -------------------------------------------------------


def fighter():
    body = Mesh("FighterBody")
    hull = Material((0.8, 0.8, 0.85, 1.0), 12.0, (0.5, 0.5, 0.5), texture="FighterHull.bmp")
    canopy = Material((0.2, 0.5, 0.9, 1.0), 30.0, (1, 1, 1), (0.05, 0.1, 0.2))
    body.materials = [hull, canopy]
    # Nose to tail: a pointed hull of hexagonal rings.
    rings = [ring_points(6, 0.05, 0.05, 3.0),
             ring_points(6, 0.5, 0.35, 1.5),
             ring_points(6, 0.7, 0.45, 0.0),
             ring_points(6, 0.55, 0.35, -2.0)]
    body.loft(rings)
    # Wings as flat boxes, the canopy a small box on top.
    body.box((1.6, 0.0, -0.6), (1.0, 0.06, 0.8))
    body.box((-1.6, 0.0, -0.6), (1.0, 0.06, 0.8))
    body.box((0.0, 0.45, 0.6), (0.25, 0.15, 0.6), material=1)
    engine_glow = Material((1.0, 0.5, 0.1, 1.0), 0.0, (0, 0, 0), (1.0, 0.5, 0.1))
    engines = []
    for side, name in ((1, "Engine_Right"), (-1, "Engine_Left")):
        nozzle = Mesh(name + "_Nozzle")
        nozzle.materials = [hull, engine_glow]
        nozzle.loft([ring_points(8, 0.25, 0.25, 0.5), ring_points(8, 0.3, 0.3, -0.5)], cap_end=False)
        nozzle.loft([ring_points(8, 0.2, 0.2, -0.45), ring_points(8, 0.2, 0.2, -0.5)], material=1,
                    cap_start=False)
        engines.append(Frame(name, translation(side * 0.9, 0.0, -2.0), [nozzle]))
    return x_file([Frame("Fighter", None, [body] + engines)])


def freighter():
    shared_hull = Material((0.9, 0.9, 0.9, 1.0), 5.0, (0.2, 0.2, 0.2), texture="FreighterHull.bmp",
                           name="FreighterPlating")
    bridge_material = Material((0.6, 0.65, 0.7, 1.0), 20.0, (0.6, 0.6, 0.6), (0.1, 0.1, 0.05),
                               name="BridgeMetal")
    spine = Mesh("Spine")
    spine.materials = ["FreighterPlating"]
    spine.box((0, 0, 0), (0.6, 0.6, 5.0), uv_scale=4.0)
    bridge = Mesh("Bridge")
    bridge.materials = ["BridgeMetal", "FreighterPlating"]
    bridge.box((0, 0.9, 0), (0.8, 0.4, 0.7))
    bridge.box((0, 0.2, 0), (0.4, 0.4, 0.4), material=1)
    pods = []
    for index, z in enumerate((-3.0, -0.5, 2.0)):
        pod = Mesh("CargoPod%d" % (index + 1))
        pod.materials = ["FreighterPlating"]
        pod.box((0, 0, 0), (1.1, 1.1, 1.1), uv_scale=2.0)
        pods.append(Frame("Pod%d" % (index + 1), translation(0.0, -1.5, z), [pod]))
    return x_file([Frame("Freighter", None, [spine, Frame("Bridge", translation(0, 0.6, 4.0), [bridge])] + pods)],
                  materials=[shared_hull, bridge_material], templates=True)


def cruiser():
    hull = Mesh("CruiserHull")
    hull.materials = [Material((0.75, 0.8, 0.9, 1.0), 15.0, (0.4, 0.4, 0.5), texture="CruiserHull.bmp"),
                      Material((0.3, 0.3, 0.35, 1.0), 2.0)]
    profile = [(0.3, 0.2, 8.0), (1.4, 0.8, 5.0), (2.0, 1.1, 1.0), (2.0, 1.1, -4.0), (1.5, 0.9, -7.0)]
    rings = [ring_points(8, rx, ry, z, phase=math.pi / 8) for rx, ry, z in profile]
    hull.loft(rings, uv_repeat=2.0)
    # A dorsal tower with a pentagonal top.
    tower_rings = [ring_points(5, 0.6, 0.6, 0.0), ring_points(5, 0.4, 0.4, 0.0)]
    tower_rings = [[(x, z + 1.0, y - 2.0) for x, y, z in tower_rings[0]],
                   [(x, z + 2.2, y - 2.0) for x, y, z in tower_rings[1]]]
    hull.loft(tower_rings, material=1)
    turrets = []
    for index, (x, z) in enumerate(((1.2, 3.0), (-1.2, 3.0), (0.0, -5.0))):
        turret = Mesh("Turret%d" % (index + 1))
        turret.materials = ["CruiserGunMetal"]
        turret.box((0, 0, 0), (0.3, 0.2, 0.3))
        turret.box((0, 0.05, 0.6), (0.06, 0.06, 0.4))
        turrets.append(Frame("TurretMount%d" % (index + 1), rotation_y(index * 0.5, x, 1.1, z), [turret]))
    gun_metal = Material((0.4, 0.4, 0.42, 1.0), 25.0, (0.8, 0.8, 0.8), name="CruiserGunMetal")
    return x_file([Frame("Cruiser", None, [hull] + turrets)], materials=[gun_metal])


def station():
    core = Mesh("StationCore")
    panels = Material((0.85, 0.85, 0.8, 1.0), 8.0, (0.3, 0.3, 0.3), texture="StationPanels.bmp")
    lights = Material((0.9, 0.9, 0.6, 1.0), 0.0, (0, 0, 0), (0.8, 0.8, 0.5))
    core.materials = [panels, lights]
    core.loft([[(x, z, y) for x, y, z in ring_points(12, r, r, h)] for r, h in
               ((1.0, -4.0), (1.5, -3.0), (1.5, 3.0), (1.0, 4.0))], uv_repeat=3.0)
    core.box((0, 4.3, 0), (0.3, 0.3, 0.3), material=1)
    ring = Mesh("HabitatRing")
    ring.materials = [panels]
    segments, sides, major, minor = 24, 6, 6.0, 0.6
    start = len(ring.positions)
    for s in range(segments + 1):
        a = 2 * math.pi * s / segments
        for t in range(sides + 1):
            b = 2 * math.pi * t / sides
            radius = major + minor * math.cos(b)
            ring.vertex((radius * math.cos(a), minor * math.sin(b), radius * math.sin(a)),
                        (s / segments * 8, t / sides))
    for s in range(segments):
        a = 2 * math.pi * (s + 0.5) / segments
        tube_centre = (major * math.cos(a), 0.0, major * math.sin(a))
        for t in range(sides):
            v = start + s * (sides + 1) + t
            ring.face([v, v + 1, v + sides + 2, v + sides + 1], outward=tube_centre)
    spokes = Mesh("Spokes")
    spokes.materials = [panels]
    for k in range(4):
        a = k * math.pi / 2
        spokes.box((3.3 * math.cos(a), 0, 3.3 * math.sin(a)),
                   (abs(1.9 * math.cos(a)) + 0.15, 0.15, abs(1.9 * math.sin(a)) + 0.15))
    return x_file([Frame("Station", None, [core, Frame("Ring", None, [ring, spokes])])])


def planet():
    sphere = Mesh("PlanetSphere")
    sphere.materials = [Material((1.0, 1.0, 1.0, 1.0), 0.0, texture="PlanetSurface.bmp")]
    sphere.sphere((0.0, 0.0, 0.0), 1.0, 24, 12)
    sphere.write_normals = True
    return x_file([sphere])


def asteroid():
    """A lumpy rock: a sphere whose points are pushed in and out, so that it
    stays convex enough about its centre to light and pick as a ball."""
    lump = Mesh("AsteroidRock")
    lump.materials = [Material((0.85, 0.82, 0.78, 1.0), 4.0, (0.1, 0.1, 0.1), texture="rock.bmp")]
    lump.sphere((0.0, 0.0, 0.0), 1.0, 12, 8)
    noise = Lcg(23)
    bumps = [0.8 + 0.2 * noise.unit() for _ in range(13 * 9)]
    # The seam (the first and last point of each ring) and each pole share one bump.
    for r in range(9):
        for k in range(13):
            index = r * 13 + k
            bump = bumps[(0 if r in (0, 8) else r) * 13 + (0 if k == 12 or r in (0, 8) else k)]
            x, y, z = lump.positions[index]
            lump.positions[index] = (x * bump, y * bump * 0.8, z * bump)
    lump.write_normals = True
    return x_file([Frame("Asteroid", None, [lump])])


def cargo():
    crate = Mesh("CargoCrate")
    crate.materials = [Material((1.0, 1.0, 1.0, 1.0), 6.0, (0.2, 0.2, 0.2), texture="CargoCrate.bmp"),
                       Material((0.3, 0.8, 0.4, 1.0), 0.0, (0, 0, 0), (0.2, 0.6, 0.3))]
    crate.box((0.0, 0.0, 0.0), (0.55, 0.55, 0.55))
    # A beacon on the lid.
    crate.box((0.0, 0.62, 0.0), (0.12, 0.07, 0.12), material=1)
    return x_file([Frame("Cargo", None, [crate])])


def mine():
    shell = Mesh("MineShell")
    shell.materials = [Material((0.9, 0.9, 0.9, 1.0), 10.0, (0.5, 0.5, 0.5), texture="MineShell.bmp"),
                       Material((0.7, 0.7, 0.7, 1.0), 30.0, (1, 1, 1))]
    shell.sphere((0, 0, 0), 0.6, 10, 6)
    for direction in ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)):
        base = tuple(0.55 * c for c in direction)
        shell.box(tuple(b + 0.2 * c for b, c in zip(base, direction)),
                  tuple(0.25 if c else 0.06 for c in direction), material=1)
    return x_file([Frame("Mine", None, [shell])])


SAMPLES = {
    "Fighter.x": fighter,
    "Freighter.x": freighter,
    "Cruiser.x": cruiser,
    "Station.x": station,
    "Planet.x": planet,
    "Asteroid.x": asteroid,
    "Cargo.x": cargo,
    "Mine.x": mine,
}

TEXTURES = {
    "FighterHull.bmp": lambda: bmp_24(32, 32, plating((170, 172, 180), (90, 92, 100), (180, 40, 40), 11)),
    "FreighterHull.bmp": lambda: bmp_24(32, 32, hazard),
    "CruiserHull.bmp": lambda: bmp_24(32, 32, windows),
    "StationPanels.bmp": lambda: bmp_24(32, 32, station_panels),
    "PlanetSurface.bmp": lambda: bmp_24(64, 32, planet_surface(64, 32, 7)),
    "MineShell.bmp": lambda: bmp_24(16, 16, mine_shell),
    "CargoCrate.bmp": lambda: bmp_24(32, 32, cargo_crate),
    # The pictures the campaign's mesh classes put on its planets, stars and rocks.
    "planet_terran.bmp": lambda: bmp_24(64, 32, planet_surface(64, 32, 7)),
    "planet_desert.bmp": lambda: bmp_24(64, 32, world(64, 32, 11, (150, 100, 50), (235, 200, 130))),
    "planet_ice.bmp": lambda: bmp_24(64, 32, world(64, 32, 13, (150, 190, 220), (245, 250, 255), (255, 255, 255))),
    "planet_gas.bmp": lambda: bmp_24(64, 32, world(64, 32, 17, (170, 110, 60), (240, 210, 160), bands=True)),
    "planet_lava.bmp": lambda: bmp_24(64, 32, world(64, 32, 19, (40, 20, 20), (255, 110, 20))),
    "planet_barren.bmp": lambda: bmp_24(64, 32, world(64, 32, 29, (70, 68, 66), (160, 155, 150))),
    "star_yellow.bmp": lambda: bmp_24(64, 32, star((255, 250, 200), (255, 190, 60), 31)),
    "star_red.bmp": lambda: bmp_24(64, 32, star((255, 160, 110), (200, 50, 30), 37)),
    "star_blue.bmp": lambda: bmp_24(64, 32, star((220, 235, 255), (90, 140, 255), 41)),
    "star_white.bmp": lambda: bmp_24(64, 32, star((255, 255, 255), (210, 215, 230), 43)),
    "rock.bmp": lambda: bmp_24(32, 32, rock((150, 138, 122), 47)),
    "rock_ice.bmp": lambda: bmp_24(32, 32, rock((200, 220, 235), 53)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "Campaigns", "VeyraReach"),
                        help="the campaign folder")
    args = parser.parse_args()
    for folder, files in (("xfiles", SAMPLES), ("images", TEXTURES)):
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
        for name, make in files.items():
            with open(os.path.join(args.out, folder, name), "wb") as out:
                out.write(make())


if __name__ == "__main__":
    main()
