#include "animation/Stage.h"

#include "platform/windows/Display.h"

namespace {

/// Where the journal's tile lies on the home screen.
constexpr RECT kTile{46, 64, 177, 196};

/// A caller's number, brought near enough to the screen that sums of it cannot overflow.
int Bounded(int rows) {
    constexpr int kFarOffScreen = 1 << 20;
    return std::clamp(rows, -kFarOffScreen, kFarOffScreen);
}

int Scaled(int length, float scale) {
    return scale > 0 ? int(length * std::min(scale, 1.0f)) : 0;
}

void Fill(const CDibSurface565& surface, HDC source, SIZE size) {
    BitBlt(surface.GetDC(), 0, 0, size.cx, size.cy, source, 0, 0);
}

}  // namespace

bool Stage::Create(SIZE screenSize) {
    return shown.Create(screenSize) && b.Create(screenSize) && c.Create(screenSize);
}

bool Stage::SetBackgrounds(HDC first, SIZE size, HDC second, const RECT& picture) {
    if (!m_background.Create(size))
        return false;
    Fill(m_background, first, size);

    if (m_secondBackground.Create(size)) {
        m_picture = Intersection(picture, Whole());
        if (second)
            Fill(m_secondBackground, second, size);
        else
            LoadBackground(u"Vesticam_bk1.zrn", m_secondBackground);
    }
    return true;
}

bool Stage::SetSecondBackground(HDC source, SIZE size) {
    if (!m_secondBackground.GetDC() && !m_secondBackground.Create(size))
        return false;
    Fill(m_secondBackground, source, size);
    return true;
}

void Stage::MountPicture(const Transition& transition) {
    if (m_secondBackground.GetDC()) {
        Copy(m_secondBackground, c);
        Copy(shown, m_picture, c, {m_picture.left, m_picture.top - kBarHeight});
    } else {
        Copy(m_background, c);
        Copy(shown, RECT::At(0, kBarHeight, m_background.GetWidth(), Bounded(transition.bandTop)), c, {0, 0});
    }
}

void Stage::DecodeFrame(int index, const Image& target) {
    if (std::optional<Frame> frame = frames.Decode(index, Size()))
        Copy(frame->Pixels(), target);
}

void Stage::PrepareLastFrame() {
    DecodeFrame(frames.Count() - 1, c);
    for (const int top : {0, Size().cy - kBarHeight})
        Copy(shown, RECT::At(0, top, Size().cx, kBarHeight), c, {0, top});
}

void Stage::Compose(const Transition& transition, int phase, const PhaseValues& values) {
    switch (transition.mode) {
    case ANIM_MODE_FADE:
        return ComposeFade(phase, values);
    case ANIM_MODE_ZOOM:
        return ComposeZoom(transition, values);
    case ANIM_MODE_CAM_TO_VG:
        return phase == 0 ? ComposeBand(transition, values.level) : ComposeShrinkingPicture(transition, values);
    case ANIM_MODE_ROTATE:
        return ComposeRotation(phase, values.scale);
    case ANIM_MODE_MOSARO_TO_VG:
        if (phase == 1)
            return ComposeFrame(values.level);
        return BlendArea(b, c, values.level, shown, phase == 0 ? kTile : Whole());
    case ANIM_MODE_VG_TO_MOSARO:
        if (phase == 1)
            return ComposeFrame(values.level);
        return phase == 0 ? BlendArea(c, b, values.level, shown, Whole()) : BlendArea(b, c, values.level, shown, kTile);
    }
}

void Stage::ComposeFade(int phase, const PhaseValues& values) {
    if (phase == 0) {
        if (values.fadeFactor > 0.6f)
            ScaleAndDarken(b, Centred(values.fadeFactor), shown, Whole(), values.level);
        else
            Clear(shown);
    } else if (values.scale < 1) {
        Copy(screen, c);
        ScaleAndBrighten(c, Whole(), shown, Centred(values.scale), values.level);
    } else {
        Copy(screen, shown);
    }
}

void Stage::ComposeZoom(const Transition& transition, const PhaseValues& values) {
    if (transition.settle)
        Copy(screen, b);
    if (values.fadeFactor < 1) {
        ScaleAndCopy(b, Centred(values.fadeFactor), shown, Whole());
        ScaleAndBlend(c, Whole(), shown, Centred(values.scale), values.level);
    } else {
        Copy(b, shown);
    }
}

void Stage::ComposeBand(const Transition& transition, int level) {
    const RECT wanted = RECT::At(0, Bounded(transition.bandTop), Size().cx, Bounded(transition.bandHeight));
    const RECT band = Intersection(Intersection(wanted, m_background.Pixels().Bounds()), Whole().Moved(0, -kBarHeight));
    for (int y = band.top; y < band.bottom; ++y) {
        const WORD* background = m_background.Pixels().Row(y);
        const WORD* before = c.Pixels().Row(y + kBarHeight);
        WORD* out = shown.Pixels().Row(y + kBarHeight);
        for (int x = band.left; x < band.right; ++x) {
            if (out[x] != background[x])
                out[x] = Blend(background[x], before[x], level);
        }
    }
}

void Stage::ComposeShrinkingPicture(const Transition& transition, const PhaseValues& values) {
    Copy(screen, shown);
    if (values.scale <= transition.targetScale)
        return;

    const int top = Bounded(values.step) + kBarHeight;
    const int width = Scaled(Size().cx, values.scale);
    int height = Scaled(m_background.GetHeight(), values.scale);
    if (top + height > Size().cy)
        height = Size().cy - top - 1;
    ScaleAndCopy(c, {0, 0, Size().cx, m_background.GetHeight()}, shown,
                 RECT::At((Size().cx - width) / 2, top, width, height));

    const int softKeysTop = Size().cy - kBarHeight;
    Copy(screen, RECT::At(0, softKeysTop, Size().cx, kBarHeight), shown, {0, softKeysTop});
}

void Stage::ComposeRotation(int phase, float scale) {
    if (phase == 0)
        Clear(shown);
    if (phase == 0 || scale < 1)
        ScaleAndCopy(c, Whole(), shown, Centred(scale));
    else
        Copy(screen, shown);
}

void Stage::ComposeFrame(int index) {
    std::optional<Frame> frame = frames.Decode(index, Size());
    if (!frame)
        return;
    const bool backgroundHasBars = m_secondBackground.GetHeight() >= Size().cy;
    Copy(m_secondBackground, kWorkArea.Moved(0, backgroundHasBars ? 0 : -kBarHeight), shown, {0, kBarHeight});
    frame->DrawOver(shown, frame->Pixels().Bounds().Inset(0, kBarHeight));
}

RECT Stage::Centred(float scale) const {
    const int width = Scaled(Size().cx, scale), height = Scaled(Size().cy, scale);
    return RECT::At((Size().cx - width) / 2, (Size().cy - height) / 2, width, height);
}
