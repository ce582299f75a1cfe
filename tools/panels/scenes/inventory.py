#!/usr/bin/env python3
# Writes an inventory scene for `panels show` into a folder: an artwork
# folder of solid pictures, a working folder with an items dump, and
# scene.json. The player switches categories, scrolls a bag of 40 items,
# sorts by name, finds the sword with Ctrl+F, equips it with a double click,
# drags a potion to a quick-bar cell, destroys a stack through the item
# menu, and turns the dressed preview.
#   inventory.py <folder>; then panels show <folder>/scene.json -o <out>
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import click, png, px, template_rows, type_rows, write

root = os.path.abspath(sys.argv[1])
art = os.path.join(root, "art")
for name, size, colour in [("Inventory", (49, 41), (196, 180, 140, 255)), ("ItemViewer", (32, 18), (170, 160, 120, 255)),
                           ("CharacterPreview", (22, 20), (120, 110, 90, 255)), ("GridHighlight", (4, 4), (255, 102, 0, 90)),
                           ("BarLeft", (5, 10), (255, 102, 0, 255)), ("BarRight", (5, 10), (255, 102, 0, 255)),
                           ("ScrollUp", (12, 12), (81, 74, 60, 255)), ("ScrollDown", (12, 12), (81, 74, 60, 255)),
                           ("FilterDown0", (18, 18), (255, 153, 17, 255)), ("FilterDown1", (18, 18), (255, 153, 17, 255)),
                           ("FilterDown2", (18, 18), (255, 153, 17, 255)), ("FilterDown3", (18, 18), (255, 153, 17, 255))]:
    png(os.path.join(art, "hud", name + ".png"), size[0], size[1], colour)
write(os.path.join(art, "hud", "effects.tsv"), "125\t+\t+#1{~1~2 à }#2 Vitalité\n100\t-\t#1{~1~2 à }#2 (dommages Neutre)\n")
write(os.path.join(art, "npc", "items.tsv"), "200\t2\t2\tÉpée\tUne épée de bois.\t\n600\t6\t6\tPotion\tRend de la vie.\t\n"
      + "".join("%d\t9\t9\tBois\tDu bois.\t\n" % (900 + i) for i in range(1, 39)))

work = os.path.join(root, "work")
sql = type_rows((2, 6, 9))
sql += template_rows([(200, 2, "Épée de bois", 5, 3), (600, 6, "Potion de vie", 1, 1)])
sql += template_rows([(900 + i, 9, "Bois", 1, 1) for i in range(1, 39)])
write(os.path.join(work, "sql", "donnees", "06_objets.sql"), "\n".join(sql) + "\n")

# Ids: the potion 1, the sword 2, the wood 10 to 47 (quantities 1 to 4).
items = [[1, 600, 5, -1, "7d#a#0#0#0d0+10"], [2, 200, 1, -1, "64#3#7#0#1d5+2,7d#5#0#0#0d0+5"]]
items += [[9 + i, 900 + i, i % 4 + 1, -1, ""] for i in range(1, 39)]
names = {"200": "Épée de bois", "600": "Potion de vie"}
names.update({str(900 + i): "Bois %02d" % i for i in range(1, 39)})

frames = [dict(px(200, 300), advance=100)]
frames += click(341 + 66 + 5, 70)           # Ressources
frames += click(341 + 66 + 5, 70)           # back to Tout
frames.append(dict(px(400, 300), wheel=-2, advance=100))
frames += click(436, 13)                    # the sort button
frames += click(300, 23 + 20 + 5)           # Trier par nom
frames.append(dict(px(200, 300), keys=[17], pressed=[70], advance=100))
frames.append(dict(px(200, 300), text="epee", advance=100))
frames.append(dict(px(200, 300), pressed=[13], advance=100))
# The reveal scrolls the bag to its last rows: the sword and the potion are
# the last two items of the name order.
bottom = 129 + 8 * 280 / 9 + 15
sword, potion, wood = (339 + 64 + 16, bottom), (339 + 96 + 16, bottom), (339 + 32 + 16, bottom)
frames += click(*sword) + click(*sword)      # equip by a double click
frames.append(dict(px(*potion), click=True, left=True, advance=100))
frames.append(dict(px(400, 300), left=True, advance=100))
frames.append(dict(x=579, y=491, left=True, advance=100))
frames.append(dict(x=579, y=491, advance=100))
frames += click(*wood)                       # a stack of three
frames += click(85, 340)                     # the item menu
frames += click(85 + 10, 340 + 2 + 54 + 9 - 18 + 18)
frames += [dict(px(200, 300), advance=100), dict(px(200, 300), advance=100)]
frames += click(-120, 100) + [dict(px(-120, 100), advance=100) for _ in range(4)]

scene = {"art": "art", "work": "work", "width": 742, "height": 557, "window": "items", "online": True,
         "preview": True, "answers": {"quantity": 3, "confirm": True}, "names": names,
         "state": {"self": 1, "name": "Bob", "ducats": 1234567, "weight": 120, "maxWeight": 1000, "items": items},
         "frames": frames}
write(os.path.join(root, "scene.json"), json.dumps(scene, ensure_ascii=False, indent=1))
