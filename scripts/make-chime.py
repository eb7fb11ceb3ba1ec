#!/usr/bin/env python3
"""Generate resources/Tombolix.wav, the program's own short "ding-dong" chime.

Standard library only.  The result is an 8-bit mono RIFF WAVE file at
11025 Hz, about 0.8 seconds long and well under 11000 bytes.

Usage:  python3 scripts/make-chime.py [output.wav]
"""

import math
import os
import struct
import sys
import wave

RATE = 11025          # samples per second
DURATION = 0.8        # seconds
VOLUME = 0.85         # peak level, 0..1 of full scale

# (start time s, fundamental Hz, loudness, decay rate 1/s)
# A "ding" (E5) followed by a "dong" (C5), like a doorbell.
NOTES = [
    (0.00, 659.26, 1.00, 5.5),
    (0.26, 523.25, 0.95, 4.5),
]

# Bell-like partials: (frequency ratio, relative amplitude, extra decay factor)
PARTIALS = [
    (1.0, 1.00, 1.0),
    (2.0, 0.45, 1.6),
    (3.0, 0.20, 2.4),
    (4.2, 0.08, 3.5),
]

ATTACK = 0.004        # seconds of fade-in per note, avoids clicks
RELEASE = 0.06        # seconds of fade-out at the very end


def sample_at(t):
    value = 0.0
    for start, freq, loud, decay in NOTES:
        dt = t - start
        if dt < 0.0:
            continue
        env = loud * math.exp(-decay * dt)
        if dt < ATTACK:
            env *= dt / ATTACK
        for ratio, amp, extra in PARTIALS:
            value += env * amp * math.exp(-decay * (extra - 1.0) * dt) * \
                math.sin(2.0 * math.pi * freq * ratio * dt)
    return value


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, os.pardir, "resources", "Tombolix.wav")
    out_path = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else default)

    count = int(RATE * DURATION)
    raw = [sample_at(i / RATE) for i in range(count)]

    # Fade out gently at the end so the file stops on silence.
    fade = int(RATE * RELEASE)
    for i in range(fade):
        raw[count - 1 - i] *= i / fade

    peak = max(abs(v) for v in raw) or 1.0
    scale = VOLUME * 127.0 / peak
    data = bytes(max(0, min(255, 128 + int(round(v * scale)))) for v in raw)

    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with wave.open(out_path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)      # 8-bit unsigned PCM
        w.setframerate(RATE)
        w.writeframes(data)

    size = os.path.getsize(out_path)
    print("%s: %d bytes, %d samples at %d Hz" % (out_path, size, count, RATE))
    if size > 11000:
        raise SystemExit("chime is too large (%d bytes > 11000)" % size)


if __name__ == "__main__":
    main()
