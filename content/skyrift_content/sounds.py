"""Sound effects and the boss track, synthesised with numpy and encoded by Debian's lame and oggenc.

Everything is mono, 44.1 kHz. Effects open with a 4 ms fade-in and close on a fade-out to exact
silence, so none of them clicks when started or cut. The boss track is built to loop: its
length is a whole number of beats in samples, every note's tail that runs past the end is
folded back onto the start, and all filtering is done on the whole loop in the frequency
domain (circular), so sample N-1 flows into sample 0 exactly as any sample into the next.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
BPM = 120
BEAT = RATE * 60 // BPM          # 22050 samples: the loop length is exact in samples
LOOP_BEATS = 32                  # eight bars of four
LOOP_SAMPLES = BEAT * LOOP_BEATS


def _t(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _env(n, attack, release, hold_curve=4.0):
    """Fast attack, exponential body, linear tail to exact zero."""
    i = np.arange(n) / RATE
    e = np.exp(-hold_curve * i / max(i[-1], 1e-6))
    a = int(attack * RATE)
    if a > 0:
        e[:a] *= np.linspace(0, 1, a, endpoint=False)
    r = min(n, int(release * RATE))
    if r > 0:
        e[n - r:] *= np.linspace(1, 0, r)
    return e


def _chirp(f0, f1, seconds, curve=1.0):
    t = _t(seconds)
    frac = (t / max(t[-1], 1e-6)) ** curve
    freq = f0 + (f1 - f0) * frac
    return np.sin(2 * np.pi * np.cumsum(freq) / RATE)


def _lowpass(x, cutoff):
    """Zero-phase brick-ish low-pass via FFT with a smooth roll-off (no ringing to speak of)."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spectrum *= 1.0 / (1.0 + (f / cutoff) ** 4)
    return np.fft.irfft(spectrum, len(x))


def _highpass(x, cutoff):
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spectrum *= 1.0 - 1.0 / (1.0 + (f / cutoff) ** 4)
    return np.fft.irfft(spectrum, len(x))


def _noise(rng, seconds):
    return rng.uniform(-1, 1, int(seconds * RATE))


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
    tone = np.sin(2 * np.pi * 1650 * _t(0.05)) * _env(n, 0.001, 0.02, 9)
    tick = _lowpass(_noise(rng, 0.05), 5000) * _env(n, 0.0005, 0.04, 30)
    return _finish(0.7 * tone + 0.5 * tick, 0.7)


def shot_cannon(rng):
    s = 0.2
    n = int(s * RATE)
    body = _chirp(260, 70, s, 0.5) * _env(n, 0.001, 0.06, 6)
    crack = _lowpass(_noise(rng, s), 2500) * _env(n, 0.0005, 0.1, 25)
    return _finish(body + 0.6 * crack, 0.75)


def shot_ricochet(rng):
    s = 0.22
    n = int(s * RATE)
    t = _t(s)
    pew = _chirp(2600, 700, s, 0.6) * (1 + 0.25 * np.sin(2 * np.pi * 38 * t))
    return _finish(pew * _env(n, 0.001, 0.08, 5) + 0.15 * _highpass(_noise(rng, s), 4000) * _env(n, 0, 0.2, 40),
                   0.7)


def beam_start(rng):
    s = 0.4
    n = int(s * RATE)
    sweep = _chirp(280, 1500, s, 0.7)
    sweep = sweep + 0.4 * _chirp(560, 3000, s, 0.7) + 0.2 * _chirp(140, 750, s, 0.7)
    hum = 0.3 * _lowpass(_noise(rng, s), 1200)
    return _finish((sweep + hum) * _env(n, 0.02, 0.15, 2.5), 0.7)


def missile_launch(rng):
    s = 0.45
    n = int(s * RATE)
    whoosh = _highpass(_lowpass(_noise(rng, s), 3500), 400)
    rise = np.linspace(0.2, 1, n) ** 2 * np.exp(-np.linspace(0, 3, n))
    return _finish(whoosh * rise * _env(n, 0.01, 0.15, 0.5) + 0.3 * _chirp(180, 420, s) * _env(n, 0.01, 0.2, 4),
                   0.7)


def _explosion(rng, seconds, cutoff, thump_hz, peak):
    n = int(seconds * RATE)
    rumble = _lowpass(_noise(rng, seconds), cutoff) * _env(n, 0.002, seconds * 0.5, 5)
    crackle = _lowpass(_noise(rng, seconds), cutoff * 4) * _env(n, 0.001, seconds * 0.3, 14)
    thump = _chirp(thump_hz, 30, seconds * 0.6) * _env(int(seconds * 0.6 * RATE), 0.002, 0.1, 5)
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
    t = _t(seconds)
    tone = np.sin(2 * np.pi * freq * t) + 0.35 * np.sin(2 * np.pi * freq * 2.76 * t) + 0.2 * np.sin(
        2 * np.pi * freq * 5.4 * t)
    return tone * _env(n, 0.002, 0.05, decay)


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
    tick = np.sin(2 * np.pi * 2300 * _t(0.012)) * _env(int(0.012 * RATE), 0.0005, 0.006, 10)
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
    zap = _chirp(1400, 220, s, 0.5) * _env(n, 0.001, 0.1, 7)
    crunch = _lowpass(_noise(rng, s), 3000) * _env(n, 0.0005, 0.12, 18)
    return _finish(0.8 * zap + 0.7 * crunch, 0.8)


def boss_warning(rng):
    """Two-tone alarm, three times: the boss is coming."""
    out = np.zeros(int(1.9 * RATE))
    for i in range(3):
        for j, f in enumerate((660.0, 880.0)):
            tone = _saw(f, 0.26, 5) * _env(int(0.26 * RATE), 0.01, 0.06, 1.5)
            start = int((i * 0.6 + j * 0.28) * RATE)
            out[start:start + len(tone)] += tone
    return _finish(_lowpass(out, 3500), 0.75)


def _jingle(notes, step, tail, timbre):
    out = np.zeros(int((len(notes) * step + tail) * RATE))
    for i, m in enumerate(notes):
        last = i == len(notes) - 1
        length = tail if last else step * 1.6
        f = _midi(m)
        t = _t(length)
        if timbre == "bright":
            tone = np.sin(2 * np.pi * f * t) + 0.4 * np.sin(4 * np.pi * f * t) + 0.25 * _saw(f, length, 4)
        else:
            tone = _saw(f, length, 6) * 0.6 + 0.5 * np.sin(2 * np.pi * f * 0.5 * t)
        tone = tone * _env(len(t), 0.005, 0.15 if not last else 0.6, 2.5 if not last else 1.6)
        start = int(i * step * RATE)
        out[start:start + len(tone)] += tone
    return out


def jingle_win(rng):
    """A rising fanfare over a major chord."""
    melody = _jingle([60, 64, 67, 72, 71, 72, 76], 0.16, 1.1, "bright")
    chord = sum(_bell(_midi(m), 1.4, 3) for m in (60, 64, 67, 72))
    out = melody.copy()
    start = int(6 * 0.16 * RATE)
    end = min(len(out), start + len(chord))
    out[start:end] += 0.5 * chord[:end - start]
    return _finish(_lowpass(out, 6000), 0.75)


def jingle_lose(rng):
    """A slow fall in minor that ends low."""
    out = _jingle([64, 63, 62, 59, 55], 0.3, 1.3, "dark")
    return _finish(_lowpass(out, 2500), 0.75)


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

def _place(buf, note, start):
    """Adds a note at start, wrapping whatever runs past the loop's end onto its beginning."""
    n = len(buf)
    start %= n
    end = start + len(note)
    if end <= n:
        buf[start:end] += note
    else:
        head = n - start
        buf[start:] += note[:head]
        _place(buf, note[head:], 0)


def _saw(freq, seconds, harmonics=8):
    t = _t(seconds)
    return sum(np.sin(2 * np.pi * freq * k * t) / k for k in range(1, harmonics + 1))


def _midi(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def bgm_boss(rng):
    beat_s = BEAT / RATE
    bass = np.zeros(LOOP_SAMPLES)
    drums = np.zeros(LOOP_SAMPLES)
    lead = np.zeros(LOOP_SAMPLES)
    # A minor drive: Am, F, G, Em (two bars each); the bass plays eighths.
    roots = [45, 45, 41, 41, 43, 43, 40, 40]
    kick = _chirp(150, 40, 0.25, 0.4) * _env(int(0.25 * RATE), 0.001, 0.05, 7)
    snare_len = 0.18
    snare = (_highpass(_noise(rng, snare_len), 1500) * 0.7 + _chirp(240, 180, snare_len)) * _env(
        int(snare_len * RATE), 0.001, 0.05, 10)
    hat = _highpass(_noise(rng, 0.05), 7000) * _env(int(0.05 * RATE), 0.0005, 0.02, 20)
    arp = [0, 7, 12, 15, 12, 7, 3, 7]
    for bar in range(8):
        root = roots[bar]
        for eighth in range(8):
            start = bar * 4 * BEAT + eighth * BEAT // 2
            octave = 12 if eighth % 4 == 3 else 0
            note = _saw(_midi(root + octave), beat_s * 0.5, 6) * _env(BEAT // 2, 0.003, 0.04, 3)
            _place(bass, note, start)
            _place(drums, hat * (0.9 if eighth % 2 else 0.5), start)
            tone = _midi(root + 24 + arp[eighth])
            pluck = (np.sin(2 * np.pi * tone * _t(beat_s * 0.7)) + 0.3 * np.sin(
                2 * np.pi * tone * 2 * _t(beat_s * 0.7))) * _env(int(beat_s * 0.7 * RATE), 0.002, 0.1, 6)
            _place(lead, pluck, start)
        for beat in range(4):
            start = bar * 4 * BEAT + beat * BEAT
            _place(drums, kick, start)
            if beat % 2 == 1:
                _place(drums, snare, start)
    # Echo of the lead, three eighths late, wrapped like everything else.
    lead = lead + 0.35 * np.roll(lead, 3 * BEAT // 2)
    mix = _lowpass(bass, 900) * 0.55 + drums * 0.6 + _lowpass(lead, 5000) * 0.25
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
    from .music import TRACKS  # music builds on the helpers above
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
