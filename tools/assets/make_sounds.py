#!/usr/bin/python3
"""Synthesises the game's eleven sound samples into media/samp/s0.ogg .. s10.ogg.

Everything is made here from sine partials and shaped noise (numpy), given a little room with a
convolution reverb, levelled so that no sample stands out, written as WAV and encoded to Ogg
Vorbis by oggenc. Noise comes from fixed generator states, so a re-run gives the same sounds.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.dont_write_bytecode = True  # keep the tree free of compiled caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import regions as R  # noqa: E402

SR = 44100
# Target of the levelling: the loudest 50 ms of every sample sits here (dBFS), peaks stay below -1.
TARGET_DB = -15.0
PEAK_LIMIT = 10 ** (-1.0 / 20)


def note_hz(name):
    """'A4' -> 440.0; sharps as '#'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def n_of(dur):
    return int(round(dur * SR))


def t_axis(dur):
    return np.arange(n_of(dur)) / SR


def env_adsr(n, a, d, s, r, hold=None):
    """Attack, decay, sustain level, release (seconds) over n samples."""
    t = np.arange(n) / SR
    dur = n / SR
    hold = dur - r if hold is None else hold
    e = np.where(t < a, t / max(a, 1e-6), 1.0)
    e = np.where((t >= a) & (t < a + d), 1 - (1 - s) * (t - a) / max(d, 1e-6), e)
    e = np.where((t >= a + d) & (t < hold), s, e)
    e = np.where(t >= hold, s * np.clip(1 - (t - hold) / max(r, 1e-6), 0, 1), e)
    return e


def bell(freq, dur, decay=0.35, bright=1.0, ratios=((1, 1.0), (2.0, 0.5), (2.76, 0.35), (5.4, 0.2), (8.93, 0.1))):
    """Struck metal: inharmonic partials, the higher ones dying sooner."""
    t = t_axis(dur)
    out = np.zeros_like(t)
    for k, (ratio, amp) in enumerate(ratios):
        f = freq * ratio
        if f > SR / 2.2:
            continue
        out += amp * (bright if k else 1.0) * np.sin(2 * np.pi * f * t) * np.exp(-t / (decay / (1 + 0.6 * k)))
    attack = np.clip(t / 0.002, 0, 1)
    return out * attack


def brass(freq, dur, a=0.03, r=0.12, n_partials=9, vibrato=0.0, bright=0.8):
    """Synth brass: a sawtooth-like stack whose upper partials open up with the attack."""
    t = t_axis(dur)
    vib = 1 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.15) / 0.3, 0, 1)
    phase = 2 * np.pi * freq * np.cumsum(vib) / SR
    opening = np.clip(t / (a * 3), 0, 1)
    out = np.zeros_like(t)
    for k in range(1, n_partials + 1):
        if freq * k > SR / 2.2:
            break
        amp = (1 / k) * (bright ** (k - 1)) * (opening if k > 2 else 1)
        out += amp * np.sin(k * phase)
    return out * env_adsr(len(t), a, 0.08, 0.8, r)


def noise(dur, rng):
    return rng.standard_normal(n_of(dur))


def lowpass(x, cutoff):
    """Gentle FFT low-pass (a smooth roll-off above `cutoff`)."""
    bins = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    bins *= 1 / (1 + (f / cutoff) ** 4)
    return np.fft.irfft(bins, len(x))


def highpass(x, cutoff):
    bins = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    bins *= 1 - 1 / (1 + (f / max(cutoff, 1)) ** 4)
    return np.fft.irfft(bins, len(x))


def add(*sigs):
    """Sum of signals of different lengths."""
    out = np.zeros(max(len(x) for x in sigs))
    for x in sigs:
        out[: len(x)] += x
    return out


def swish(dur, rng, f0, f1):
    """Air rushing past: noise whose band slides from f0 to f1 over `dur`."""
    x = noise(dur, rng)
    n = len(x)
    pos = np.linspace(0, 1, n)
    out = np.zeros(n)
    steps = 8
    for k in range(steps):
        c = f0 * (f1 / f0) ** (k / (steps - 1))
        band = lowpass(x, c * 1.4) - lowpass(x, c / 1.4)
        out += band * np.exp(-((pos - k / (steps - 1)) / 0.18) ** 2)
    out *= np.sin(np.pi * pos) ** 2
    return out / (np.max(np.abs(out)) + 1e-9)


def place(buf, sig, at, circular=False):
    """Adds an event into `buf` at time `at`. Its last 10 ms fade, so a cut-off tail never clicks."""
    sig = fade_tail(sig, 0.01)
    i = int(round(at * SR))
    if circular:
        idx = (np.arange(len(sig)) + i) % len(buf)
        np.add.at(buf, idx, sig)
    else:
        end = min(len(buf), i + len(sig))
        buf[i:end] += sig[:end - i]
    return buf


def room(x, wet=0.18, length=0.7, rng=None, circular=False):
    """Convolution with decaying filtered noise: a small bright hall. `circular` wraps the tail
    round to the start, which keeps a loop seamless."""
    rng = rng or np.random.default_rng(11)
    t = t_axis(length)
    ir = lowpass(rng.standard_normal(len(t)), 5000) * np.exp(-t / (length / 6.9))
    ir[: n_of(0.012)] = 0  # pre-delay
    ir /= np.sqrt(np.sum(ir ** 2))
    if circular:
        n = len(x)
        assert len(ir) < n
        y = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(ir, n), n)
        return x + wet * y
    n = len(x) + len(ir)
    y = np.fft.irfft(np.fft.rfft(x, n) * np.fft.rfft(ir, n), n)
    out = np.zeros(n)
    out[: len(x)] = x
    return out + wet * y


def fade_tail(x, dur=0.03):
    n = min(len(x), int(dur * SR))
    x = x.copy()
    x[-n:] *= np.linspace(1, 0, n)
    return x


def trim_silence(x, floor_db=-60):
    """Cuts the inaudible end of a reverb tail."""
    thr = np.max(np.abs(x)) * 10 ** (floor_db / 20)
    idx = np.nonzero(np.abs(x) > thr)[0]
    return x[: idx[-1] + 1] if len(idx) else x


def short_term_db(x, win=0.05):
    n = max(1, int(win * SR))
    if len(x) <= n:
        return 10 * np.log10(np.mean(x ** 2) + 1e-12)
    c = np.concatenate([[0], np.cumsum(x ** 2)])
    ms = (c[n:] - c[:-n]) / n
    return 10 * np.log10(ms.max() + 1e-12)


def level(x):
    g = 10 ** ((TARGET_DB - short_term_db(x)) / 20)
    g = min(g, PEAK_LIMIT / np.max(np.abs(x)))
    return x * g


# ---------------------------------------------------------------- the eleven sounds

def s0_title(rng):
    """Title jingle: a rising sweep, a quick arpeggio and a bright held chord (about 3 s)."""
    out = np.zeros(n_of(3.0))
    place(out, 0.3 * swish(0.75, rng, 300, 6000), 0.0)
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        place(out, add(0.5 * bell(note_hz(n), 0.6, decay=0.3), 0.35 * brass(note_hz(n), 0.22, r=0.08)), 0.55 + 0.11 * i)
    chord = ("C4", "G4", "C5", "E5", "G5")
    for n in chord:
        place(out, 0.22 * brass(note_hz(n), 1.8, a=0.04, r=0.9, vibrato=0.004), 1.0)
    place(out, 0.6 * bell(note_hz("C3"), 1.9, decay=0.7, bright=0.3), 1.0)
    for i, n in enumerate(("G6", "E6", "C7", "G6", "E7")):
        place(out, 0.12 * bell(note_hz(n), 0.6, decay=0.2), 1.1 + 0.17 * i)
    return fade_tail(out, 0.3)


def s1_ding(rng):
    """A tile is marked: one clear high ding."""
    return fade_tail(add(bell(note_hz("E6"), 0.5, decay=0.16), 0.3 * bell(note_hz("B6"), 0.5, decay=0.09)), 0.05)


def s2_chime(rng):
    """The word's tiles are about to go: an upward swish with a rising chime."""
    out = np.zeros(n_of(0.9))
    place(out, 0.22 * swish(0.45, rng, 400, 7000), 0.0)
    for i, nm in enumerate(("G5", "C6", "E6", "G6")):
        place(out, 0.45 * bell(note_hz(nm), 0.5, decay=0.18), 0.12 + 0.07 * i)
    return fade_tail(out, 0.08)


def s3_missing(rng):
    """A letter is not on the board: a short dull buzz that drops a little."""
    t = t_axis(0.42)
    f = 150 * (1 - 0.12 * t / t[-1])
    ph = 2 * np.pi * np.cumsum(f) / SR
    sq = np.zeros_like(t)
    for k in (1, 3, 5, 7, 9):
        sq += np.sin(k * ph) / k
    sq = lowpass(sq, 1400)
    return fade_tail(sq * env_adsr(len(t), 0.01, 0.1, 0.7, 0.12), 0.02)


def s4_right(rng):
    """The answer is right: a short brass fanfare on a timpani hit."""
    out = np.zeros(n_of(2.7))
    tri = (("G4", 0.0, 0.13), ("G4", 0.15, 0.13), ("G4", 0.30, 0.13), ("C5", 0.45, 0.3), ("E5", 0.78, 0.18))
    for n, at, d in tri:
        for m in (1, 2):
            place(out, 0.32 / m * brass(note_hz(n) * m / (1 if m == 1 else 1.0), d + 0.05, a=0.015, r=0.05), at)
    for n in ("C4", "E4", "G4", "C5", "E5", "G5"):
        place(out, 0.16 * brass(note_hz(n), 1.6, a=0.03, r=0.8, vibrato=0.005), 1.0)
    tim = np.sin(2 * np.pi * 65 * t_axis(1.2) * (1 - 0.05 * t_axis(1.2))) * np.exp(-t_axis(1.2) / 0.35)
    place(out, 0.7 * tim, 1.0)
    cym = lowpass(highpass(noise(1.2, rng), 4000), 11000) * np.exp(-t_axis(1.2) / 0.3) * 0.08
    place(out, cym, 1.0)
    return fade_tail(out, 0.25)


def s5_won(rng):
    """The final is won: a longer fanfare rising to a held chord with sparkles."""
    out = np.zeros(n_of(4.6))
    line = (("C5", 0.0, 0.14), ("E5", 0.16, 0.14), ("G5", 0.32, 0.14), ("C6", 0.48, 0.4),
            ("G5", 0.95, 0.14), ("C6", 1.11, 0.14), ("E6", 1.27, 0.5))
    for n, at, d in line:
        place(out, 0.3 * brass(note_hz(n), d + 0.06, a=0.015, r=0.06, vibrato=0.003), at)
        place(out, 0.15 * brass(note_hz(n) / 2, d + 0.06, a=0.015, r=0.06), at)
    for n, at in (("C3", 0.0), ("G3", 0.48), ("C3", 0.95)):
        place(out, 0.4 * brass(note_hz(n), 0.45, a=0.01, r=0.2, bright=0.5), at)
    for n in ("C4", "G4", "C5", "E5", "G5", "C6"):
        place(out, 0.15 * brass(note_hz(n), 2.6, a=0.05, r=1.3, vibrato=0.006), 1.85)
    tim = np.sin(2 * np.pi * 65 * t_axis(1.6)) * np.exp(-t_axis(1.6) / 0.45)
    place(out, 0.6 * tim, 1.85)
    place(out, lowpass(highpass(noise(2.0, rng), 4000), 11000) * np.exp(-t_axis(2.0) / 0.45) * 0.08, 1.85)
    sparkle = ("C7", "G6", "E7", "C7", "G7", "E6", "C7", "G6", "E7", "C8")
    for i, n in enumerate(sparkle):
        place(out, 0.09 * bell(note_hz(n), 0.5, decay=0.15), 1.95 + 0.2 * i + 0.05 * rng.random())
    return fade_tail(out, 0.5)


def s6_time_up(rng):
    """Time is up: a gong."""
    ratios = ((1, 1.0), (1.47, 0.6), (2.09, 0.5), (2.56, 0.35), (3.18, 0.25), (4.2, 0.18), (5.43, 0.12))
    g = bell(98, 1.8, decay=0.9, bright=1.0, ratios=ratios)
    t = t_axis(1.8)
    g *= 1 + 0.15 * np.sin(2 * np.pi * 3.3 * t)  # the shimmer of a swinging plate
    strike = lowpass(noise(0.08, rng), 1500) * np.exp(-t_axis(0.08) / 0.02) * 0.8
    out = np.zeros(len(t))
    place(out, strike, 0.0)
    out += g
    return fade_tail(out, 0.3)


def s7_click(rng):
    """Key click: 40 ms, a dry tick with a little body."""
    t = t_axis(0.045)
    tick = np.sin(2 * np.pi * 2300 * t) * np.exp(-t / 0.005)
    body = np.sin(2 * np.pi * 700 * t) * np.exp(-t / 0.012) * 0.7
    n = highpass(noise(0.045, rng), 3000) * np.exp(-t / 0.002) * 0.4
    # A soft clip evens the peak against the body, so the short click is not thin beside the rest.
    return fade_tail(np.tanh(2.0 * (tick + body + n)), 0.008)


def s8_loss(rng):
    """Points taken: four descending muted-brass notes, the last one sagging."""
    out = np.zeros(n_of(1.9))
    for i, (n, d) in enumerate((("G4", 0.3), ("F#4", 0.3), ("F4", 0.3), ("E4", 0.85))):
        f = note_hz(n)
        t = t_axis(d)
        sag = 1 - (0.03 * np.clip((t - 0.2) / 0.6, 0, 1) if i == 3 else 0 * t)
        vib = 1 + (0.012 * np.sin(2 * np.pi * 6 * t) * np.clip((t - 0.25) / 0.2, 0, 1) if i == 3 else 0 * t)
        ph = 2 * np.pi * f * np.cumsum(sag * vib) / SR
        s = sum(np.sin(k * ph) / k ** 1.3 for k in range(1, 9))
        s = lowpass(s, 1200)  # the mute
        place(out, 0.5 * s * env_adsr(len(t), 0.02, 0.05, 0.85, 0.12), 0.35 * i)
    return fade_tail(out, 0.1)


LOOP_SECONDS = 6.0


def loop_hz(f):
    """Rounds a frequency to a whole number of cycles per loop, so held tones meet at the seam."""
    return round(f * LOOP_SECONDS) / LOOP_SECONDS


def s9_tension(rng):
    """Tension bed for the final and the answer: a pulsing bass, a ticking clock and a low pad.

    Every event is written round the loop (its tail wraps to the start) and the held tones have a
    whole number of cycles per loop, so the last sample leads into the first like any other."""
    n = n_of(LOOP_SECONDS)
    out = np.zeros(n)
    t = np.arange(n) / SR
    beat = LOOP_SECONDS / 8  # 80 beats a minute, two bars of four
    # Pad: A minor with an added ninth, breathing once per loop.
    swell = 0.75 + 0.25 * np.sin(2 * np.pi * t / LOOP_SECONDS - np.pi / 2)
    for nm, amp in (("A2", 0.18), ("E3", 0.12), ("C4", 0.09), ("B4", 0.05)):
        f = loop_hz(note_hz(nm))
        out += amp * swell * (np.sin(2 * np.pi * f * t) + 0.3 * np.sin(2 * np.pi * 2 * f * t))
    # Bass pulse on every eighth, accent on the beat.
    for i in range(16):
        f = note_hz("A1") if (i // 4) % 4 != 3 else note_hz("F1")
        d = 0.22
        tt = t_axis(d)
        s = sum(np.sin(2 * np.pi * k * f * tt) / k for k in range(1, 7))
        s *= np.exp(-tt / 0.08) * np.clip(tt / 0.005, 0, 1) * (1.0 if i % 2 == 0 else 0.6)
        place(out, 0.35 * s, i * beat / 2, circular=True)
    # Tick-tock on every beat.
    for i in range(8):
        f = 3200 if i % 2 == 0 else 2500
        tt = t_axis(0.03)
        place(out, 0.18 * np.sin(2 * np.pi * f * tt) * np.exp(-tt / 0.004), i * beat, circular=True)
    return room(out, wet=0.12, length=0.5, rng=np.random.default_rng(5), circular=True)


def s10_error(rng):
    """Word unknown or wrong answer: two harsh low blasts, clearly not the softer buzz of 3."""
    out = np.zeros(n_of(0.62))
    for at in (0.0, 0.3):
        t = t_axis(0.24)
        s = np.zeros_like(t)
        for f in (185.0, 196.0):  # a minor second: rough on purpose
            ph = 2 * np.pi * f * t
            s += sum(np.sin(k * ph) / k for k in range(1, 14))
        s = np.tanh(1.5 * s)
        place(out, 0.5 * s * env_adsr(len(t), 0.005, 0.05, 0.9, 0.04), at)
    return fade_tail(out, 0.02)


SOUNDS = [s0_title, s1_ding, s2_chime, s3_missing, s4_right, s5_won, s6_time_up, s7_click, s8_loss,
          s9_tension, s10_error]
# The wet share of the room for each sound; the loop has its own circular room, the click none.
ROOM = [0.22, 0.2, 0.2, 0.08, 0.2, 0.22, 0.15, 0.0, 0.12, None, 0.06]
# Longest each may ring, in seconds: the ding repeats every 0.8 s, the chime has a 1 s pause to
# fill, the buzzes must be over before the next turn's prompt, the fanfares before the next screen.
RING = [3.3, 0.55, 0.95, 0.7, 2.9, 4.8, 1.95, 0.05, 1.9, None, 0.95]


def write_wav(path, x):
    data = np.clip(np.rint(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def main():
    outdir = os.path.join(R.MEDIA, "samp")
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for i, make in enumerate(SOUNDS):
            rng = np.random.default_rng(100 + i)
            x = make(rng)
            if ROOM[i]:
                x = fade_tail(trim_silence(room(x, wet=ROOM[i], rng=np.random.default_rng(7)), -50), 0.02)
            if RING[i] and len(x) > n_of(RING[i]):
                x = fade_tail(x[: n_of(RING[i])], 0.1)
            x = level(x)
            wav = os.path.join(tmp, f"s{i}.wav")
            write_wav(wav, x)
            # A fixed stream serial number makes a re-run give identical files.
            subprocess.run(["oggenc", "--quiet", "-q", "5", "--serial", str(1000 + i), "-o",
                            os.path.join(outdir, f"s{i}.ogg"), wav], check=True)
            print(f"s{i}.ogg  {len(x) / SR:.3f} s")


if __name__ == "__main__":
    main()
