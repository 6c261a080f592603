#pragma once

#include <algorithm>
#include <vector>

/// An ordered list of pointers, plain or owning. A comparison takes an entry and answers less than, equal to or more
/// than 0 as that entry belongs before, at or after the place that is looked for.
template <typename Pointer>
class PtrList {
public:
    using Position = typename std::vector<Pointer>::const_iterator;

    Position begin() const { return m_entries.begin(); }
    Position end() const { return m_entries.end(); }
    int GetCount() const { return int(m_entries.size()); }
    Position Find(const Pointer& entry) const { return std::ranges::find(m_entries, entry); }

    void Append(Pointer entry) { m_entries.push_back(std::move(entry)); }
    void InsertBefore(Position position, Pointer entry) { m_entries.insert(position, std::move(entry)); }
    void Remove(Position position) { m_entries.erase(position); }

    /// The end when there is no such entry.
    Position BinarySearch(const auto& compare) const {
        const Position place = SortedPlace(compare);
        return place != end() && compare(*place) == 0 ? place : end();
    }

    void InsertSorted(Pointer entry, const auto& compare) { InsertBefore(SortedPlace(compare), std::move(entry)); }

private:
    Position SortedPlace(const auto& compare) const {
        return std::partition_point(begin(), end(), [&](const Pointer& entry) { return compare(entry) < 0; });
    }

    std::vector<Pointer> m_entries;
};
