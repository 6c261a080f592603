#pragma once

#include <array>

/// Space along the four sides of something, in pixels.
struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// A rectangle in a tree of such. Positions flow down the tree, and changes of size flow up. The screen owns the items,
/// and builds the tree from the inside out: it sets an item up, then attaches or adds to it, then adds it to its box.
class LayoutItem {
public:
    enum Axis { kHorizontal, kVertical };

    /// How a cell or an overlay and its content affect each other's size.
    enum Flags : unsigned {
        kStretchWidth = 0x01,  ///< the content is made as wide as the room for it
        kStretchHeight = 0x02,
        kFitWidth = 0x10,  ///< the item follows when its content's width changes
        kFitHeight = 0x20,
    };

    LayoutItem() = default;
    LayoutItem(const LayoutItem&) = delete;
    virtual ~LayoutItem() = default;

    int GetX() const { return GetPosition(kHorizontal); }
    int GetY() const { return GetPosition(kVertical); }
    int GetWidth() const { return GetSize(kHorizontal); }
    int GetHeight() const { return GetSize(kVertical); }
    void SetX(int x) { SetPosition(kHorizontal, x); }
    void SetY(int y) { SetPosition(kVertical, y); }
    void SetWidth(int width) { SetSize(kHorizontal, width); }
    void SetHeight(int height) { SetSize(kVertical, height); }

    int GetPosition(Axis axis) const { return m_position[axis]; }
    int GetSize(Axis axis) const { return m_size[axis]; }
    void SetPosition(Axis axis, int position);
    void SetSize(Axis axis, int size);

    /// An excluded item does not count for the height of its row. A row stretches its items, so it can shrink again
    /// only when all but the one that shrinks are excluded.
    void SetExcluded(bool excluded) { m_excluded = excluded; }
    bool IsExcluded() const { return m_excluded; }

    /// The child is null when it is a cell's control.
    void OnChildWidthChanged(LayoutItem* child, int width) { OnChildResized(kHorizontal, child, width); }
    void OnChildHeightChanged(LayoutItem* child, int height) { OnChildResized(kVertical, child, height); }

protected:
    static constexpr unsigned kFitAndStretch = kFitWidth | kFitHeight | kStretchWidth | kStretchHeight;
    static constexpr unsigned Fit(Axis axis) { return kFitWidth << axis; }
    static constexpr unsigned Stretch(Axis axis) { return kStretchWidth << axis; }

    /// A cell's padding or a box's margins. The size becomes that of these around the content; nobody is told.
    void SetEdges(const Edges& edges) { m_edges = edges; }
    void SetSizeAround(int contentWidth, int contentHeight);
    int GetEdgeSum(Axis axis) const;
    int GetInnerPosition(Axis axis) const;
    int GetInnerSize(Axis axis) const { return GetSize(axis) - GetEdgeSum(axis); }

    void BecomeParentOf(LayoutItem& child) { child.m_parent = this; }

private:
    virtual void OnMoved(Axis) {}
    virtual void OnResized(Axis) {}
    virtual void OnChildResized(Axis, LayoutItem* /*child*/, int /*size*/) {}

    LayoutItem* m_parent = nullptr;
    std::array<int, 2> m_position{-1, -1};
    std::array<int, 2> m_size{};
    Edges m_edges;
    bool m_excluded = false;
};
