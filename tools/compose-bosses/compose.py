#!/usr/bin/env python3
"""Writes the boss templates (assets/Elements/BossN.json), their figures (assets/Figures/Boss/BossN.json)
and the boss levels (assets/Map/level_N.tmj) from the tables below. Run it from anywhere; it rewrites
the files in place, so a change of a boss is made here and the files are made again."""

import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"

TIMELINE_KEYS = ["isJumping", "jumpingTime", "ANIM_PREPARE_ATTACK", "attackDelayTime", "ANIM_ATTACK",
                 "isRepeat_Anim_Attack", "attackTime", "ANIM_AFTER_ATTACK", "afterATKTime"]


def timeline(jump, prepare, attack, after, jumping_time=1.5):
    return {"isJumping": jump, "jumpingTime": jumping_time, "ANIM_PREPARE_ATTACK": "prepare",
            "attackDelayTime": prepare, "ANIM_ATTACK": "attack", "isRepeat_Anim_Attack": True,
            "attackTime": attack, "ANIM_AFTER_ATTACK": "cooldown", "afterATKTime": after}


def figure_and_stars(figure):
    return [
        {"name": "DataBiding", "tag": "DataBiding", "layer": 12,
         "components": [
             {"type": "SkeletonAnimation", "fields": {"data": "Figures/Boss/" + figure, "animation": "idle"}},
             {"type": "BossLookRenderer", "fields": {"sortingLayer": "Default"}}]},
        {"name": "StunEffect", "layer": 12, "active": False, "transform": {"position": [0, 1.35]},
         "components": [
             {"type": "SkeletonAnimation", "fields": {"data": "Figures/Boss/" + figure, "animation": "stars"}},
             {"type": "BossLookRenderer", "fields": {"part": "stars", "sortingLayer": "Default"}}]},
    ]


def spear(name, x, y, rotation, length=1.1):
    # A spear flies along its own up axis: rotation 90 points it left, -90 right.
    return {"name": name, "tag": "Element", "layer": 11, "active": False,
            "transform": {"position": [x, y], "rotation": rotation},
            "components": [
                {"type": "Rigidbody2D", "fields": {"bodyType": "kinematic"}},
                {"type": "BoxCollider2D", "fields": {"size": [0.14, length - 0.1], "isTrigger": True}},
                {"type": "DameController", "fields": {"dame": 1}},
                {"type": "MoveAngleController", "fields": {"offsetAngle": 90}},
                {"type": "SpearController", "fields": {}},
                {"type": "DisableColliderAfterDame", "fields": {}},
                {"type": "BossWeaponArt", "fields": {"kind": "spear", "size": [0.24, length],
                                                     "sortingLayer": "Scenery", "sortingOrder": 40}}]}


def warning(y=0.9):
    return {"name": "Warning", "layer": 11, "active": False, "transform": {"position": [0, y]},
            "components": [
                {"type": "BossWeaponArt", "fields": {"kind": "warning", "size": [0.7, 0.62], "sortingOrder": 30}},
                {"type": "WarningPulse", "fields": {}}]}


def falling_spear(name, seed):
    return {"name": name, "layer": 11, "active": False,
            "components": [{"type": "FallingSpearController",
                            "fields": {"spearSpeed": 20, "warning": "Warning", "spear": "Spear", "seed": seed}}],
            "children": [warning(), dict(spear("Spear", 0, 0, 0, 1.3), active=True)]}


def raise_spike(name):
    return {"name": name, "layer": 11, "active": False,
            "components": [{"type": "RaiseSpikeController", "fields": {"warning": "Warning", "Spikes": "Spikes"}}],
            "children": [
                warning(),
                # The picture hangs from the spikes' tips at the object's origin: out, they reach 0.5 over
                # the floor, and the footing stays behind the ground.
                {"name": "Spikes", "tag": "Element", "layer": 11, "transform": {"position": [0, -3]},
                 "components": [
                     {"type": "Rigidbody2D", "fields": {"bodyType": "kinematic"}},
                     {"type": "BoxCollider2D", "fields": {"size": [1.1, 0.5], "offset": [0, -0.25],
                                                          "isTrigger": True}},
                     {"type": "DameController", "fields": {"dame": 1}},
                     {"type": "BossWeaponArt", "fields": {"kind": "spikes", "size": [1.2, 0.9],
                                                          "sortingLayer": "Scenery", "sortingOrder": 40}}],
                 }]}


def body(mass=3.1, gravity=1.75, kind="dynamic"):
    return [{"type": "Rigidbody2D", "fields": {"bodyType": kind, "mass": mass, "gravityScale": gravity,
                                               "angularDrag": 1}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.8, "friction": 0.6}},
            {"type": "MoveController", "fields": {}}]


def boss1():
    first = [spear("Spear%d" % (i + 1), x, y, r) for i, (x, y, r) in enumerate(
        [(-0.75, 0.1, 90), (-0.55, 0.55, 55), (0, 0.9, 0), (0.55, 0.55, -55), (0.75, 0.1, -90)])]
    second = [spear("SpearB%d" % (i + 1), x, y, r) for i, (x, y, r) in enumerate(
        [(-0.75, 0.1, 90), (-0.7, 0.35, 75), (0, 0.9, 0), (0.7, 0.35, -75), (0.75, 0.1, -90)])]
    names = [s["name"] for s in first]
    return {
        "name": "Boss1", "tag": "Boss", "layer": 12,
        "components": body() + [
            {"type": "Attack5Spears", "fields": dict(timeline(True, 1.2, 1.2, 0.8), spearSpeed=8, spears=names)},
            {"type": "Attack5Spears2Turn", "fields": dict(timeline(True, 1.2, 3.2, 0.8), spearSpeed=8, spears=names,
                                                          spearsround2=[s["name"] for s in second])},
            {"type": "Boss1", "fields": {}}],
        "children": figure_and_stars("Boss1") + first + second}


def boss2():
    spikes = [raise_spike("RaiseSpike%d" % (i + 1)) for i in range(4)]
    falling = [falling_spear("FallSpear%d" % (i + 1), 11 + i) for i in range(5)]
    return {
        "name": "Boss2", "tag": "Boss", "layer": 12,
        "components": body() + [
            {"type": "AttackRaiseSpikes", "fields": dict(timeline(True, 0.8, 3.2, 0.8),
                                                         raiseSpikes=[s["name"] for s in spikes])},
            {"type": "Attack8FallSpear", "fields": dict(timeline(False, 0.8, 3.2, 0.8),
                                                        fallSpears=[s["name"] for s in falling])},
            {"type": "AttackMix", "fields": {"attacks": [0, 1]}},
            {"type": "Boss2", "fields": {}}],
        "children": figure_and_stars("Boss2") + spikes + falling}


def falling_lazer(name):
    # The beam is the plain laser's own beam (Elements/Lazer), pointing down from high above the ball.
    beam = json.loads((ASSETS / "Elements" / "Lazer.json").read_text())["children"][0]
    beam = dict(beam, active=False)
    return {"name": name, "layer": 11, "active": False,
            "components": [{"type": "FallingLazer", "fields": {"warning": "Warning", "lazer": beam["name"]}}],
            "children": [warning(-14.1), beam]}


def boss3():
    lazers = [falling_lazer("SkyLazer%d" % (i + 1)) for i in range(4)]
    return {
        "name": "Boss3", "tag": "Boss", "layer": 12,
        "components": body() + [
            {"type": "AttackFollowBall", "fields": dict(timeline(False, 1.0, -1, 1.0), chasingSpeed=6)},
            {"type": "AttackDropEnemy", "fields": dict(timeline(True, 1.0, 1.0, 0.8), numberEnemy=2,
                                                       enemyPrefabs=["Elements/FollowEnemy"])},
            {"type": "AttackDropDownLazers", "fields": dict(timeline(False, 1.0, 3.0, 0.8),
                                                            lazes=[l["name"] for l in lazers])},
            {"type": "AttackMix", "fields": {"attacks": [0, 1]}},
            {"type": "Boss3", "fields": {}}],
        "children": figure_and_stars("Boss3") + lazers}


FIGURE_ANIMATIONS = {"appear": 1.0, "idle": 2.0, "jump": 0.6, "stun": 1.0, "stun1": 1.0, "hit": 0.5, "die": 1.2,
                     "prepare": 0.8, "attack": 0.6, "cooldown": 0.9, "stars": 1.2}

FIGURES = {
    "Boss1": ("boss1", "a thorny bush", {
        "grass": {"fill": "#5fa83a", "fillBottom": "#356f1f", "outline": "#1f3a12", "belly": "#b7e08a",
                  "accent": "#8a5a2b", "accent2": "#e0455a", "cheek": "#f3908c"},
        "factory": {"fill": "#6f9a55", "fillBottom": "#43633a", "outline": "#22301c", "belly": "#c4d9a8",
                    "accent": "#7d8a99", "accent2": "#f08a24", "cheek": "#e9877a"}}),
    "Boss2": ("boss2", "a spiked riveted crab", {
        "grass": {"fill": "#e06a4a", "fillBottom": "#a83d2a", "outline": "#4a1a10", "belly": "#f6c7a8",
                  "accent": "#7d8a99", "accent2": "#f6e27a", "cheek": "#ff9e9e"},
        "factory": {"fill": "#c8683e", "fillBottom": "#8a3f22", "outline": "#34170b", "belly": "#efc2a0",
                    "accent": "#98a2ad", "accent2": "#f08a24", "cheek": "#e9877a"}}),
    "Boss3": ("boss3", "a mossy beetle", {
        "grass": {"fill": "#4a7fb0", "fillBottom": "#2c5680", "outline": "#14263a", "belly": "#a9d0ee",
                  "accent": "#5f8f35", "accent2": "#a8d45a", "cheek": "#f3908c"},
        "factory": {"fill": "#5a7a96", "fillBottom": "#3a536b", "outline": "#1a2631", "belly": "#b8cde0",
                    "accent": "#6f9a55", "accent2": "#f08a24", "cheek": "#e9877a"}}),
}


def figure(name):
    kind, what, style = FIGURES[name]
    return {"comment": "The figure of %s, %s: animations in seconds, and per world its colours "
                       "(see game/boss/look/BossLook.h)." % (name, what),
            "name": name, "kind": kind, "skins": ["grass", "factory"], "animations": FIGURE_ANIMATIONS,
            "style": style}


# The boss arenas: a short safe run-in from the start, then the arena between two walls.
def arena_map(boss, world, width=24.0, coins=8):
    floor = 3.0
    ppu = 100
    height = 16.0
    left_wall, right_wall = 1.0, width - 1.0

    def y(v):
        return (height - v) * ppu

    objects = []
    next_id = [1]

    def add(o):
        o["id"] = next_id[0]
        next_id[0] += 1
        objects.append(o)
        return o["id"]

    add({"name": "Arena", "type": "", "x": 0, "y": y(0), "polygon": [
        {"x": 0, "y": 0}, {"x": 0, "y": -height * ppu}, {"x": left_wall * ppu, "y": -height * ppu},
        {"x": left_wall * ppu, "y": -floor * ppu}, {"x": right_wall * ppu, "y": -floor * ppu},
        {"x": right_wall * ppu, "y": -height * ppu}, {"x": width * ppu, "y": -height * ppu},
        {"x": width * ppu, "y": 0}]})
    add({"name": "StartPoint", "type": "StartPoint", "point": True, "x": 3.0 * ppu, "y": y(floor + 1.0)})
    add({"name": "FinishGate", "type": "FinishGate", "point": True, "x": (right_wall - 1.5) * ppu, "y": y(floor)})
    add({"name": "Boss", "type": boss, "point": True, "x": (width * 0.62) * ppu, "y": y(floor + 0.8)})
    step = (right_wall - left_wall - 6.0) / max(1, coins - 1)
    for i in range(coins):
        add({"name": "Coin%d" % (i + 1), "type": "Coin", "point": True,
             "x": (left_wall + 3.0 + step * i) * ppu, "y": y(floor + 0.55)})
    scenery = [("Tree", 2.0), ("Bush", 7.0), ("Rock", 12.5), ("Bush", 17.0), ("Tree", right_wall - 0.8)] \
        if world == "grass" else []
    scenery_objects = []
    for kind, x in scenery:
        scenery_objects.append({"id": 0, "name": kind, "type": kind, "point": True, "x": x * ppu, "y": y(floor)})
    for o in scenery_objects:
        o["id"] = next_id[0]
        next_id[0] += 1
    for o in objects + scenery_objects:
        o.setdefault("rotation", 0)
        o.setdefault("visible", True)
        o.setdefault("width", 0)
        o.setdefault("height", 0)
    layers = [{"id": 1, "name": "Terrain", "type": "objectgroup", "objects": [objects[0]]},
              {"id": 2, "name": "Elements", "type": "objectgroup", "objects": objects[1:]}]
    if scenery_objects:
        layers.insert(1, {"id": 3, "name": "Scenery", "type": "objectgroup", "objects": scenery_objects})
    for layer in layers:
        layer.update({"draworder": "topdown", "opacity": 1, "visible": True, "x": 0, "y": 0})
    return {"compressionlevel": -1, "width": int(width * ppu / 64) + 1, "height": int(height * ppu / 64),
            "infinite": False, "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2",
            "tilewidth": 64, "tileheight": 64, "tilesets": [], "type": "map", "version": "1.8",
            "nextlayerid": 4, "nextobjectid": next_id[0],
            "properties": [{"name": "pixelsPerUnit", "type": "float", "value": ppu},
                           {"name": "world", "type": "string", "value": world}],
            "layers": layers}


BOSSES = {"Boss1": boss1, "Boss2": boss2, "Boss3": boss3}
# Level 60 (Boss3) gets its map once the bot beats that boss: until then it stays refused.
LEVELS = {20: ("Boss1", "grass"), 40: ("Boss2", "factory")}
# Arenas played by name (--map) for bosses whose level has no map yet.
TEST_ARENAS = {"test_boss3": ("Boss3", "grass")}


def write(path, data):
    path.write_text(json.dumps(data, indent=2) + "\n")


def main():
    for name, make in BOSSES.items():
        write(ASSETS / "Elements" / (name + ".json"), make())
        write(ASSETS / "Figures" / "Boss" / (name + ".json"), figure(name))
    for level, (boss, world) in LEVELS.items():
        write(ASSETS / "Map" / ("level_%d.tmj" % level), arena_map(boss, world))
    for name, (boss, world) in TEST_ARENAS.items():
        write(ASSETS / "Map" / (name + ".tmj"), arena_map(boss, world))


if __name__ == "__main__":
    main()
