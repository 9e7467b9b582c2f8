"""The two wave sounds, synthesized: a servo whir with data chirps for the still views, and a
teletype key click. Mono 8-bit PCM; both start and end on the silent level."""
import struct

import numpy as np

VIEW_RATE, VIEW_SAMPLES = 22050, 16918
CLICK_RATE, CLICK_SAMPLES = 11025, 1195
VIEW_FILE_SIZE, CLICK_FILE_SIZE = 16976, 1248


def _envelope(n, rate, attack, release):
    env = np.ones(n)
    a, r = int(attack * rate), int(release * rate)
    env[:a] = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    env[n - r:] = 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, r))
    return env


def _resonator(signal, rate, freq, decay):
    """Two-pole resonant filter, for the metallic body of the click."""
    r = np.exp(-1.0 / (decay * rate))
    theta = 2 * np.pi * freq / rate
    a1, a2 = 2 * r * np.cos(theta), -r * r
    out = np.zeros_like(signal)
    for i in range(len(signal)):
        out[i] = signal[i] + a1 * (out[i - 1] if i else 0) + a2 * (out[i - 2] if i > 1 else 0)
    return out


def view_sound():
    n, rate = VIEW_SAMPLES, VIEW_RATE
    t = np.arange(n) / rate
    dur = n / rate
    # Servo: a band-limited buzz whose pitch rises while it drives, then settles.
    pitch = 150 + 230 * np.sin(np.pi * np.clip(t / (dur * 0.8), 0, 1)) ** 0.7
    phase = 2 * np.pi * np.cumsum(pitch) / rate
    whir = sum(np.sin(k * phase) / k for k in range(1, 7)) * 0.45
    whir *= 0.75 + 0.25 * np.sin(2 * np.pi * 31 * t)
    # Data readout: a run of short square-ish blips on a scale of pitches.
    chirps = np.zeros(n)
    notes = [1320, 1760, 1480, 1980, 1660, 2220, 1760, 2640]
    for i, f in enumerate(notes):
        start = int((0.04 + i * 0.055) * rate)
        length = int(0.035 * rate)
        seg = np.arange(length) / rate
        blip = np.tanh(1.6 * np.sin(2 * np.pi * f * seg)) * np.sin(np.pi * np.arange(length) / length) ** 2
        chirps[start:start + length] += blip * 0.35
    signal = (whir * 0.55 + chirps) * _envelope(n, rate, 0.012, 0.12)
    return _pcm8(signal, 0.72)


def click_sound():
    n, rate = CLICK_SAMPLES, CLICK_RATE
    rng = np.random.RandomState(1995)
    excite = np.zeros(n)
    strike = int(0.0025 * rate)
    excite[:strike] = rng.uniform(-1, 1, strike) * np.linspace(1, 0.2, strike)
    late = int(0.048 * rate)
    excite[late:late + strike] = rng.uniform(-1, 1, strike) * np.linspace(0.45, 0.05, strike)
    body = _resonator(excite, rate, 2350, 0.006) * 0.06 + _resonator(excite, rate, 900, 0.01) * 0.05
    signal = body + excite * 0.25
    return _pcm8(signal * _envelope(n, rate, 0.0006, 0.02), 0.8)


def _pcm8(signal, peak):
    signal = signal / np.abs(signal).max() * peak
    samples = np.round(128 + 127 * signal).astype(np.int16)
    samples[0] = samples[-1] = 128
    return bytes(np.clip(samples, 1, 255).astype(np.uint8))


def wave_file(samples, rate, file_size):
    """RIFF WAVE: fmt and data chunks, the pad byte of an odd data chunk, and a JUNK chunk
    that brings the file to its catalogued size."""
    fmt = struct.pack('<4sIHHIIHH', b'fmt ', 16, 1, 1, rate, rate, 1, 8)
    data = struct.pack('<4sI', b'data', len(samples)) + samples + (b'\0' if len(samples) % 2 else b'')
    body = b'WAVE' + fmt + data
    spare = file_size - 8 - len(body) - 8
    assert spare >= 0
    body += struct.pack('<4sI', b'JUNK', spare) + bytes(spare)
    return struct.pack('<4sI', b'RIFF', len(body)) + body


def sounds():
    return {'sound00.wav': wave_file(view_sound(), VIEW_RATE, VIEW_FILE_SIZE),
            'sound01.wav': wave_file(click_sound(), CLICK_RATE, CLICK_FILE_SIZE)}
