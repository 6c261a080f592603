"""make_camera_data.py IMAGE: makes the camera's pictures and shutter sound, and the transitions' frame files."""

import math
import pathlib
import random
import struct
import sys
import wave
import zlib

import artwork

FRAMES = 14
# A transition's card grows from the tile on a home screen to the whole work area: x, y, width, height.
TILE, WORK_AREA = (46, 64, 131, 132), (0, 26, 240, 268)


def packed(header, content):
    stream = zlib.compress(content, 9)
    return header + struct.pack("<I", len(stream)) + stream


def background_file(picture):
    return packed(struct.pack("<ii2xH", picture.width, picture.height, 16), picture.rgb565())


def frame_file(frames):
    records = [
        packed(struct.pack("<ii4x", frame.width, frame.height), frame.rgb565() + frame.alpha) for frame in frames
    ]
    sizes = [len(record) for record in records]
    return struct.pack(f"<8xBx{len(sizes) + 1}I", len(records), *sizes, sum(sizes)) + b"".join(records)


def growing_card(most_tilt):
    def frame(index):
        time = index / (FRAMES - 1)
        eased = time * time * (3 - 2 * time)
        x, y, width, height = (start + (end - start) * eased for start, end in zip(TILE, WORK_AREA))
        tilt = most_tilt * math.sin(math.pi * time)
        return (f'<svg id="frame{index}" width="240" height="320"><use href="#card" x="{x}" y="{y}" width="{width}" '
                f'height="{height}" transform="rotate({tilt} {x + width / 2} {y + height / 2})"/></svg>')

    sheet = artwork.read_vector_source("transition.svg").replace("<!-- frames -->", "".join(map(frame, range(FRAMES))))
    return artwork.render(sheet).values()


def write_shutter_sound(path):
    """Two clicks, as the blades open and close: bursts of noise that die away fast."""
    rate, length = 22050, 0.18
    clicks = [(0, 0.55, 140), (0.07, 0.4, 70)]  # start, loudness, decay
    noise = random.Random(0)

    def sample(time):
        level = sum(loudness * math.exp(-decay * (time - start)) for start, loudness, decay in clicks if time >= start)
        return round(32767 * level * noise.uniform(-1, 1))

    with wave.open(str(path), "wb") as sound:
        sound.setparams((1, 2, rate, 0, "NONE", ""))
        sound.writeframes(b"".join(struct.pack("<h", sample(index / rate)) for index in range(int(rate * length))))


def main(image):
    windows = image / "Windows"
    pictures = artwork.render(artwork.read_vector_source("camera.svg"))
    for name, picture in pictures.items():
        (windows / f"{name}.bmp").write_bytes(picture.bmp())
    # The animation library asks for this one without a folder.
    (image / "Vesticam_bk1.zrn").write_bytes(background_file(pictures["Vesticam_bk1"]))
    (windows / "transition4_0020.pzl").write_bytes(frame_file(growing_card(most_tilt=0)))
    (windows / "transition5_0020.pzl").write_bytes(frame_file(growing_card(most_tilt=-9)))
    write_shutter_sound(windows / "Vesticam_shutter.wav")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]))
