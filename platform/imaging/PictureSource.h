#pragma once

#include <utility>

#include "platform/imaging/Resample.h"

/// Where an open picture's pixels come from. Failures are thrown as KitError.
class PictureSource {
public:
    virtual ~PictureSource() = default;

    virtual SIZE Size() const = 0;
    virtual Raster Scale(const RECT& part, SIZE size, RenderLevel level) = 0;
};

/// A picture that was decoded whole when it was opened.
class RasterSource final : public PictureSource {
public:
    explicit RasterSource(Raster raster) : m_raster(std::move(raster)) {}

    SIZE Size() const override { return m_raster.size; }
    Raster Scale(const RECT& part, SIZE size, RenderLevel level) override {
        return Resample(m_raster, {double(part.left), double(part.Width())}, {double(part.top), double(part.Height())},
                        size, level);
    }

private:
    Raster m_raster;
};
