"""The synthesis helpers that the sound effects and the music share: sample rate and beat,
envelopes, sweeps, noise, saw waves, FFT filters and the loop-wrapping note placement.

Depends on numpy only. Everything is mono at RATE samples a second; filters act on the whole
buffer in the frequency domain, so a looped buffer stays seamless across its end.
"""
import numpy as np

RATE = 44100
BPM = 120
BEAT = RATE * 60 // BPM          # 22050 samples: a loop of whole beats is exact in samples


def time_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def env(n, attack, release, hold_curve=4.0):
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


def chirp(f0, f1, seconds, curve=1.0):
    t = time_axis(seconds)
    frac = (t / max(t[-1], 1e-6)) ** curve
    freq = f0 + (f1 - f0) * frac
    return np.sin(2 * np.pi * np.cumsum(freq) / RATE)


def lowpass(x, cutoff):
    """Zero-phase brick-ish low-pass via FFT with a smooth roll-off (no ringing to speak of)."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spectrum *= 1.0 / (1.0 + (f / cutoff) ** 4)
    return np.fft.irfft(spectrum, len(x))


def highpass(x, cutoff):
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spectrum *= 1.0 - 1.0 / (1.0 + (f / cutoff) ** 4)
    return np.fft.irfft(spectrum, len(x))


def noise(rng, seconds):
    return rng.uniform(-1, 1, int(seconds * RATE))


def saw(freq, seconds, harmonics=8):
    t = time_axis(seconds)
    return sum(np.sin(2 * np.pi * freq * k * t) / k for k in range(1, harmonics + 1))


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def place(buf, note, start):
    """Adds a note at start, wrapping whatever runs past the loop's end onto its beginning."""
    n = len(buf)
    start %= n
    end = start + len(note)
    if end <= n:
        buf[start:end] += note
    else:
        head = n - start
        buf[start:] += note[:head]
        place(buf, note[head:], 0)
