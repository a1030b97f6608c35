#!/usr/bin/env bash
# Makes the small MP3 files the discinfo tests read, with the usual tools:
#   lame (encoding), id3v2 and eyeD3 (tags), mediainfo (reference durations).
# Debian: apt-get install lame id3v2 eyed3 mediainfo
# The audio is 2 seconds of silence, or silence then quiet noise for the
# variable-bitrate files, so each file stays a few KB. Run from any folder;
# the files are written next to this script, with expected.txt listing the
# duration mediainfo gives for each (milliseconds).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - <<'PY'
import random, struct, wave
random.seed(14)
def write(name, seconds, channels=2, noise=0):
    rate = 44100
    f = wave.open(name, 'wb')
    f.setnchannels(channels); f.setsampwidth(2); f.setframerate(rate)
    n = int(seconds * rate)
    out = bytearray()
    for i in range(n):
        v = int(random.uniform(-noise, noise)) if noise and i > n // 2 else 0
        out += struct.pack('<h', v) * channels
    f.writeframes(bytes(out)); f.close()
write('silence.wav', 2.0)
write('mixed.wav', 2.0, noise=3000)
write('mixed-mono.wav', 2.0, channels=1, noise=3000)
# Picture data that holds the byte pairs of an MPEG-1 Layer III frame header
# (FF FB, FF FA), larger than one read block.
pic = bytearray(b'\xff\xd8\xff\xe0' + bytes(12))
while len(pic) < 6000:
    pic += bytes([0xFF, 0xFB, 0x90, 0x64]) + bytes(random.randrange(256) for _ in range(60))
open('cover.jpg', 'wb').write(bytes(pic) + b'\xff\xd9')
PY

cbr() { lame --quiet --noreplaygain -b 32 --resample 44.1 silence.wav "$1"; }
vbr() { lame --quiet --noreplaygain -V 9 --resample 44.1 "${2:-mixed.wav}" "$1"; }

# ID3v1 only.
cbr v1-only.mp3
id3v2 -1 -t "Ballad of the Wind" -a "The Testers" -A "Fixtures Vol 1" -y 1998 -g 17 \
      -c "Live, 1998!" v1-only.mp3

# ID3v2.3, Latin-1 texts; genre written as "(n)" by id3v2; an ID3v1 block too.
cbr v23-latin1.mp3
eyeD3 --quiet --no-color --to-v2.3 --encoding latin1 -t "Déjà vu à l'été" -a "Zoé Müller" \
      -A "Chansons françaises" --recording-date 2001 -n 7 v23-latin1.mp3 >/dev/null
id3v2 -g 13 v23-latin1.mp3
id3v2 -1 -t "v1 title" -g 2 v23-latin1.mp3

# ID3v2.3, UTF-16 texts; the title frame is longer than 255 bytes.
cbr v23-utf16.mp3
eyeD3 --quiet --no-color --to-v2.3 --encoding utf16 -t "$(cat "$here/long-title-utf16.txt")" -a "Σtratos" \
      -A "Album ★ 2003" --recording-date 2003 -G "Jazz" -n 3 -N 12 v23-utf16.mp3 >/dev/null

# ID3v2.4, UTF-8 texts, genre as a number; the title frame is longer than 127
# bytes, so its syncsafe size uses two bytes.
cbr v24-utf8.mp3
eyeD3 --quiet --no-color --to-v2.4 --encoding utf8 -t "$(cat "$here/long-title-utf8.txt")" -a "Ēvelyn" \
      -A "Über Alles" --recording-date 2015 --text-frame "TCON:17" -n 1 v24-utf8.mp3 >/dev/null

# Cover art before the first frame: the picture holds FF FB pairs.
cbr cover-art.mp3
eyeD3 --quiet --no-color --to-v2.3 --encoding latin1 --add-image "cover.jpg:FRONT_COVER" \
      -t "Cover Story" -a "Picture Band" -A "Sleeves" -Y 2010 --recording-date 2010 -G "Pop" cover-art.mp3 >/dev/null

# Constant and variable bitrate audio (lame writes a Xing header for the latter).
cbr cbr.mp3
id3v2 -2 -t "Constant" -a "Rate" cbr.mp3
vbr vbr.mp3
id3v2 -2 -t "Variable" -a "Rate" vbr.mp3
vbr vbr-mono.mp3 mixed-mono.wav
id3v2 -2 -t "Variable Mono" vbr-mono.mp3

: > expected.txt
for f in v1-only v23-latin1 v23-utf16 v24-utf8 cover-art cbr vbr vbr-mono; do
  cp "$f.mp3" "$here/$f.mp3"
  echo "$f.mp3 $(mediainfo --Inform='General;%Duration%' "$f.mp3")" >> expected.txt
done
cp expected.txt "$here/durations-mediainfo.txt"
