#pragma once

#include "animation/DibSurface565.h"
#include "animation/PackedImage.h"
#include "animation/Transition.h"

/// The images of a transition, and the making of each frame from them.
class Stage {
public:
    bool Create(SIZE screenSize);

    bool SetBackgrounds(HDC first, SIZE size, HDC second, const RECT& picture);
    bool SetSecondBackground(HDC source, SIZE size);

    /// Draws one moment of a phase into `shown`.
    void Compose(const Transition& transition, int phase, const PhaseValues& values);

    /// Puts the picture that `shown` holds on its background in `c`, to be shrunk from there.
    void MountPicture(const Transition& transition);

    void DecodeFrame(int index, const Image& target);

    /// The last frame, between the bars that are shown now, into `c`.
    void PrepareLastFrame();

    /// What the display would show without the transition. Empty while it is not known.
    Image screen;
    FrameFile frames;

    CDibSurface565 shown;
    CDibSurface565 b, c;  ///< working images, whose meaning each mode gives

private:
    void ComposeFade(int phase, const PhaseValues& values);
    void ComposeZoom(const Transition& transition, const PhaseValues& values);
    void ComposeBand(const Transition& transition, int level);
    void ComposeShrinkingPicture(const Transition& transition, const PhaseValues& values);
    void ComposeRotation(int phase, float scale);
    void ComposeFrame(int index);

    SIZE Size() const { return {shown.GetWidth(), shown.GetHeight()}; }
    RECT Whole() const { return shown.Pixels().Bounds(); }
    RECT Centred(float scale) const;

    CDibSurface565 m_background;
    CDibSurface565 m_secondBackground;
    RECT m_picture{};
};
