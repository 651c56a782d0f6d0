"""Sound effects and the boss track, synthesised with numpy and encoded by Debian's lame and oggenc.

Everything is mono, 44.1 kHz. Effects open with a 4 ms fade-in and close on a fade-out to exact
silence, so none of them clicks when started or cut. The boss track is built to loop: its
length is a whole number of beats in samples, every note's tail that runs past the end is
folded back onto the start, and all filtering is done on the whole loop in the frequency
domain (circular), so sample N-1 flows into sample 0 exactly as any sample into the next.

Depends on numpy, synth (the helpers it shares with the music) and music (the galaxy tracks).
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

from .music import TRACKS
from .synth import BEAT, RATE, chirp, env, highpass, lowpass, midi, noise, place, saw, time_axis

LOOP_BEATS = 32                  # eight bars of four
LOOP_SAMPLES = BEAT * LOOP_BEATS


def _finish(x, peak=0.89):
    x = np.asarray(x, dtype=np.float64)
    x = x - np.mean(x)
    fade_in = int(0.004 * RATE)
    fade_out = int(0.01 * RATE)
    x[:fade_in] *= np.linspace(0, 1, fade_in, endpoint=False)
    x[-fade_out:] *= np.linspace(1, 0, fade_out)
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


# ---- effects -------------------------------------------------------------------------------------

def button_click(rng):
    n = int(0.05 * RATE)
    tone = np.sin(2 * np.pi * 1650 * time_axis(0.05)) * env(n, 0.001, 0.02, 9)
    tick = lowpass(noise(rng, 0.05), 5000) * env(n, 0.0005, 0.04, 30)
    return _finish(0.7 * tone + 0.5 * tick, 0.7)


def shot_cannon(rng):
    s = 0.2
    n = int(s * RATE)
    body = chirp(260, 70, s, 0.5) * env(n, 0.001, 0.06, 6)
    crack = lowpass(noise(rng, s), 2500) * env(n, 0.0005, 0.1, 25)
    return _finish(body + 0.6 * crack, 0.75)


def shot_ricochet(rng):
    s = 0.22
    n = int(s * RATE)
    t = time_axis(s)
    pew = chirp(2600, 700, s, 0.6) * (1 + 0.25 * np.sin(2 * np.pi * 38 * t))
    return _finish(pew * env(n, 0.001, 0.08, 5) + 0.15 * highpass(noise(rng, s), 4000) * env(n, 0, 0.2, 40),
                   0.7)


def beam_start(rng):
    s = 0.4
    n = int(s * RATE)
    sweep = chirp(280, 1500, s, 0.7)
    sweep = sweep + 0.4 * chirp(560, 3000, s, 0.7) + 0.2 * chirp(140, 750, s, 0.7)
    hum = 0.3 * lowpass(noise(rng, s), 1200)
    return _finish((sweep + hum) * env(n, 0.02, 0.15, 2.5), 0.7)


def missile_launch(rng):
    s = 0.45
    n = int(s * RATE)
    whoosh = highpass(lowpass(noise(rng, s), 3500), 400)
    rise = np.linspace(0.2, 1, n) ** 2 * np.exp(-np.linspace(0, 3, n))
    return _finish(whoosh * rise * env(n, 0.01, 0.15, 0.5) + 0.3 * chirp(180, 420, s) * env(n, 0.01, 0.2, 4),
                   0.7)


def _explosion(rng, seconds, cutoff, thump_hz, peak):
    n = int(seconds * RATE)
    rumble = lowpass(noise(rng, seconds), cutoff) * env(n, 0.002, seconds * 0.5, 5)
    crackle = lowpass(noise(rng, seconds), cutoff * 4) * env(n, 0.001, seconds * 0.3, 14)
    thump = chirp(thump_hz, 30, seconds * 0.6) * env(int(seconds * 0.6 * RATE), 0.002, 0.1, 5)
    thump = np.pad(thump, (0, n - len(thump)))
    return _finish(rumble + 0.5 * crackle + 0.9 * thump, peak)


def missile_explosion(rng):
    return _explosion(rng, 0.6, 900, 120, 0.8)


def craft_explosion(rng):
    return _explosion(rng, 1.3, 600, 90, 0.89)


def boss_explosion(rng):
    first = _explosion(rng, 2.2, 450, 70, 0.89)
    second = _explosion(rng, 1.2, 800, 110, 0.6)
    offset = int(0.35 * RATE)
    out = first.copy()
    out[offset:offset + len(second)] += second
    return _finish(out, 0.89)


def _bell(freq, seconds, decay=5.0):
    n = int(seconds * RATE)
    t = time_axis(seconds)
    tone = np.sin(2 * np.pi * freq * t) + 0.35 * np.sin(2 * np.pi * freq * 2.76 * t) + 0.2 * np.sin(
        2 * np.pi * freq * 5.4 * t)
    return tone * env(n, 0.002, 0.05, decay)


def coin(rng):
    a = _bell(1976, 0.08, 6)                 # B6
    b = _bell(2637, 0.35, 7)                 # E7
    out = np.zeros(int(0.45 * RATE))
    out[:len(a)] += a
    start = int(0.07 * RATE)
    out[start:start + len(b)] += b
    return _finish(out, 0.6)


def dailybonus(rng):
    notes = [523.25, 659.25, 783.99, 1046.5, 1318.5]      # C E G C E: a bright rising arpeggio
    out = np.zeros(int(1.3 * RATE))
    for i, f in enumerate(notes):
        note = _bell(f, 0.7 if i < len(notes) - 1 else 0.9, 4)
        start = int(i * 0.09 * RATE)
        out[start:start + len(note)] += note * (0.8 if i < len(notes) - 1 else 1.0)
    return _finish(out, 0.7)


def wheel(rng):
    """A ratchet that slows down: ticks spaced further apart as the wheel loses speed."""
    seconds = 3.0
    out = np.zeros(int(seconds * RATE))
    tick = np.sin(2 * np.pi * 2300 * time_axis(0.012)) * env(int(0.012 * RATE), 0.0005, 0.006, 10)
    t, gap = 0.0, 0.035
    while t + 0.012 < seconds - 0.02:
        i = int(t * RATE)
        out[i:i + len(tick)] += tick
        t += gap
        gap *= 1.055
    return _finish(out, 0.6)


def craft_hit(rng):
    """A short crunch with a falling zap: the craft lost hit points."""
    s = 0.28
    n = int(s * RATE)
    zap = chirp(1400, 220, s, 0.5) * env(n, 0.001, 0.1, 7)
    crunch = lowpass(noise(rng, s), 3000) * env(n, 0.0005, 0.12, 18)
    return _finish(0.8 * zap + 0.7 * crunch, 0.8)


def boss_warning(rng):
    """Two-tone alarm, three times: the boss is coming."""
    out = np.zeros(int(1.9 * RATE))
    for i in range(3):
        for j, f in enumerate((660.0, 880.0)):
            tone = saw(f, 0.26, 5) * env(int(0.26 * RATE), 0.01, 0.06, 1.5)
            start = int((i * 0.6 + j * 0.28) * RATE)
            out[start:start + len(tone)] += tone
    return _finish(lowpass(out, 3500), 0.75)


def _jingle(notes, step, tail, timbre):
    out = np.zeros(int((len(notes) * step + tail) * RATE))
    for i, m in enumerate(notes):
        last = i == len(notes) - 1
        length = tail if last else step * 1.6
        f = midi(m)
        t = time_axis(length)
        if timbre == "bright":
            tone = np.sin(2 * np.pi * f * t) + 0.4 * np.sin(4 * np.pi * f * t) + 0.25 * saw(f, length, 4)
        else:
            tone = saw(f, length, 6) * 0.6 + 0.5 * np.sin(2 * np.pi * f * 0.5 * t)
        tone = tone * env(len(t), 0.005, 0.15 if not last else 0.6, 2.5 if not last else 1.6)
        start = int(i * step * RATE)
        out[start:start + len(tone)] += tone
    return out


def jingle_win(rng):
    """A rising fanfare over a major chord."""
    melody = _jingle([60, 64, 67, 72, 71, 72, 76], 0.16, 1.1, "bright")
    chord = sum(_bell(midi(m), 1.4, 3) for m in (60, 64, 67, 72))
    out = melody.copy()
    start = int(6 * 0.16 * RATE)
    end = min(len(out), start + len(chord))
    out[start:end] += 0.5 * chord[:end - start]
    return _finish(lowpass(out, 6000), 0.75)


def jingle_lose(rng):
    """A slow fall in minor that ends low."""
    out = _jingle([64, 63, 62, 59, 55], 0.3, 1.3, "dark")
    return _finish(lowpass(out, 2500), 0.75)


EFFECTS = {
    "button_click.mp3": button_click,
    "shot_cannon.mp3": shot_cannon,
    "shot_ricochet.mp3": shot_ricochet,
    "beam_start.mp3": beam_start,
    "missile_launch.mp3": missile_launch,
    "missile_explosion.mp3": missile_explosion,
    "craft_explosion.mp3": craft_explosion,
    "boss_explosion.mp3": boss_explosion,
    "coin.mp3": coin,
    "dailybonus.mp3": dailybonus,
    "wheel.mp3": wheel,
    "craft_hit.mp3": craft_hit,
    "boss_warning.mp3": boss_warning,
    "jingle_win.mp3": jingle_win,
    "jingle_lose.mp3": jingle_lose,
}


# ---- the boss track ------------------------------------------------------------------------------

def bgm_boss(rng):
    beat_s = BEAT / RATE
    bass = np.zeros(LOOP_SAMPLES)
    drums = np.zeros(LOOP_SAMPLES)
    lead = np.zeros(LOOP_SAMPLES)
    # A minor drive: Am, F, G, Em (two bars each); the bass plays eighths.
    roots = [45, 45, 41, 41, 43, 43, 40, 40]
    kick = chirp(150, 40, 0.25, 0.4) * env(int(0.25 * RATE), 0.001, 0.05, 7)
    snare_len = 0.18
    snare = (highpass(noise(rng, snare_len), 1500) * 0.7 + chirp(240, 180, snare_len)) * env(
        int(snare_len * RATE), 0.001, 0.05, 10)
    hat = highpass(noise(rng, 0.05), 7000) * env(int(0.05 * RATE), 0.0005, 0.02, 20)
    arp = [0, 7, 12, 15, 12, 7, 3, 7]
    for bar in range(8):
        root = roots[bar]
        for eighth in range(8):
            start = bar * 4 * BEAT + eighth * BEAT // 2
            octave = 12 if eighth % 4 == 3 else 0
            note = saw(midi(root + octave), beat_s * 0.5, 6) * env(BEAT // 2, 0.003, 0.04, 3)
            place(bass, note, start)
            place(drums, hat * (0.9 if eighth % 2 else 0.5), start)
            tone = midi(root + 24 + arp[eighth])
            pluck = (np.sin(2 * np.pi * tone * time_axis(beat_s * 0.7)) + 0.3 * np.sin(
                2 * np.pi * tone * 2 * time_axis(beat_s * 0.7))) * env(int(beat_s * 0.7 * RATE), 0.002, 0.1, 6)
            place(lead, pluck, start)
        for beat in range(4):
            start = bar * 4 * BEAT + beat * BEAT
            place(drums, kick, start)
            if beat % 2 == 1:
                place(drums, snare, start)
    # Echo of the lead, three eighths late, wrapped like everything else.
    lead = lead + 0.35 * np.roll(lead, 3 * BEAT // 2)
    mix = lowpass(bass, 900) * 0.55 + drums * 0.6 + lowpass(lead, 5000) * 0.25
    mix -= np.mean(mix)
    return mix * (0.7 / np.max(np.abs(mix)))


# ---- writing -------------------------------------------------------------------------------------

def _write_wav(path, x):
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def _encode(wav, out):
    if out.endswith(".ogg"):
        # A fixed stream serial keeps the file identical from build to build.
        cmd = ["oggenc", "--quiet", "--serial", "1", "-q", "5", "-o", out, wav]
    else:
        cmd = ["lame", "--quiet", "--noreplaygain", "-b", "128", wav, out]
    subprocess.run(cmd, check=True)


def build(root):
    out = os.path.join(root, "sounds")
    os.makedirs(out, exist_ok=True)
    jobs = dict(EFFECTS)
    jobs["bgm_boss.ogg"] = bgm_boss
    jobs.update(TRACKS)
    with tempfile.TemporaryDirectory() as tmp:
        procs = []
        for i, (name, fn) in enumerate(sorted(jobs.items())):
            rng = np.random.default_rng(7000 + i)
            wav = os.path.join(tmp, name + ".wav")
            _write_wav(wav, fn(rng))
            procs.append((wav, os.path.join(out, name)))
        for wav, target in procs:
            _encode(wav, target)
    return len(jobs)
