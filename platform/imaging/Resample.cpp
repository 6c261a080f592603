/*
 * Scales part of a raster with a separable filter, first down the columns and then along the row.
 * Taps works out beforehand, for each axis, which source pixels make up each output pixel and with
 * what weights. For each output row BlendRows mixes source rows into one row of floats, and
 * BlendColumns mixes stretches of that into finished pixels. Rounding to bytes happens only there,
 * so the first pass loses no precision.
 */
#include "platform/imaging/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

using Channels = float __attribute__((vector_size(Raster::kPixelBytes * sizeof(float))));

struct Filter {
    // In source pixels when enlarging; a reduction multiplies it by the step.
    double radius;
    double (*weight)(double distance);
};

// Takes distances from 0 to 2. Between 1 and 2 the weight is negative, -0.0625 at 1.5, so sums can
// leave the range of a byte.
double CatmullRom(double d) {
    return d < 1 ? (1.5 * d - 2.5) * d * d + 1 : ((-0.5 * d + 2.5) * d - 4) * d + 2;
}

/// By RenderLevel.
constexpr Filter kFilters[] = {
    {0.5, [](double) { return 1.0; }},
    {1, [](double d) { return 1 - d; }},
    {2, CatmullRom},
};

/// For each output pixel along one axis, the source pixels that it is made of and their weights.
class Taps {
public:
    Taps(Extent part, LONG sourceLength, LONG outputLength, const Filter& filter) {
        // Source pixels for each output pixel. From 4000 to 1000 the step is 4, so the linear
        // filter reaches 4 pixels to either side. When enlarging, the widening stays 1, or the
        // filter would shrink and miss pixels.
        const double step = part.length / outputLength;
        const double widening = std::max(step, 1.0);
        const double reach = filter.radius * widening;

        // Pixels beside the part are left out, so that nothing of what was cropped away shows at the edge.
        const LONG lowest = std::clamp(LONG(part.start), 0, sourceLength - 1);
        const LONG end = std::clamp(LONG(std::ceil(part.start + part.length)), lowest + 1, sourceLength);

        m_runs.reserve(outputLength);
        for (LONG i = 0; i < outputLength; ++i) {
            const double centre = part.start + (i + 0.5) * step;
            // Pixel centres lie at halves. With centre 6 and reach 4 the run is pixels 2 to 9. The
            // clamps keep at least one pixel in each run.
            const LONG first = std::clamp(LONG(centre - reach + 0.5), lowest, end - 1);
            const LONG last = std::clamp(LONG(centre + reach + 0.5), first + 1, end);
            // Holds an offset and no pointer, since m_weights may still move as it grows.
            m_runs.push_back({first, m_weights.size(), std::size_t(last - first)});
            for (LONG pixel = first; pixel < last; ++pixel)
                m_weights.push_back(float(filter.weight(std::abs(pixel + 0.5 - centre) / widening)));
            // Weights cut off at an edge would add up to less and darken it, so each run is
            // brought back to a sum of 1.
            Normalize(std::span(m_weights).last(last - first));
        }
    }

    LONG First(LONG output) const { return m_runs[output].first; }
    std::span<const float> Weights(LONG output) const {
        return {m_weights.data() + m_runs[output].offset, m_runs[output].count};
    }

private:
    struct Run {
        LONG first;
        std::size_t offset;
        std::size_t count;
    };

    static void Normalize(std::span<float> weights) {
        const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
        for (float& weight : weights)
            weight /= sum;
    }

    std::vector<Run> m_runs;
    std::vector<float> m_weights;
};

// Blends whole source rows, all four bytes of each pixel alike, so `blended` is indexed by source
// column.
void BlendRows(const Raster& source, LONG first, std::span<const float> weights, std::span<float> blended) {
    std::ranges::fill(blended, 0.0f);
    for (const float weight : weights) {
        const BYTE* __restrict row = source.At(0, first++);
        for (std::size_t i = 0; i < blended.size(); ++i)
            blended[i] += weight * row[i];
    }
}

void BlendColumns(const float* first, std::span<const float> weights, BYTE* output) {
    using Levels = int __attribute__((vector_size(sizeof(Channels))));
    using Bytes = BYTE __attribute__((vector_size(Raster::kPixelBytes)));

    // Converting to int cuts off the fraction, so the added half makes it round to nearest.
    Channels sum = Channels{} + 0.5f;
    for (const float weight : weights) {
        Channels pixel;
        // Copied because the floats need not have the alignment of a vector.
        std::memcpy(&pixel, first, sizeof pixel);
        sum += weight * pixel;
        first += Raster::kPixelBytes;
    }
    // The cubic filter overshoots at sharp edges, so the sum is limited before it is narrowed to
    // bytes.
    sum = sum < 0.0f ? 0.0f : sum;
    sum = sum > 255.0f ? 255.0f : sum;
    const Bytes bytes = __builtin_convertvector(__builtin_convertvector(sum, Levels), Bytes);
    std::memcpy(output, &bytes, sizeof bytes);
}

}  // namespace

Raster Resample(const Raster& source, Extent across, Extent down, SIZE size, RenderLevel level) {
    const Filter& filter = kFilters[std::size_t(level)];
    const Taps columns(across, source.size.cx, size.cx, filter);
    const Taps rows(down, source.size.cy, size.cy, filter);

    Raster output(size);
    std::vector<float> blended(std::size_t(source.size.cx) * Raster::kPixelBytes);
    for (LONG y = 0; y < size.cy; ++y) {
        BlendRows(source, rows.First(y), rows.Weights(y), blended);
        BYTE* row = output.At(0, y);
        for (LONG x = 0; x < size.cx; ++x) {
            BlendColumns(&blended[columns.First(x) * Raster::kPixelBytes], columns.Weights(x),
                         row + x * Raster::kPixelBytes);
        }
    }
    return output;
}
