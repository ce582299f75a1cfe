#!/usr/bin/env python3
# Writes an item viewer scene for `panels show` into a folder. In the
# inventory the player looks at a two-handed ethereal sword (its three tabs,
# a description that scrolls, its effects beside the window with the worn
# sword to compare, the durability bar and its tip) and at a hat of a set
# (the set box, the missing pieces bordered). Then a sword linked in the
# chat opens the viewer over the inventory: its menu, the item utility with
# the receipt and the recipes using it filtered by type, and Fermer.
#   viewer.py <folder>; then panels show <folder>/scene.json -o <out>
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import click, png, px, stage_click, template_rows, type_rows, write

root = os.path.abspath(sys.argv[1])
art = os.path.join(root, "art")
pictures = [("hud/Inventory", (49, 41), (196, 180, 140, 255)), ("hud/ItemViewer", (32, 18), (170, 160, 120, 255)),
            ("hud/ItemSetViewer", (22, 20), (90, 80, 60, 255)), ("hud/ItemSetViewerItemBorder", (4, 4), (255, 0, 0, 160)),
            ("hud/ItemSetViewerItemBackground", (4, 4), (60, 50, 40, 255)), ("hud/ChatItemWindow", (32, 19), (210, 200, 170, 255)),
            ("hud/ChatItemUtility", (33, 37), (200, 190, 160, 255)), ("hud/ChatItemCloseUp", (10, 2), (255, 97, 0, 255)),
            ("hud/ScrollUp", (12, 12), (81, 74, 60, 255)), ("hud/ScrollDown", (12, 12), (81, 74, 60, 255)),
            ("npc/skin/ItemViewerTwoHand", (12, 15), (255, 255, 255, 255))]
for tab, w in (("45", 45), ("70", 70), ("101", 101)):
    pictures += [("hud/ItemTabUp" + tab, (w, 20), (213, 207, 170, 255)), ("hud/ItemTabDown" + tab, (w, 20), (147, 134, 108, 255))]
for name, size, colour in pictures:
    png(os.path.join(art, name + ".png"), size[0], size[1], colour)
write(os.path.join(art, "hud", "effects.tsv"), "125\t+\t+#1{~1~2 à }#2 Vitalité\n100\t-\t#1{~1~2 à }#2 (dommages Neutre)\n"
      "118\t+\t+#1{~1~2 à }#2 Force\n812\t/\tRésistance : #2 / #3\n")
long = " ".join(["Une lame taillée dans le bois le plus dur de la forêt, qui s'use à chaque combat."] * 4)
write(os.path.join(art, "npc", "items.tsv"), "200\t2\t2\tÉpée\t%s\tCS>10&CI<50\n201\t2\t2\tÉpée\tUne vieille épée.\t\n"
      "1000\t10\t10\tChapeau\tUn chapeau de bûcheron.\t\n100\t1\t1\tAmulette\tUne amulette.\t\n"
      "5000\t10\t10\tChapeau\t\t\n5001\t1\t1\tAmulette\t\t\n5002\t1\t1\tAmulette\t\t\n" % long)
write(os.path.join(art, "panels", "weapons.tsv"), "200\t5\t4\t1\t2\t50\t100\t1\t1\n201\t2\t3\t1\t1\t40\t80\n")
write(os.path.join(art, "panels", "sets.tsv"), "3\tPanoplie du bûcheron\t1000,100,300\n")
write(os.path.join(art, "panels", "ChatItemCrafts.tsv"), "1\t200\t900:5,901:2\n1\t5000\t200:1,900:3\n1\t5001\t200:2\n1\t5002\t200:1,901:1\n")

work = os.path.join(root, "work")
sql = type_rows((1, 2, 3, 9, 10))
sql += template_rows([(200, 2, "Épée du bûcheron", 20, 8), (201, 2, "Vieille épée", 5, 6), (1000, 10, "Chapeau", 10, 2),
                      (100, 1, "Amulette", 10, 1), (300, 3, "Anneau", 10, 1)])
write(os.path.join(work, "sql", "donnees", "06_objets.sql"), "\n".join(sql) + "\n")

sword = "64#3#7#0#1d5+2,7d#5#0#0#0d0+5,76#a#f#0#1d6+9,32c#0#1e#32#"
items = [[2, 200, 1, -1, sword], [3, 201, 1, 1, "64#1#3#0#1d3+0"], [4, 1000, 1, -1, "7d#a#0#0#0d0+10"], [5, 100, 1, 0, ""]]
names = {"200": "Épée du bûcheron", "201": "Vieille épée", "1000": "Chapeau du bûcheron", "100": "Amulette",
         "300": "Anneau", "900": "Bois", "901": "Sève", "5000": "Chapeau brodé", "5001": "Amulette taillée",
         "5002": "Amulette vernie"}

def bag(k):
    return (339 + 32 * (k % 4) + 16, 129 + (k // 4) * 280 / 9 + 15)

frames = [dict(px(200, 300), advance=100)]
frames += click(*bag(0))                     # the sword
frames += click(170, 265)                    # Conditions
frames += click(260, 265)                    # Caractéristiques
frames.append(dict(px(100, 370), wheel=-2, advance=100))
frames.append(dict(px(50, 346), advance=100))   # the durability bar
frames += click(*bag(1))                     # the hat of the set
frames.append(dict(px(-200, 185), advance=100))  # over a missing piece
frames.append(dict(x=300, y=300, advance=100, link=[9, 200, 1, -1, sword]))
frames += stage_click(290, 225)              # the item menu
frames.append(dict(x=300, y=230, advance=100))
frames += stage_click(300, 225 + 2 + 36 + 9)  # Recettes associées
frames += stage_click(400, 200)              # the type list
frames += stage_click(400, 236)              # the first type of the recipes
frames.append(dict(x=300, y=300, pressed=[27], advance=100))
frames += stage_click(450, 318)              # Fermer
frames.append(dict(px(200, 300), advance=100))

scene = {"art": "art", "work": "work", "width": 742, "height": 557, "window": "items", "online": True,
         "names": names, "state": {"self": 1, "name": "Bob", "ducats": 4200, "weight": 300, "maxWeight": 1000,
                                   "items": items, "itemSets": {"3": [[100], "7d#5#0#0#0d0+5,76#3#0#0#0d0+3"]}},
         "frames": frames}
write(os.path.join(root, "scene.json"), json.dumps(scene, ensure_ascii=False, indent=1))
