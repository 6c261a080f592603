#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The towns of the GeoNames list, in well under a megabyte.
class Gazetteer {
public:
    /// The names are UTF-8 and live as long as the gazetteer.
    struct Place {
        std::string_view town, region;
        double latitude, longitude;
    };

    /// Reads cities15000.txt and admin1Codes.txt. Without them it knows no town.
    explicit Gazetteer(const std::filesystem::path& folder);

    std::optional<Place> Nearest(double latitude, double longitude, double withinMetres) const;

private:
    /// Where a terminated name starts in m_names. The first is the empty one.
    using Name = std::uint32_t;
    using RegionsByCode = std::unordered_map<std::string, Name>;

    struct Town {
        double latitude, longitude;
        Name name, region;
    };

    RegionsByCode ReadRegions(const std::filesystem::path& file);
    void ReadTowns(const std::filesystem::path& file, const RegionsByCode& regions);
    Name AddName(std::string_view name);

    std::string m_names{'\0'};
    std::vector<Town> m_towns;  ///< from south to north
};
