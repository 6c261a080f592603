#pragma once

// The picture formats. Failures are thrown as KitError.

#include <memory>
#include <vector>

#include "platform/base/Files.h"
#include "platform/imaging/PictureSource.h"

/// These two read only the header.
std::unique_ptr<PictureSource> OpenJpegSource(File file);
std::unique_ptr<PictureSource> OpenJpegSource(std::vector<BYTE> bytes);

std::vector<BYTE> EncodeJpeg(const Raster& raster);

/// PNG, GIF (its first frame), BMP and TIFF (its first page).
Raster DecodeWithPixbuf(std::span<const BYTE> bytes, PictureFormat format);

Raster DecodeWbmp(std::span<const BYTE> bytes);
