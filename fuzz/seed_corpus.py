#!/usr/bin/env python3
"""Seeds the fuzz targets' corpora from the shipped files in media/.

Usage: seed_corpus.py SOURCE_DIR CORPUS_DIR

Writes CORPUS_DIR/<target>/seed-* for the targets wordBase, catalogue, bank,
picture and judging. Seeds already there are rewritten; what the fuzzer
added to a corpus is left alone.
"""
import os
import sys

SHIFT = 11
POLISH = "ąćęłńóśźż"


def decode(stored):
    return bytes((b - SHIFT) % 256 for b in stored)


def encode(plain):
    return bytes((b + SHIFT) % 256 for b in plain)


def tile_code(letter):
    if "a" <= letter <= "z":
        return ord(letter) - ord("a")
    return 26 + POLISH.index(letter)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as out:
        out.write(data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, corpus = sys.argv[1], sys.argv[2]
    media = os.path.join(source, "media")
    with open(os.path.join(media, "bazaH.txt"), "rb") as f:
        stored = f.read()
    with open(os.path.join(media, "data.txt"), "rb") as f:
        catalogue = f.read()
    words = [w.decode("utf-8") for w in decode(stored.split(b"\n")[0]).split(b"q") if w]
    records = [line for line in catalogue.split(b"\n") if line]

    # The word base: whole, a part cut at a word's end and in the middle of
    # a letter, and with a second line after it.
    folder = os.path.join(corpus, "wordBase")
    write(folder, "shipped", stored)
    head = encode(("q".join(words[:40]) + "q").encode("utf-8"))
    write(folder, "head", head)
    write(folder, "cut", head[:-3])
    write(folder, "two-lines", head + b"\n" + encode(b"drugiq"))

    # The catalogue: whole, its first lines, one record, CR LF line ends.
    folder = os.path.join(corpus, "catalogue")
    write(folder, "shipped", catalogue)
    write(folder, "head", b"\n".join(records[:5]) + b"\n")
    write(folder, "one", records[0])
    write(folder, "crlf", b"\r\n".join(records[:3]) + b"\r\n")

    # The bank, as the game writes it and as people might.
    folder = os.path.join(corpus, "bank")
    for name, content in [("plain", b"123 450"), ("negative", b"123 -20"), ("word", b"abc 450"),
                          ("alone", b"450"), ("lines", b"  123\n\t77\n"), ("zero", b"123 0")]:
        write(folder, name, content)

    # Pictures: the five smallest shipped ones, and the start of a sheet.
    folder = os.path.join(corpus, "picture")
    pictures = os.path.join(media, "obrazki")
    names = sorted(os.listdir(pictures), key=lambda n: os.path.getsize(os.path.join(pictures, n)))
    for name in names[:5]:
        with open(os.path.join(pictures, name), "rb") as f:
            write(folder, name, f.read())
    with open(os.path.join(media, "elecc.png"), "rb") as f:
        write(folder, "sheet.png", f.read()[:1024])

    # Judging: a word of the base typed with its letters on the board, and a
    # record's answer typed, one seed for each of the first records.
    folder = os.path.join(corpus, "judging")
    five = [w for w in words if len(w) == 5]
    for i, record in enumerate(records[:30]):
        fields = record.decode("utf-8").split("/")
        if len(fields) < 6:
            continue
        word = five[(i * 37) % len(five)]
        board = "".join(chr(72 + tile_code(c)) for c in word)
        board += "".join(chr(72 + (k % 35)) for k in range(35 - len(board)))
        base = [five[(i * 37 + k) % len(five)] for k in range(-3, 4)]
        text = "\n".join([word + "\r", fields[4] + "\r", fields[4], fields[5], board] + base)
        write(folder, "record-%d" % i, text.encode("utf-8"))


if __name__ == "__main__":
    main()
