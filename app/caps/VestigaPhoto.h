#pragma once

#include <string_view>

/// Turns any picture into a record's photo: upright, cut in the middle to the shape asked for, and scaled to it.
bool MakeVestigaPhoto(std::u16string_view source, std::u16string_view destination, int width, int height);

/// Fills `height` rows of RGB565 pixels, top row first and each padded to four bytes, with the middle of a picture.
/// It is not turned: a record's photo is upright already.
bool GetVestigaPhotoThumbnail(std::u16string_view file, int width, int height, void* pixels);

/// The clockwise turn that makes the picture upright: 0, 90, 180 or 270.
int ReadExifOrientation(std::u16string_view file);
