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
import jpeg_writer  # noqa: E402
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



# ---- The hulls, worlds and items of the Reach ----------------------------
#
# Every hull class has a model of its own. The peoples build alike: the
# Halden Compact in pale plating with hexagonal hulls, swept wings and blue
# lights; the Oru in rounded gold hulls strung with globes and teal lights;
# the Skarn in rust-red slabs bristling with blades and spikes, red-lit; the
# beacon's warden is green stone round a lantern. The role shows in the
# outline: a scout's long wings, a corvette's lance and turret dome, a
# hauler's cargo blocks, a frigate's wedge and sponsons, a destroyer's long
# hull and turrets, a cutter's delta wing, a raider's blades, a warlord's
# flight decks. Each hull is scaled so that its farthest point lies
# HULL_RADIUS from its origin, the radius its mesh class states.

HULL_RADIUS = 4.0


class People:
    def __init__(self, hull_rgb, texture, trim_rgb, glow_rgb, power=12.0):
        self.hull = Material(hull_rgb + (1.0,), power, (0.4, 0.4, 0.4), texture=texture)
        self.trim = Material(trim_rgb + (1.0,), 20.0, (0.5, 0.5, 0.5))
        self.glow = Material(glow_rgb + (1.0,), 0.0, (0, 0, 0), glow_rgb)

    def materials(self):
        return [self.hull, self.trim, self.glow]


HULL, TRIM, GLOW = 0, 1, 2
HALDEN = People((0.85, 0.88, 0.92), "HaldenPlating.bmp", (0.35, 0.45, 0.6), (0.3, 0.65, 1.0))
ORU = People((0.95, 0.82, 0.55), "OruPlating.bmp", (0.55, 0.4, 0.25), (0.2, 0.95, 0.75), power=30.0)
SKARN = People((0.75, 0.45, 0.38), "SkarnPlating.bmp", (0.25, 0.2, 0.2), (1.0, 0.3, 0.1), power=4.0)
RELIC = People((0.55, 0.7, 0.6), "RelicStone.bmp", (0.2, 0.3, 0.28), (0.4, 1.0, 0.5), power=2.0)


class Hull:
    """One model being built: parts added to one mesh, each part's faces
    turned away from its own centre."""

    def __init__(self, name, people):
        self.mesh = Mesh(name)
        self.mesh.materials = people.materials()

    def tube(self, profile, sides=6, material=HULL, phase=0.0, cap_start=True, cap_end=True, dx=0.0):
        """Rings across z: profile [(half width, half height, z, y offset)],
        moved dx to the side."""
        rings = []
        for p in profile:
            rx, ry, z = p[:3]
            dy = p[3] if len(p) > 3 else 0.0
            rings.append([(px + dx, py, pz) for px, py, pz in ring_points(sides, rx, ry, z, offset=dy, phase=phase)])
        self.mesh.loft(rings, material, cap_start, cap_end)

    def box(self, centre, half, material=HULL):
        self.mesh.box(centre, half, material)

    def slab(self, outline, y, thickness, material=HULL):
        """A flat plate: a convex outline [(x, z)] at height y."""
        low = [(x, y - thickness, z) for x, z in outline]
        high = [(x, y + thickness, z) for x, z in outline]
        self.mesh.loft([low, high], material)

    def fin(self, outline, x, thickness, material=HULL):
        """An upright plate: a convex outline [(y, z)] at side x."""
        left = [(x - thickness, y, z) for y, z in outline]
        right = [(x + thickness, y, z) for y, z in outline]
        self.mesh.loft([left, right], material)

    def ball(self, centre, radius, material=HULL, segments=10, rings=6, stretch=(1.0, 1.0, 1.0)):
        start = len(self.mesh.positions)
        self.mesh.sphere((0.0, 0.0, 0.0), 1.0, segments, rings, material)
        for i in range(start, len(self.mesh.positions)):
            x, y, z = self.mesh.positions[i]
            self.mesh.positions[i] = (centre[0] + x * radius * stretch[0], centre[1] + y * radius * stretch[1],
                                      centre[2] + z * radius * stretch[2])

    def spike(self, base, tip, radius, material=HULL, sides=4):
        """A pointed cone from a base centre to a tip."""
        axis = normalise(sub(tip, base))
        helper = (0.0, 1.0, 0.0) if abs(axis[1]) < 0.9 else (1.0, 0.0, 0.0)
        u = normalise(cross(axis, helper))
        v = cross(axis, u)
        ring = [tuple(base[k] + radius * (math.cos(2 * math.pi * i / sides) * u[k] +
                                          math.sin(2 * math.pi * i / sides) * v[k]) for k in range(3))
                for i in range(sides)]
        centre = tuple(base[k] + 0.25 * (tip[k] - base[k]) for k in range(3))
        first = len(self.mesh.positions)
        for p in ring:
            self.mesh.vertex(p)
        apex = self.mesh.vertex(tip, (0.5, 1.0))
        for i in range(sides):
            self.mesh.face([first + i, first + (i + 1) % sides, apex], material, outward=centre)
        self.mesh.face([first + i for i in range(sides)], material, outward=centre)

    def nozzle(self, x, y, z, radius, length=0.6, material=TRIM):
        """An engine bell facing back, its glowing mouth at z."""
        def ring(r, at):
            return [(x + r * math.cos(2 * math.pi * k / 8), y + r * math.sin(2 * math.pi * k / 8), at)
                    for k in range(8)]
        self.mesh.loft([ring(radius * 0.8, z + length), ring(radius, z)], material, cap_end=False)
        self.mesh.loft([ring(radius * 0.85, z + 0.02), ring(radius * 0.85, z - 0.02)], GLOW)

    def finish(self, radius=HULL_RADIUS):
        farthest = max(math.sqrt(dot(p, p)) for p in self.mesh.positions)
        k = radius / farthest
        self.mesh.positions = [(x * k, y * k, z * k) for x, y, z in self.mesh.positions]
        return x_file([Frame(self.mesh.name + "Frame", None, [self.mesh])])


def wing_pair(hull, root_front, root_back, tip_x, tip_front, tip_back, y=0.0, thickness=0.06, root_x=0.3,
              material=HULL):
    for side in (1, -1):
        outline = [(side * root_x, root_front), (side * tip_x, tip_front), (side * tip_x, tip_back),
                   (side * root_x, root_back)]
        hull.slab(outline, y, thickness, material)


def wayfarer():
    """Scout: a slim hexagonal body on long swept wings, a bubble canopy and
    twin tail fins."""
    h = Hull("WayfarerScout", HALDEN)
    h.tube([(0.05, 0.05, 4.2), (0.45, 0.35, 2.8), (0.6, 0.45, 0.5), (0.55, 0.4, -2.2), (0.45, 0.35, -2.8)])
    wing_pair(h, 0.8, -1.8, 3.6, -1.4, -2.4, thickness=0.05)
    h.ball((0, 0.4, 1.4), 0.35, TRIM, stretch=(1.0, 0.8, 2.2))
    for side in (1, -1):
        h.fin([(0.3, -1.2), (1.3, -2.4), (1.3, -2.9), (0.3, -2.8)], side * 0.5, 0.04)
    h.nozzle(0, 0, -2.8, 0.35)
    return h.finish()


def lancer():
    """Corvette: a long hull with a lance out in front, stub wings and a
    turret dome on its back."""
    h = Hull("LancerCorvette", HALDEN)
    h.tube([(0.3, 0.3, 2.6), (0.7, 0.55, 1.6), (0.8, 0.6, -1.5), (0.7, 0.55, -2.6)], sides=6)
    h.tube([(0.06, 0.06, 4.4), (0.12, 0.12, 2.5)], sides=6, material=TRIM)
    wing_pair(h, 0.2, -1.6, 1.8, -0.9, -1.9, thickness=0.08)
    h.ball((0, 0.6, -0.3), 0.55, TRIM, stretch=(1.0, 0.7, 1.0))
    h.box((0, 0.85, 0.4), (0.06, 0.06, 0.6), TRIM)
    h.nozzle(0, 0, -2.6, 0.55)
    return h.finish()


def bastion():
    """Hauler: a square spine under rows of cargo blocks, a bridge up front,
    two engines."""
    h = Hull("BastionHauler", HALDEN)
    h.box((0, 0, 0), (0.5, 0.5, 3.0))
    for z in (-1.6, 0.0, 1.6):
        for side in (1, -1):
            h.box((side * 1.05, 0, z), (0.5, 0.65, 0.7))
    h.box((0, 0.75, 2.6), (0.65, 0.3, 0.5), TRIM)
    for side in (1, -1):
        h.nozzle(side * 0.6, 0, -3.0, 0.4)
    return h.finish()


def halberd():
    """Frigate: a wedge that widens to the stern, gun sponsons on both sides
    and a dorsal fin."""
    h = Hull("HalberdFrigate", HALDEN)
    h.slab([(0.0, 3.6), (1.5, -1.0), (1.4, -2.4), (-1.4, -2.4), (-1.5, -1.0)], 0.0, 0.35)
    h.tube([(0.2, 0.2, 2.4), (0.55, 0.45, 1.0), (0.6, 0.5, -2.2)], sides=6, material=TRIM, phase=math.pi / 6)
    for side in (1, -1):
        h.tube([(0.3, 0.3, 1.2), (0.35, 0.35, -1.6)], sides=6, dx=side * 1.7)
        h.box((side * 1.7, 0, 1.7), (0.06, 0.06, 0.5), TRIM)
    h.fin([(0.4, 0.5), (1.4, -1.6), (1.4, -2.2), (0.4, -2.2)], 0.0, 0.06)
    for side in (1, -1):
        h.nozzle(side * 0.7, 0, -2.4, 0.35)
    return h.finish()


def warden():
    """Destroyer: a long octagonal hull, a stepped command tower, four
    turrets and a broad engine block of three nozzles."""
    h = Hull("WardenDestroyer", HALDEN)
    h.tube([(0.2, 0.15, 5.0), (0.9, 0.5, 3.5), (1.2, 0.65, 0.0), (1.2, 0.65, -3.0), (1.0, 0.55, -4.0)],
           sides=8, phase=math.pi / 8)
    h.box((0, 0.8, -1.5), (0.55, 0.3, 1.0), TRIM)
    h.box((0, 1.25, -1.8), (0.35, 0.2, 0.55), TRIM)
    for x, z in ((0.0, 2.6), (0.0, 1.4), (0.7, -0.2), (-0.7, -0.2)):
        h.box((x, 0.7, z), (0.25, 0.15, 0.25), TRIM)
        h.box((x, 0.72, z + 0.55), (0.05, 0.05, 0.35), TRIM)
    h.box((0, 0, -4.2), (1.1, 0.5, 0.3))
    for x in (-0.7, 0.0, 0.7):
        h.nozzle(x, 0, -4.5, 0.32)
    return h.finish()


def patrol_cutter(name, turrets):
    """Cutter: a delta wing round a central pod with an upright fin; the
    battle-line cutter carries turret pods on its wings and twin fins."""
    h = Hull(name, HALDEN)
    h.tube([(0.1, 0.1, 3.4), (0.45, 0.4, 1.5), (0.5, 0.45, -1.8), (0.4, 0.35, -2.5)], sides=6)
    if turrets:
        # A cranked arrow of a wing, gun pods out on its tips, twin fins.
        h.slab([(0.0, 2.6), (1.0, 0.2), (2.0, -1.0), (2.0, -2.4), (-2.0, -2.4), (-2.0, -1.0), (-1.0, 0.2)], 0.0, 0.1)
        for side in (1, -1):
            h.tube([(0.25, 0.25, 0.6), (0.3, 0.3, -2.0)], sides=6, dx=side * 2.3)
            h.box((side * 2.3, 0.0, 1.1), (0.05, 0.05, 0.5), TRIM)
        for x, z in ((0.9, -0.6), (-0.9, -0.6)):
            h.ball((x, 0.25, z), 0.25, TRIM, segments=8, rings=4)
            h.box((x, 0.3, z + 0.4), (0.04, 0.04, 0.3), TRIM)
        for side in (1, -1):
            h.fin([(0.1, -0.8), (1.1, -2.0), (1.1, -2.4), (0.1, -2.2)], side * 1.2, 0.04)
    else:
        h.slab([(0.0, 3.2), (2.4, -2.2), (-2.4, -2.2)], 0.0, 0.1)
        h.fin([(0.3, 0.0), (1.3, -1.8), (1.3, -2.4), (0.3, -2.4)], 0.0, 0.05)
    h.nozzle(0, 0, -2.5, 0.35)
    return h.finish()


def longbarge():
    """Oru barge: a round prow and a long spine strung with five cargo
    globes, a ring of teal lights at the stern."""
    h = Hull("OruLongbarge", ORU)
    h.tube([(0.3, 0.3, 4.0), (0.3, 0.3, -4.0)], sides=8)
    h.ball((0, 0, 4.3), 0.8, stretch=(1.0, 0.9, 1.2))
    for k, z in enumerate((2.6, 1.1, -0.4, -1.9)):
        h.ball((0, 0, z), 1.05 - 0.05 * k, segments=12, rings=8)
    h.tube([(1.2, 1.2, -3.3), (1.2, 1.2, -3.6)], sides=12, material=TRIM)
    for side in (1, -1):
        h.nozzle(side * 0.6, 0, -4.1, 0.4, material=TRIM)
    return h.finish()


def oru_trader():
    """Oru merchantman: one broad rounded hull with a globe on each flank
    and a collar round its waist."""
    h = Hull("OruTrader", ORU)
    h.ball((0, 0, 0), 1.6, segments=14, rings=8, stretch=(1.0, 0.7, 1.8))
    for side in (1, -1):
        h.ball((side * 1.7, -0.1, -0.6), 0.75, segments=10, rings=6)
    h.tube([(1.75, 1.25, 0.25), (1.75, 1.25, -0.25)], sides=12, material=TRIM)
    h.ball((0, 0.9, 1.2), 0.4, GLOW, segments=8, rings=4)
    for side in (1, -1):
        h.nozzle(side * 0.6, 0, -2.9, 0.4, material=TRIM)
    return h.finish()


def needle():
    """Skarn needle: a long spike of a hull over one engine, three short
    blades at its root."""
    h = Hull("SkarnNeedle", SKARN)
    h.tube([(0.02, 0.02, 4.5), (0.25, 0.25, 0.5), (0.45, 0.45, -1.5), (0.4, 0.4, -2.5)], sides=5)
    for angle in (math.pi / 2, math.pi / 2 + 2 * math.pi / 3, math.pi / 2 + 4 * math.pi / 3):
        c, s = math.cos(angle), math.sin(angle)
        h.spike((0.3 * c, 0.3 * s, -1.2), (1.6 * c, 1.6 * s, -2.4), 0.15, sides=3)
    h.nozzle(0, 0, -2.5, 0.35)
    return h.finish()


def interceptor():
    """Skarn interceptor: a small pod with four forward-swept blades in an X."""
    h = Hull("SkarnInterceptor", SKARN)
    h.tube([(0.05, 0.05, 1.8), (0.4, 0.4, 0.6), (0.45, 0.45, -0.8), (0.3, 0.3, -1.2)], sides=6)
    for angle in (math.pi / 4, 3 * math.pi / 4, 5 * math.pi / 4, 7 * math.pi / 4):
        c, s = math.cos(angle), math.sin(angle)
        h.spike((0.3 * c, 0.3 * s, -0.8), (1.9 * c, 1.9 * s, 1.2), 0.18, sides=3)
    h.nozzle(0, 0, -1.2, 0.28)
    return h.finish()


def reaver():
    """Skarn reaver: a crooked hull, one great blade to starboard, a smaller
    one to port, spikes along the back, plates bolted on anyhow."""
    h = Hull("SkarnReaver", SKARN)
    h.tube([(0.1, 0.1, 3.4), (0.7, 0.55, 1.6), (0.9, 0.6, -1.0), (0.7, 0.5, -2.6)], sides=5, phase=0.3)
    h.slab([(0.6, 1.8), (3.4, -0.4), (3.0, -1.4), (0.6, -1.2)], 0.0, 0.08)
    h.slab([(-0.6, 0.6), (-2.2, -1.4), (-0.6, -1.8)], 0.1, 0.08)
    for z in (1.4, 0.4, -0.6, -1.6):
        h.spike((0, 0.4, z), (0, 1.3, z - 0.6), 0.18, sides=4)
    h.box((0.5, -0.45, 0.2), (0.5, 0.12, 0.7), TRIM)
    h.nozzle(0, 0, -2.6, 0.4)
    return h.finish()


def scout():
    """Skarn scout: a long-range raider built round a great dish of a radio,
    a spine with one gun running out ahead of it and an engine pod on each
    flank; seen from behind at fighting range the dish is a broad target."""
    h = Hull("SkarnScout", SKARN)
    h.ball((0, 0.1, -0.6), 2.2, segments=14, rings=6, stretch=(1.0, 0.18, 1.0))
    h.tube([(0.05, 0.05, 3.6), (0.3, 0.3, 2.2), (0.45, 0.4, 0.4), (0.5, 0.4, -2.4)], sides=5, phase=0.3)
    h.ball((0, 0.45, -0.6), 0.35, GLOW, segments=8, rings=4)
    for side in (1, -1):
        h.tube([(0.3, 0.3, 0.4), (0.4, 0.4, -0.6), (0.35, 0.35, -2.2)], sides=6, dx=side * 2.5)
        h.spike((side * 2.5, 0, 0.4), (side * 2.5, 0, 1.6), 0.2, sides=4)
        h.nozzle(side * 2.5, 0, -2.2, 0.33)
    return h.finish()


def warlord():
    """Skarn warlord: a thick wedge crowned with spikes and a horned bridge,
    a flight deck on each flank for the brood it carries."""
    h = Hull("SkarnWarlord", SKARN)
    h.slab([(0.0, 4.0), (1.4, 1.0), (1.6, -3.0), (-1.6, -3.0), (-1.4, 1.0)], 0.0, 0.55)
    for side in (1, -1):
        h.box((side * 2.3, -0.1, -0.6), (0.6, 0.35, 1.9), TRIM)
        h.box((side * 2.3, -0.1, 1.45), (0.45, 0.22, 0.2), GLOW)
        h.spike((side * 1.4, 0.3, -1.0), (side * 3.6, 0.6, -3.2), 0.25, sides=4)
    h.box((0, 0.85, -1.4), (0.5, 0.35, 0.7))
    for side in (1, -1):
        h.spike((side * 0.35, 1.1, -1.2), (side * 0.9, 2.2, -2.0), 0.14, sides=4)
    for z in (2.6, 1.6, 0.6):
        h.spike((0, 0.5, z), (0, 1.4, z - 0.5), 0.2, sides=4)
    for x in (-0.9, 0.0, 0.9):
        h.nozzle(x, 0, -3.0, 0.35)
    return h.finish()


def ravager():
    """Skarn ravager: a long flat battle slab, a row of gun barrels along
    each side and a ram at the bow."""
    h = Hull("SkarnRavager", SKARN)
    h.slab([(0.6, 4.0), (1.3, 3.0), (1.3, -3.4), (-1.3, -3.4), (-1.3, 3.0), (-0.6, 4.0)], 0.0, 0.4)
    h.spike((0, 0, 3.9), (0, 0, 5.0), 0.5, sides=4)
    for side in (1, -1):
        for z in (2.2, 1.0, -0.2, -1.4, -2.6):
            h.box((side * 1.45, 0.1, z), (0.2, 0.2, 0.3), TRIM)
            h.box((side * 1.45, 0.1, z + 0.6), (0.05, 0.05, 0.35), TRIM)
    h.box((0, 0.6, -1.8), (0.6, 0.25, 0.9))
    for x in (-0.7, 0.7):
        h.nozzle(x, 0, -3.4, 0.4)
    return h.finish()


def compact_station():
    """Compact station: a core with a docking spire, a wheel on four spokes
    and two wings of solar panels."""
    h = Hull("CompactStation", HALDEN)
    h.tube([(0.8, 0.8, 3.0), (1.2, 1.2, 2.0), (1.2, 1.2, -2.0), (0.8, 0.8, -3.0)], sides=10)
    h.tube([(0.2, 0.2, 4.6), (0.3, 0.3, 3.0)], sides=6, material=TRIM)
    segments, sides, major, minor = 24, 6, 3.4, 0.35
    start = len(h.mesh.positions)
    for s in range(segments + 1):
        a = 2 * math.pi * s / segments
        for t in range(sides + 1):
            b = 2 * math.pi * t / sides
            radius = major + minor * math.cos(b)
            h.mesh.vertex((radius * math.cos(a), radius * math.sin(a), minor * math.sin(b)),
                          (s / segments * 8, t / sides))
    for s in range(segments):
        a = 2 * math.pi * (s + 0.5) / segments
        tube_centre = (major * math.cos(a), major * math.sin(a), 0.0)
        for t in range(sides):
            v = start + s * (sides + 1) + t
            h.mesh.face([v, v + 1, v + sides + 2, v + sides + 1], HULL, outward=tube_centre)
    for k in range(4):
        a = k * math.pi / 2 + math.pi / 4
        h.box((2.2 * math.cos(a), 2.2 * math.sin(a), 0), (abs(1.0 * math.cos(a)) + 0.12,
                                                          abs(1.0 * math.sin(a)) + 0.12, 0.12), TRIM)
    for side in (1, -1):
        h.slab([(side * 1.3, -1.6), (side * 1.3, -2.6), (side * 3.6, -2.6), (side * 3.6, -1.6)], 0.0, 0.04, GLOW)
    return h.finish()


def skarn_den():
    """Skarn den: a hollowed rock bristling with spikes, a lit mouth at the
    front."""
    h = Hull("SkarnDen", SKARN)
    h.ball((0, 0, 0), 2.6, segments=12, rings=8, stretch=(1.0, 0.8, 1.1))
    noise = Lcg(61)
    for i in range(len(h.mesh.positions)):
        x, y, z = h.mesh.positions[i]
        bump = 0.85 + 0.25 * noise.unit()
        h.mesh.positions[i] = (x * bump, y * bump, z * bump)
    for k in range(8):
        a = 2 * math.pi * k / 8
        h.spike((2.1 * math.cos(a), 0.3 * math.sin(3 * a), 2.1 * math.sin(a)),
                (3.6 * math.cos(a), 0.5 * math.sin(3 * a), 3.6 * math.sin(a)), 0.35, sides=4)
    h.spike((0, 1.8, 0), (0, 3.2, 0.4), 0.4, sides=4)
    h.ball((0, 0, 2.8), 0.6, GLOW, segments=8, rings=4, stretch=(1.0, 0.6, 0.4))
    return h.finish()


def lantern_warden():
    """The beacon's warden: a stone octahedron round a glowing lantern, ringed
    by floating shards."""
    h = Hull("LanternWarden", RELIC)
    points = [(1.8, 0, 0), (-1.8, 0, 0), (0, 2.4, 0), (0, -2.4, 0), (0, 0, 1.8), (0, 0, -1.8)]
    first = len(h.mesh.positions)
    for p in points:
        h.mesh.vertex(p)
    for a, b, c in ((0, 2, 4), (4, 2, 1), (1, 2, 5), (5, 2, 0), (0, 4, 3), (4, 1, 3), (1, 5, 3), (5, 0, 3)):
        h.mesh.face([first + a, first + b, first + c], HULL, outward=(0, 0, 0))
    h.ball((0, 0, 0), 1.1, GLOW, segments=10, rings=6)
    for k in range(6):
        a = 2 * math.pi * k / 6
        base = (3.0 * math.cos(a), 0.0, 3.0 * math.sin(a))
        h.spike(base, (3.8 * math.cos(a), 0.0, 3.8 * math.sin(a)), 0.3, TRIM, sides=4)
        h.spike(base, (2.6 * math.cos(a), 0.0, 2.6 * math.sin(a)), 0.3, TRIM, sides=4)
    return h.finish()


# ---- Worlds, stars and the small things in space -------------------------


def world_sphere(name, texture, segments=36, rings=18, squash=1.0, bumps=0.0, seed=1, ring=None, glow=False):
    """A world of radius 1 (bumps push its surface up to 1 + bumps), with
    an optional ring round it in the play plane from ring[0] to ring[1]."""
    sphere = Mesh(name)
    emissive = (1.0, 1.0, 1.0) if glow else (0, 0, 0)
    sphere.materials = [Material((1.0, 1.0, 1.0, 1.0), 0.0, texture=texture, emissive=emissive),
                        Material((0.85, 0.75, 0.6, 1.0), 0.0, texture=texture)]
    sphere.sphere((0.0, 0.0, 0.0), 1.0, segments, rings, squash=squash)
    if bumps:
        noise = Lcg(seed)
        lift = [1.0 + bumps * noise.unit() for _ in range((rings + 1) * segments)]
        for r in range(rings + 1):
            for k in range(segments + 1):
                index = r * (segments + 1) + k
                bump = lift[(0 if r in (0, rings) else r) * segments + (0 if k == segments or r in (0, rings) else k)]
                x, y, z = sphere.positions[index]
                sphere.positions[index] = (x * bump, y * bump, z * bump)
    # Poles along z, towards and away from the cameras above the play
    # plane: a quarter turn about x.
    farthest = max(math.sqrt(dot(p, p)) for p in sphere.positions)
    sphere.positions = [(x / farthest, -z / farthest, y / farthest) for x, y, z in sphere.positions]
    # A ship rams what it comes within a unit or so of a vertex of: a close
    # band of vertices round the equator, in the play plane, makes the world
    # solid there wherever a ship meets it.
    band = 240
    for k in range(band + 1):
        a = 2 * math.pi * k / band
        for lift in (-0.01, 0.01):
            sphere.vertex((0.997 * math.cos(a), 0.997 * math.sin(a), lift), (k / band, 0.5 - lift))
    start = len(sphere.positions) - 2 * (band + 1)
    for k in range(band):
        a = start + 2 * k
        sphere.face([a, a + 1, a + 3, a + 2], 0, outward=(0.0, 0.0, 0.0))
    sphere.write_normals = True
    if ring:
        inner, outer = ring
        count = 48
        for facing in (-1.0, 1.0):
            start = len(sphere.positions)
            for k in range(count + 1):
                a = 2 * math.pi * k / count
                for radius in (inner, outer):
                    sphere.vertex((radius * math.cos(a), radius * math.sin(a), 0.0), (k / count, radius / outer))
            for k in range(count):
                a = start + 2 * k
                sphere.face([a, a + 1, a + 3, a + 2], 1, outward=(0.0, 0.0, -facing))
        sphere.write_normals = False
    return x_file([sphere])


def rock_shape(name, texture, seed, stretch):
    lump = Mesh(name)
    lump.materials = [Material((0.85, 0.82, 0.78, 1.0), 4.0, (0.1, 0.1, 0.1), texture=texture)]
    lump.sphere((0.0, 0.0, 0.0), 1.0, 12, 8)
    noise = Lcg(seed)
    bumps = [0.65 + 0.35 * noise.unit() for _ in range(13 * 9)]
    for r in range(9):
        for k in range(13):
            index = r * 13 + k
            bump = bumps[(0 if r in (0, 8) else r) * 13 + (0 if k == 12 or r in (0, 8) else k)]
            x, y, z = lump.positions[index]
            lump.positions[index] = (x * bump * stretch[0], y * bump * stretch[1], z * bump * stretch[2])
    farthest = max(math.sqrt(dot(p, p)) for p in lump.positions)
    lump.positions = [(x / farthest, y / farthest, z / farthest) for x, y, z in lump.positions]
    return x_file([Frame(name + "Frame", None, [lump])])


def item(name, build):
    h = Hull(name, HALDEN)
    build(h)
    return h.finish(1.0)


def cargo_pod(h):
    """A capsule container with a green beacon on its back."""
    h.mesh.materials = [Material((1.0, 1.0, 1.0, 1.0), 6.0, (0.2, 0.2, 0.2), texture="CargoCrate.bmp"),
                        Material((0.5, 0.5, 0.45, 1.0), 10.0, (0.3, 0.3, 0.3)),
                        Material((0.3, 0.9, 0.4, 1.0), 0.0, (0, 0, 0), (0.3, 0.9, 0.4))]
    h.tube([(0.3, 0.3, 1.0), (0.45, 0.45, 0.8), (0.45, 0.45, -0.8), (0.3, 0.3, -1.0)], sides=8)
    for z in (0.5, -0.5):
        h.tube([(0.5, 0.5, z + 0.08), (0.5, 0.5, z - 0.08)], sides=8, material=TRIM)
    h.box((0, 0.55, 0), (0.1, 0.1, 0.1), GLOW)


def mine_materials():
    return [Material((0.9, 0.9, 0.9, 1.0), 10.0, (0.5, 0.5, 0.5), texture="MineShell.bmp"),
            Material((0.7, 0.7, 0.7, 1.0), 30.0, (1, 1, 1)),
            Material((1.0, 0.2, 0.1, 1.0), 0.0, (0, 0, 0), (1.0, 0.2, 0.1))]


def contact_mine(h):
    """A contact mine: a dark ball covered in horns."""
    h.mesh.materials = mine_materials()
    h.ball((0, 0, 0), 0.6, segments=10, rings=6)
    for d in ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1),
              (0.6, 0.6, 0.6), (-0.6, 0.6, -0.6), (0.6, -0.6, -0.6), (-0.6, -0.6, 0.6)):
        n = normalise(d)
        h.spike(tuple(0.5 * c for c in n), tuple(1.0 * c for c in n), 0.1, TRIM, sides=4)


def proximity_mine(h):
    """A proximity mine: a flat disc with a ring of red sensor lights."""
    h.mesh.materials = mine_materials()
    h.tube([(0.7, 0.7, 0.2), (1.0, 1.0, 0.0), (0.7, 0.7, -0.2)], sides=12)
    for k in range(6):
        a = 2 * math.pi * k / 6
        h.box((0.75 * math.cos(a), 0.75 * math.sin(a), 0.18), (0.08, 0.08, 0.06), GLOW)


def spider_mine(h):
    """A spider mine: a small body on six bent legs."""
    h.mesh.materials = mine_materials()
    h.ball((0, 0, 0), 0.45, segments=8, rings=6, stretch=(1.0, 0.7, 1.2))
    h.ball((0, 0.15, 0.45), 0.15, GLOW, segments=6, rings=4)
    for k in range(6):
        a = 2 * math.pi * (k + 0.5) / 6
        knee = (0.8 * math.cos(a), 0.35, 0.8 * math.sin(a))
        h.spike((0.3 * math.cos(a), 0.0, 0.3 * math.sin(a)), knee, 0.07, TRIM, sides=3)
        h.spike(knee, (1.1 * math.cos(a), -0.5, 1.1 * math.sin(a)), 0.07, TRIM, sides=3)


REACH_MODELS = {
    "WayfarerScout.x": wayfarer,
    "BastionHauler.x": bastion,
    "LancerCorvette.x": lancer,
    "HalberdFrigate.x": halberd,
    "WardenDestroyer.x": warden,
    "OruLongbarge.x": longbarge,
    "SkarnNeedle.x": needle,
    "SkarnInterceptor.x": interceptor,
    "SkarnReaver.x": reaver,
    "SkarnScout.x": scout,
    "SkarnWarlord.x": warlord,
    "SkarnRavager.x": ravager,
    "OruTrader.x": oru_trader,
    "HaldenCutter.x": lambda: patrol_cutter("HaldenCutter", False),
    "HaldenLineCutter.x": lambda: patrol_cutter("HaldenLineCutter", True),
    "CompactStation.x": compact_station,
    "SkarnDen.x": skarn_den,
    "LanternWarden.x": lantern_warden,
    "WorldTerran.x": lambda: world_sphere("WorldTerran", "planet_terran.jpg"),
    "WorldDesert.x": lambda: world_sphere("WorldDesert", "planet_desert.jpg", squash=0.94),
    "WorldIce.x": lambda: world_sphere("WorldIce", "planet_ice.jpg", segments=28, rings=14),
    "WorldGas.x": lambda: world_sphere("WorldGas", "planet_gas.jpg", squash=0.9, ring=(1.35, 2.1)),
    "WorldLava.x": lambda: world_sphere("WorldLava", "planet_lava.jpg", bumps=0.05, seed=71),
    "WorldBarren.x": lambda: world_sphere("WorldBarren", "planet_barren.jpg", segments=24, rings=12, bumps=0.08,
                                          seed=73),
    "Star.x": lambda: world_sphere("Star", "star_yellow.jpg", glow=True),
    "RockRound.x": lambda: rock_shape("RockRound", "rock.bmp", 23, (1.0, 0.85, 1.0)),
    "RockLong.x": lambda: rock_shape("RockLong", "rock.bmp", 29, (1.0, 0.7, 1.9)),
    "RockShard.x": lambda: rock_shape("RockShard", "rock_ice.bmp", 31, (0.6, 1.6, 0.9)),
    "CargoPod.x": lambda: item("CargoPod", cargo_pod),
    "ContactMine.x": lambda: item("ContactMine", contact_mine),
    "ProximityMine.x": lambda: item("ProximityMine", proximity_mine),
    "SpiderMine.x": lambda: item("SpiderMine", spider_mine),
}


# ---- Planet and star surfaces -----------------------------------------------
#
# 512 x 256 maps, wrapped round the sphere from left to right: fractal
# noise that joins at the seam, shaped into each kind's own surface, kept
# as JPEG pictures.

WORLD_SIZE = (512, 256)


def fractal(width, height, seed, octaves=5, base=4):
    """Noise 0..1 on a width x height grid that wraps left to right: value
    noise summed over octaves, each twice as fine and half as strong."""
    noise = Lcg(seed)
    total = [0.0] * (width * height)
    weight_sum = 0.0
    weight = 1.0
    cells = base
    for _ in range(octaves):
        rows = cells // 2 + 1
        lattice = [[noise.unit() for _ in range(cells)] for _ in range(rows + 1)]
        xs = []
        for x in range(width):
            g = x * cells / width
            i = int(g)
            f = g - i
            f = f * f * (3 - 2 * f)
            xs.append((i % cells, (i + 1) % cells, f))
        for y in range(height):
            g = y * rows / height
            j = int(g)
            t = g - j
            t = t * t * (3 - 2 * t)
            top, bottom = lattice[j], lattice[j + 1]
            at = y * width
            for x, (i0, i1, f) in enumerate(xs):
                a = top[i0] + (top[i1] - top[i0]) * f
                b = bottom[i0] + (bottom[i1] - bottom[i0]) * f
                total[at + x] += (a + (b - a) * t) * weight
        weight_sum += weight
        weight *= 0.5
        cells *= 2
    return [v / weight_sum for v in total]


def ramp(stops, value):
    """The colour at value along stops [(position, (r, g, b))]."""
    if value <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if value <= p1:
            t = (value - p0) / (p1 - p0)
            return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return stops[-1][1]


def world_map(kind, seed):
    width, height = WORLD_SIZE
    land = fractal(width, height, seed, octaves=6)
    detail = fractal(width, height, seed + 1, octaves=4, base=16)
    rows = []
    for y in range(height):
        latitude = abs(y / (height - 1) - 0.5) * 2
        row = []
        for x in range(width):
            v = land[y * width + x]
            d = detail[y * width + x]
            if kind == "terran":
                h = v + 0.15 * (d - 0.5)
                colour = ramp([(0.0, (25, 65, 150)), (0.47, (45, 105, 190)), (0.5, (80, 150, 210)),
                               (0.51, (200, 190, 130)), (0.55, (60, 130, 50)), (0.68, (40, 95, 40)),
                               (0.78, (120, 100, 70)), (0.86, (235, 235, 235))], h)
                if latitude > 0.82 + 0.08 * (d - 0.5):
                    colour = (235, 240, 248)
                cloud = max(0.0, (d - 0.58) * 3.0)
                colour = tuple(c + (250 - c) * min(1.0, cloud) for c in colour)
            elif kind == "desert":
                dunes = 0.5 + 0.5 * math.sin(x * 0.35 + 9.0 * v + 3.0 * d)
                colour = ramp([(0.0, (110, 60, 35)), (0.35, (170, 110, 60)), (0.55, (215, 165, 100)),
                               (0.75, (240, 205, 140)), (1.0, (180, 120, 70))], v * 0.8 + dunes * 0.2)
                if abs(v - 0.5) < 0.012:
                    colour = (90, 50, 30)  # canyons
            elif kind == "ice":
                colour = ramp([(0.0, (120, 160, 200)), (0.4, (190, 215, 235)), (0.7, (240, 248, 255)),
                               (1.0, (255, 255, 255))], v * 0.7 + d * 0.3)
                if abs(d - 0.5) < 0.01 or abs(v - 0.45) < 0.006:
                    colour = (60, 100, 150)  # cracks
            elif kind == "gas":
                band = math.sin(y / height * 34.0 + 6.0 * v) * 0.5 + 0.5
                colour = ramp([(0.0, (150, 90, 50)), (0.3, (210, 160, 110)), (0.6, (240, 220, 180)),
                               (0.8, (200, 130, 80)), (1.0, (250, 235, 210))], band * 0.85 + d * 0.15)
                sx, sy = (x - 330) / 46.0, (y - 160) / 20.0
                if sx * sx + sy * sy < 1.0:
                    colour = ramp([(0.0, (200, 80, 50)), (1.0, colour)], sx * sx + sy * sy)  # the storm
            elif kind == "lava":
                crack = abs(v - 0.5) * 2
                glow = max(0.0, 1.0 - crack * 9.0) + max(0.0, 1.0 - abs(d - 0.5) * 30.0) * 0.6
                crust = ramp([(0.0, (25, 15, 15)), (1.0, (80, 55, 45))], d)
                colour = ramp([(0.0, crust), (0.5, (255, 90, 10)), (1.0, (255, 230, 120))], min(1.0, glow))
            else:  # barren
                colour = ramp([(0.0, (70, 66, 62)), (0.5, (130, 125, 118)), (1.0, (185, 180, 172))],
                              v * 0.6 + d * 0.4)
            row.append(colour)
        rows.append(row)
    if kind == "barren":
        craters = Lcg(seed + 7)
        for _ in range(60):
            cx, cy = craters.unit() * width, 20 + craters.unit() * (height - 40)
            radius = 3 + craters.unit() ** 2 * 22
            for y in range(int(cy - radius - 2), int(cy + radius + 3)):
                if not 0 <= y < height:
                    continue
                for xi in range(int(cx - radius - 2), int(cx + radius + 3)):
                    r = math.hypot(xi - cx, y - cy) / radius
                    if r > 1.15:
                        continue
                    x = xi % width
                    shade = 0.6 + 0.2 * r if r < 0.9 else 1.15
                    rows[y][x] = tuple(c * shade for c in rows[y][x])
    return [[tuple(clamp_byte(c) for c in p) for p in row] for row in rows]


def star_map(core, rim, seed):
    width, height = 256, 128
    granules = fractal(width, height, seed, octaves=5, base=8)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            g = granules[y * width + x]
            row.append(tuple(clamp_byte(c + (r - c) * (1 - g) * 0.8) for c, r in zip(core, rim)))
        rows.append(row)
    return rows


def jpeg(size, rows):
    return jpeg_writer.encode(size[0], size[1], rows, quality=85)


WORLD_TEXTURES = {
    "planet_%s.jpg" % kind: (lambda kind=kind, seed=seed: jpeg(WORLD_SIZE, world_map(kind, seed)))
    for kind, seed in (("terran", 101), ("desert", 103), ("ice", 107), ("gas", 109), ("lava", 113),
                       ("barren", 127))
}
WORLD_TEXTURES.update({
    "star_%s.jpg" % name: (lambda core=core, rim=rim, seed=seed: jpeg((256, 128), star_map(core, rim, seed)))
    for name, core, rim, seed in (("yellow", (255, 250, 200), (255, 170, 40), 131),
                                  ("red", (255, 170, 120), (190, 40, 20), 137),
                                  ("blue", (225, 238, 255), (80, 130, 255), 139),
                                  ("white", (255, 255, 255), (200, 205, 225), 149))
})


def halden_plating(x, y):
    """Pale panels in a staggered grid, a blue band and window dots."""
    seam = x % 16 == 0 or (y + (8 if (x // 16) % 2 else 0)) % 16 == 0
    if 26 <= y % 32 <= 28:
        return (70, 120, 200)
    if x % 8 == 4 and y % 32 == 20:
        return (200, 230, 255)
    return (120, 126, 136) if seam else (205, 210, 218)


def oru_plating(x, y):
    """Gold scales, each darker at its lower edge."""
    row = y // 8
    cx = (x + (4 if row % 2 else 0)) % 8 - 4
    cy = y % 8
    edge = (cx * cx) / 16.0 + cy / 8.0
    shade = 1.0 - 0.35 * min(1.0, edge)
    return (240 * shade, 200 * shade, 120 * shade)


def skarn_plating(seed):
    noise = Lcg(seed)
    grain = [noise.unit() for _ in range(64 * 64)]

    def pixel(x, y):
        g = grain[y * 64 + x]
        if (x * 7 + y * 3) % 23 == 0:
            return (40, 25, 20)  # scratches
        if x % 21 in (2, 18) and y % 13 == 6:
            return (150, 140, 120)  # rivets
        rust = 0.65 + 0.35 * g
        return (150 * rust, 70 * rust, 50 * rust)

    return pixel


def relic_stone(seed):
    noise = Lcg(seed)
    grain = [noise.unit() for _ in range(64 * 64)]

    def pixel(x, y):
        if (x + 2 * y) % 32 in (0, 1) or (2 * x - y) % 32 in (0, 1):
            return (90, 255, 140)  # glowing runes
        shade = 0.6 + 0.4 * grain[y * 64 + x]
        return (110 * shade, 135 * shade, 120 * shade)

    return pixel


PLATING = {
    "HaldenPlating.bmp": lambda: bmp_24(64, 64, halden_plating),
    "OruPlating.bmp": lambda: bmp_24(64, 64, oru_plating),
    "SkarnPlating.bmp": lambda: bmp_24(64, 64, skarn_plating(151)),
    "RelicStone.bmp": lambda: bmp_24(64, 64, relic_stone(157)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "Campaigns", "VeyraReach"),
                        help="the campaign folder")
    args = parser.parse_args()
    for folder, files in (("xfiles", SAMPLES), ("xfiles", REACH_MODELS), ("images", TEXTURES),
                          ("images", PLATING), ("images", WORLD_TEXTURES)):
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
        for name, make in files.items():
            with open(os.path.join(args.out, folder, name), "wb") as out:
                out.write(make())


if __name__ == "__main__":
    main()
