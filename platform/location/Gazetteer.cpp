/*
 * Finds the town nearest to a point, from two tab-separated files read at construction. Regions
 * are read before towns, because each town looks up its region by code. The names go into one
 * string and are referred to by where they start in it. The towns are then sorted by latitude, and
 * Nearest depends on that order to search just a narrow band.
 */
#include "platform/location/Gazetteer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>

namespace {

constexpr double kEarthRadiusMetres = 6'371'000;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// The values are column positions, and the last of each enum is the number of columns to split
// off: 11 for towns.
enum RegionColumn { kRegionCode, kRegionName, kRegionColumns };
enum TownColumn { kName = 1, kLatitude = 4, kLongitude, kCountry = 8, kRegion = 10, kTownColumns };

/// Calls `visit` with the first columns of each line of a tab-separated file. Those that a line lacks are empty.
template <std::size_t kColumns>
void ForEachRow(const std::filesystem::path& file, auto visit) {
    // A file that cannot be opened gives no lines and raises no error. The views in `row` point
    // into `line`, so `visit` must copy what it keeps.
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        std::array<std::string_view, kColumns> row;
        std::string_view rest = line;
        for (std::string_view& column : row) {
            column = rest.substr(0, rest.find('\t'));
            // Drops the tab as well. The last column of a line has none after it, and the minimum
            // keeps the cut within the text.
            rest.remove_prefix(std::min(column.size() + 1, rest.size()));
        }
        visit(row);
    }
}

bool Parse(std::string_view text, double& number) {
    return std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc{};
}

/// The cosine of the angle between two points, seen from the centre of the earth: the larger, the nearer.
double Closeness(double latitude1, double latitude2, double longitudeDifference) {
    const double a = latitude1 * kRadiansPerDegree;
    const double b = latitude2 * kRadiansPerDegree;
    // The date line needs no special case: from 179 to -179 degrees the difference is -358, whose
    // cosine is that of 2.
    return std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos(longitudeDifference * kRadiansPerDegree);
}

}  // namespace

Gazetteer::Gazetteer(const std::filesystem::path& folder) {
    ReadTowns(folder / "cities15000.txt", ReadRegions(folder / "admin1Codes.txt"));
    std::ranges::sort(m_towns, {}, &Town::latitude);
    m_towns.shrink_to_fit();
    m_names.shrink_to_fit();
}

std::optional<Gazetteer::Place> Gazetteer::Nearest(double latitude, double longitude, double withinMetres) const {
    // Only a narrow band of latitudes can be in reach. Taken all round the earth, it has no seam at the date line.
    const double reach = withinMetres / kEarthRadiusMetres;
    // A reach of 10 km, for example, is 0.00157 radians, or about 0.09 degrees to each side.
    const double band = reach / kRadiansPerDegree;

    std::optional<Place> nearest;
    // Starting from the limit lets one comparison both refuse towns out of reach and find the
    // nearest.
    double best = std::cos(reach);
    for (auto town = std::ranges::lower_bound(m_towns, latitude - band, {}, &Town::latitude);
         town != m_towns.end() && town->latitude <= latitude + band; ++town) {
        if (const double closeness = Closeness(latitude, town->latitude, town->longitude - longitude);
            closeness >= best) {
            best = closeness;
            nearest = Place{&m_names[town->name], &m_names[town->region], town->latitude, town->longitude};
        }
    }
    return nearest;
}

Gazetteer::RegionsByCode Gazetteer::ReadRegions(const std::filesystem::path& file) {
    RegionsByCode regions;
    ForEachRow<kRegionColumns>(file,
                               [&](const auto& row) { regions.emplace(row[kRegionCode], AddName(row[kRegionName])); });
    return regions;
}

void Gazetteer::ReadTowns(const std::filesystem::path& file, const RegionsByCode& regions) {
    ForEachRow<kTownColumns>(file, [&](const auto& row) {
        Town town{};
        // A line without both coordinates is dropped before its name takes up room.
        if (!Parse(row[kLatitude], town.latitude) || !Parse(row[kLongitude], town.longitude))
            return;
        town.name = AddName(row[kName]);
        // The key joins country and region with a dot: FR and 11 give FR.11.
        const auto region = regions.find(std::string(row[kCountry]).append(".").append(row[kRegion]));
        if (region != regions.end())
            town.region = region->second;
        m_towns.push_back(town);
    });
}

Gazetteer::Name Gazetteer::AddName(std::string_view name) {
    // An offset stays valid when the string grows and moves. With the closing zero, a name of 6
    // bytes stored at 100 puts the next one at 107.
    const auto start = Name(m_names.size());
    m_names.append(name).push_back('\0');
    return start;
}
