"""A folder the game can play from with the shipped media, outside the working copy.

The game writes beside its media ("nowe_slowa.txt", "pic.png", "media/pxx.txt"):
the measuring tools run it from a folder of links to media/ inside their own
temporary folder, so nothing lands in the checkout.
"""
import os


def make_play_folder(scratch, source="."):
    """Makes scratch/play with play/media holding a link to each entry of
    source/media, and returns the path of play."""
    play = os.path.join(scratch, "play")
    media = os.path.join(play, "media")
    os.makedirs(media)
    shipped = os.path.abspath(os.path.join(source, "media"))
    for entry in os.listdir(shipped):
        os.symlink(os.path.join(shipped, entry), os.path.join(media, entry))
    return play
