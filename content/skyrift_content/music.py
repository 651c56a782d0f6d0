"""The battle tracks, one per galaxy: 64 bars at 120 beats a minute (128 s), in sections so that
a long fight does not hear the same eight bars over and over.

Sections, in bars: intro 0-7 (pad, bass, hats), verse 8-23 (full kit, bass in eighths, the
arpeggio; from bar 16 the chorus's tune an octave down), break 24-31 (no kick, pad and a filtered arpeggio), chorus 32-47 (a chord change of
its own and the lead's tune, doubled a fifth up from bar 40), verse again 48-55 (the arpeggio an octave up), outro 56-63 (the
kit thins out towards the intro). Each galaxy has its own key, chords, tune and lead sound.

Like the boss loop, every track loops sample-exact: its length is a whole number of beats,
notes running past the end wrap onto the start and filters act on the whole loop at once.
Depends on numpy and synth.
"""
import numpy as np

from .synth import BEAT, RATE, chirp, env, highpass, lowpass, midi, noise, place, saw, time_axis

BARS = 64
TRACK_SAMPLES = BARS * 4 * BEAT

# (root, third) per bar pair: verse chords and chorus chords; the lead's scale; its sound.
GALAXIES = {
    1: dict(verse=[(45, 3), (41, 4), (43, 4), (40, 3)], chorus=[(41, 4), (43, 4), (45, 3), (45, 3)],
            scale=[0, 2, 3, 5, 7, 8, 10], lead="pluck", arp=[0, 7, 12, 15, 12, 7, 3, 7]),
    2: dict(verse=[(38, 3), (43, 4), (38, 3), (36, 4)], chorus=[(46, 4), (36, 4), (38, 3), (38, 3)],
            scale=[0, 2, 3, 5, 7, 9, 10], lead="saw", arp=[0, 3, 7, 10, 12, 10, 7, 3]),
    3: dict(verse=[(40, 3), (41, 4), (40, 3), (38, 4)], chorus=[(36, 4), (38, 4), (40, 3), (40, 3)],
            scale=[0, 1, 3, 5, 7, 8, 10], lead="square", arp=[0, 12, 7, 12, 3, 12, 7, 15]),
}

SECTIONS = [("intro", 0, 8), ("verse", 8, 24), ("break", 24, 32), ("chorus", 32, 48), ("verse2", 48, 56),
            ("outro", 56, 64)]


def section_of(bar):
    for name, first, end in SECTIONS:
        if first <= bar < end:
            return name
    return "outro"


def _tone(kind, freq, seconds):
    t = time_axis(seconds)
    if kind == "pluck":
        return np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(4 * np.pi * freq * t)
    if kind == "saw":
        return 0.7 * saw(freq, seconds, 7)
    # a soft square: odd harmonics only
    return 0.8 * sum(np.sin(2 * np.pi * freq * k * t) / k for k in (1, 3, 5, 7))


def _kit(rng):
    kick = chirp(150, 40, 0.25, 0.4) * env(int(0.25 * RATE), 0.001, 0.05, 7)
    snare = (highpass(noise(rng, 0.18), 1500) * 0.7 + chirp(240, 180, 0.18)) * env(int(0.18 * RATE), 0.001,
                                                                                        0.05, 10)
    hat = highpass(noise(rng, 0.05), 7000) * env(int(0.05 * RATE), 0.0005, 0.02, 20)
    crash = highpass(noise(rng, 1.2), 4000) * env(int(1.2 * RATE), 0.001, 0.3, 4)
    return kick, snare, hat, crash


def _chord_of(style, bar):
    chords = style["chorus"] if section_of(bar) == "chorus" else style["verse"]
    return chords[(bar // 2) % len(chords)]


def _tune(style, rng):
    """A two-bar phrase in the lead's scale (eighths, some rests), then its answer."""
    scale = style["scale"]
    degrees = np.cumsum(rng.integers(-2, 3, 16))
    phrase = [None if rng.random() < 0.2 else int(d) % 10 for d in degrees]
    answer = list(phrase[:8]) + [None if p is None else (p + 2) % 10 for p in phrase[8:]]
    notes = []
    for p in phrase + answer:
        notes.append(None if p is None else 12 * (p // len(scale)) + scale[p % len(scale)])
    return notes  # 32 eighths = four bars


def battle_track(galaxy, rng):
    style = GALAXIES[galaxy]
    beat_s = BEAT / RATE
    parts = {k: np.zeros(TRACK_SAMPLES) for k in ("bass", "drums", "arp", "soft_arp", "pad", "lead")}
    kick, snare, hat, crash = _kit(rng)
    tune = _tune(style, rng)
    for bar in range(BARS):
        section = section_of(bar)
        root, third = _chord_of(style, bar)
        bar_start = bar * 4 * BEAT
        if bar % 8 == 0 and section in ("verse", "chorus", "verse2"):
            place(parts["drums"], crash * 0.5, bar_start)
        # pad: the chord held for the bar, swelling in
        pad = sum(saw(midi(root + 12 + i), 4 * beat_s, 3) for i in (0, third, 7))
        place(parts["pad"], pad * env(len(pad), 0.4, 0.5, 0.6) * 0.35, bar_start)
        for eighth in range(8):
            start = bar_start + eighth * BEAT // 2
            if section == "intro" or section == "outro":
                if eighth % 4 == 0:
                    note = saw(midi(root), beat_s * 1.8, 6) * env(int(beat_s * 1.8 * RATE), 0.005, 0.2, 2)
                    place(parts["bass"], note, start)
            else:
                octave = 12 if eighth % 4 == 3 else 0
                note = saw(midi(root + octave), beat_s * 0.5, 6) * env(BEAT // 2, 0.003, 0.04, 3)
                place(parts["bass"], note, start)
            if section != "intro" or bar >= 4:
                place(parts["drums"], hat * (0.9 if eighth % 2 else 0.5), start)
            if section in ("verse", "break", "verse2", "chorus"):
                lift = 12 if section == "verse2" else 0
                tone = midi(root + 24 + lift + style["arp"][eighth])
                pluck = _tone(style["lead"], tone, beat_s * 0.6) * env(int(beat_s * 0.6 * RATE), 0.002, 0.1, 6)
                part = "soft_arp" if section == "break" else "arp"
                place(parts[part], pluck * (0.5 if section == "chorus" else 1.0), start)
            # the tune: in full in the chorus, an octave down and softer in the verse's second half
            hint = section == "verse" and bar >= 16
            if section == "chorus" or hint:
                degree = tune[(bar % 4) * 8 + eighth]
                if degree is not None:
                    tone = midi(root + (12 if hint else 24) + degree)
                    note = _tone(style["lead"], tone, beat_s * 0.9)
                    if section == "chorus" and bar >= 40:
                        # the chorus's second half doubles the tune a fifth up
                        note = note + 0.6 * _tone(style["lead"], tone * 1.5, beat_s * 0.9)
                    note = note * env(len(note), 0.01, 0.15, 2)
                    place(parts["lead"], note * (0.45 if hint else 1.0), start)
        for beat in range(4):
            start = bar_start + beat * BEAT
            full = section in ("verse", "chorus", "verse2") or (section == "outro" and bar < 60)
            if full:
                place(parts["drums"], kick, start)
            if section == "break" and beat == 2:
                place(parts["drums"], snare * 0.7, start)
            elif full and beat % 2 == 1:
                place(parts["drums"], snare, start)
    arp = parts["arp"] + 0.3 * np.roll(parts["arp"], 3 * BEAT // 2)
    # the break's arpeggio sounds through a closed filter, darker than the verse's
    soft = parts["soft_arp"] + 0.5 * np.roll(parts["soft_arp"], 3 * BEAT // 2)
    mix = (lowpass(parts["bass"], 900) * 0.5 + parts["drums"] * 0.55 + lowpass(arp, 5000) * 0.2
           + lowpass(soft, 1100) * 0.3 + lowpass(parts["pad"], 1800) * 0.18 + lowpass(parts["lead"], 6000) * 0.22)
    mix -= np.mean(mix)
    return mix * (0.7 / np.max(np.abs(mix)))


TRACKS = {"bgm_galaxy_%d.ogg" % g: (lambda rng, g=g: battle_track(g, rng)) for g in GALAXIES}
