#pragma once

#include <utility>
#include <vector>

/// A growable array, counted and indexed by int as the engine's interface is.
template <typename Element>
class StVector {
public:
    int GetCount() const { return static_cast<int>(m_elements.size()); }

    /// Null for an index outside the array.
    Element* GetAt(int index) { return index >= 0 && index < GetCount() ? &m_elements[index] : nullptr; }

    void Append(Element element) { m_elements.push_back(std::move(element)); }
    void Clear() { m_elements.clear(); }

    auto begin() { return m_elements.begin(); }
    auto end() { return m_elements.end(); }
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

private:
    std::vector<Element> m_elements;
};
