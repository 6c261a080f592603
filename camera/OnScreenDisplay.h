#pragma once

#include "camera/GpsIcon.h"
#include "camera/helpers/FrameDib.h"

/// What the camera window shows around the preview, and in its place during the review. It is drawn in a back buffer of
/// the screen's size, in the screen's coordinates.
class OnScreenDisplay {
public:
    bool CreateBackBuffer();
    bool CreateReviewBitmap();

    /// RGB565, of the viewfinder's size.
    std::span<BYTE> ReviewPicture() { return m_review.bits.first(m_review.bits.size() / 2); }

    /// Until the next UpdateOSD, painting only notes what was asked for.
    void Hold() { m_held = true; }
    void UpdateOSD(HWND window);

    /// False when nothing is to be painted now.
    bool AcceptsPaint(const RECT& area);

    /// `background` may be null.
    void Draw(HDC background, const GpsIcon& icon);
    void FillViewfinderWithReview();
    void Present(HWND window, HDC dc) const;

    /// Lets the preview through, without a paint.
    static void UncoverViewfinder(HWND window);

private:
    void DrawBackground(HDC picture);
    void DrawHint();

    CamGFunc::FrameDib m_back;
    CamGFunc::FrameDib m_review;  ///< the picture, and under it room for composing
    UniqueDC m_dc;
    bool m_held = false;
    RECT m_pending{};
};
