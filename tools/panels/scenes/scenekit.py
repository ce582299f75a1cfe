# What the scene writers share: solid PNG pictures, text files, and the
# pointer frames of the items window on a 742 x 557 client.
import os, struct, zlib

def png(path, w, h, rgba):
    raw = b"".join(b"\0" + bytes(rgba) * w for _ in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)

def px(x, y):
    """Items window units to client pixels."""
    return {"x": round(242 + x), "y": round(18 + y)}

def click(x, y, **more):
    """A press and its release at window units x, y."""
    return [dict(px(x, y), click=True, left=True, advance=100, **more), dict(px(x, y), advance=100)]

def stage_click(x, y):
    """A press and its release at stage units (client pixels)."""
    return [dict(x=x, y=y, click=True, left=True, advance=100), dict(x=x, y=y, advance=100)]

def template_rows(rows):
    """ITEM_TEMPLATE rows of (id, type, name, level, weight)."""
    return ["INSERT INTO `ITEM_TEMPLATE` (`id`, `type`, `name`, `level`, `stats`, `weight`, `price`) "
            "VALUES (%d, %d, '%s', %d, '', %d, 10);" % (i, t, n.replace("'", "''"), l, w) for i, t, n, l, w in rows]

def type_rows(types):
    """ITEM_TYPE rows whose super type is the type id."""
    return ["INSERT INTO `ITEM_TYPE` (`id`, `name`, `super`, `zone`) VALUES (%d, 'Type %d', %d, '');" % (t, t, t)
            for t in types]
