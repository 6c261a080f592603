#pragma once

// Photos and voice notes as a phone's camera and recorder write them: the bytes that a backup carries most of.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Tools.h"

/// Photos of many cameras, from a reader of EXIF that Debian packages with its samples: whole photos with their EXIF
/// blocks, thumbnails and makers' notes, and the first bytes of many more. Its folder of corrupt files is left out.
inline const std::filesystem::path kCameraPhotos = "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif";

inline std::string CameraPhoto(const std::string& name) {
    return RunTool({"cat", (kCameraPhotos / name).string()});
}

/// Every photo of the package, in the order of their names.
inline std::vector<std::string> CameraPhotos() {
    std::vector<std::string> names = {"sample1.jpg"};
    for (const auto& entry : std::filesystem::directory_iterator(kCameraPhotos / "samples")) {
        if (entry.path().extension() == ".jpg")
            names.push_back("samples/" + entry.path().filename().string());
    }
    std::ranges::sort(names);
    std::vector<std::string> photos;
    for (const std::string& name : names)
        photos.push_back(CameraPhoto(name));
    return photos;
}

/// A voice note of these words, spoken, as the journal records one: AMR at 8 kHz.
inline std::string SpokenNote(const std::string& words) {
    return RunTool({"sh", "-c", "espeak-ng --stdout \"$0\" | sox -t wav - -r 8000 -c 1 -t amr-nb -C 7 -", words});
}

/// A voice note of nothing but silence.
inline std::string SilentNote(double seconds) {
    return RunTool(
        {"sox", "-n", "-r", "8000", "-c", "1", "-t", "amr-nb", "-C", "7", "-", "trim", "0", std::to_string(seconds)});
}
