"""Which picture of Components.bmp each component class of the sample
campaign shows, and what that picture is of.

The sheet holds 40 x 40 cells, 10 to a row, numbered from 1 in the order of
this table. make_sample_campaign.py writes a class's number as its "Picture
Bitmap Index"; make_content_images.py draws each cell from the kind (the
slot colour the picture is tinted with) and the motif (what it shows), with
the class's level in pips along the bottom.
"""

# Kinds, by where the component goes; their tints follow the slot boxes.
WEAPON = "weapon"
ENGINE = "engine"
SHIELD = "shield"
ARMOR = "armor"
HULL = "hull"
SUPPLY = "supply"
GOODS = "goods"

# Class name, kind, motif, main colour of the motif.
PICTURES = [
    ("Pulse Laser", WEAPON, "bolt", (255, 90, 70)),
    ("Ion Needler", WEAPON, "needle", (110, 170, 255)),
    ("Flak Repeater", WEAPON, "flak", (240, 200, 90)),
    ("Cutter Beam", WEAPON, "beam", (110, 240, 120)),
    ("Scorch Beam", WEAPON, "beam", (255, 160, 60)),
    ("Dart Launcher", WEAPON, "torpedo", (200, 200, 210)),
    ("Lance Beam", WEAPON, "lance", (245, 245, 255)),
    ("Siege Cannon", WEAPON, "cannon", (190, 180, 160)),
    ("Havoc Torpedo", WEAPON, "torpedo", (255, 120, 80)),
    ("Seeker Missile", WEAPON, "missile", (230, 230, 120)),
    ("Hunter Torpedo", WEAPON, "missile", (255, 110, 110)),
    ("Disruptor", WEAPON, "zigzag", (120, 230, 255)),
    ("Toxin Lance", WEAPON, "droplet", (200, 110, 255)),
    ("Slowing Field", WEAPON, "arcs", (140, 210, 255)),
    ("Proximity Mine", WEAPON, "mine", (255, 140, 60)),
    ("Spider Mine", WEAPON, "spider", (200, 120, 255)),
    ("Ion Drive Mk I", ENGINE, "nozzle", (120, 190, 255)),
    ("Ion Drive Mk II", ENGINE, "twin_nozzle", (140, 210, 255)),
    ("Fusion Drive", ENGINE, "torch", (255, 200, 110)),
    ("Skarn Burner", ENGINE, "burner", (255, 120, 60)),
    ("Deflector Screen", SHIELD, "dome", (110, 170, 255)),
    ("Aegis Projector", SHIELD, "double_dome", (150, 200, 255)),
    ("Skarn Baffle", SHIELD, "patch_dome", (230, 140, 90)),
    ("Alloy Plate", ARMOR, "plate", (190, 195, 205)),
    ("Ceramite Plate", ARMOR, "layers", (230, 220, 190)),
    ("Reactive Plate", ARMOR, "reactive", (240, 170, 90)),
    ("Fission Core", HULL, "core", (120, 255, 140)),
    ("Fusion Core", HULL, "core_rings", (255, 220, 120)),
    ("Zero-Point Core", HULL, "star_core", (220, 160, 255)),
    ("Crew Quarters", HULL, "crew", (230, 210, 180)),
    ("Cargo Hold", HULL, "crate", (200, 160, 100)),
    ("Sensor Suite", HULL, "dish", (170, 230, 200)),
    ("Long Range Scanner", HULL, "dish_waves", (150, 220, 255)),
    ("Nav Computer", HULL, "chart", (130, 200, 255)),
    ("Targeting Computer", HULL, "crosshair", (255, 110, 90)),
    ("ECM Suite", HULL, "jam", (255, 230, 110)),
    ("Repair Drones", HULL, "drone", (150, 230, 150)),
    ("Capacitor Bank", HULL, "cells", (120, 220, 255)),
    ("Hull Bracing", HULL, "girders", (200, 190, 170)),
    ("Armor Repair Kit", SUPPLY, "plate_plus", (200, 205, 215)),
    ("Hull Patch", SUPPLY, "patch_plus", (150, 230, 150)),
    ("Energy Cell", SUPPLY, "battery", (255, 230, 90)),
    ("Shield Capacitor", SUPPLY, "dome_bolt", (110, 170, 255)),
    ("Medical Pod", SUPPLY, "cross", (255, 80, 80)),
    ("Ore Crate", GOODS, "ore", (200, 120, 80)),
    ("Medical Supplies", GOODS, "med_box", (240, 240, 240)),
    ("Oru Silk", GOODS, "silk", (230, 120, 200)),
    ("Grain Sacks", GOODS, "sack", (220, 190, 110)),
    ("Skarn Spice", GOODS, "jar", (255, 120, 40)),
    ("Relic Fragment", GOODS, "shard", (255, 240, 160)),
    ("Fighter Bay", HULL, "hangar", (170, 190, 220)),
    ("Brood Fighter", SUPPLY, "fighter", (230, 130, 80)),
]

CELL = 40
PER_ROW = 10


def picture_index(class_name):
    """The class's picture number in the sheet, counted from 1."""
    for i, entry in enumerate(PICTURES):
        if entry[0] == class_name:
            return i + 1
    raise KeyError("no picture for component class %r" % class_name)
