"""Reader for Qt resource bundles (.rcc): lists and extracts their files.

Layout: "qres", format version, then offsets of the node tree, the data
block and the name table (all big-endian). A node is a directory (child
count, first child index) or a file (locale, data offset); format 2 and
later add an 8-byte modification time to every node. File data is a 4-byte
length followed by the bytes, zlib-compressed (with Qt's own 4-byte size
prefix) when flag 1 is set, zstd-compressed when flag 4 is set.
"""
import struct
import subprocess
import zlib

FLAG_ZLIB, FLAG_DIR, FLAG_ZSTD = 1, 2, 4


class RccError(Exception):
    pass


def entries(blob):
    """Return {path: bytes} for every file in the bundle."""
    if blob[:4] != b'qres':
        raise RccError('not a Qt resource bundle')
    version, tree, data, names = struct.unpack('>IIII', blob[4:20])
    if version not in (1, 2, 3):
        raise RccError('unknown bundle version %d' % version)
    node_size = 14 if version == 1 else 22

    def name_at(off):
        o = names + off
        (length,) = struct.unpack('>H', blob[o:o + 2])
        return blob[o + 6:o + 6 + 2 * length].decode('utf-16-be')

    out = {}
    stack = [(0, '')]
    while stack:
        index, prefix = stack.pop()
        o = tree + index * node_size
        name_off, flags = struct.unpack('>IH', blob[o:o + 6])
        name = name_at(name_off) if index else ''
        if flags & FLAG_DIR:
            count, first = struct.unpack('>II', blob[o + 6:o + 14])
            stack.extend((first + k, prefix + name + '/') for k in range(count))
            continue
        (data_off,) = struct.unpack('>I', blob[o + 10:o + 14])
        d = data + data_off
        (size,) = struct.unpack('>I', blob[d:d + 4])
        raw = blob[d + 4:d + 4 + size]
        if len(raw) != size:
            raise RccError('truncated data for ' + prefix + name)
        out[prefix + name] = _unpack(flags, raw)
    return out


def _unpack(flags, raw):
    if flags & FLAG_ZLIB:
        return zlib.decompress(raw[4:])
    if flags & FLAG_ZSTD:
        return subprocess.run(['zstd', '-dc'], input=raw, capture_output=True, check=True).stdout
    return raw
