#include "animation/Kinetra.h"

#include "animation/AnimationEngine.h"
#include "platform/base/Libraries.h"

namespace {

constexpr WORD kScreenChangeDuration = 250;
constexpr WORD kHomeScreenDuration = 100;

std::unique_ptr<CAnimationEngine> g_engine;

BOOL Animate(const Transition& transition) {
    return g_engine && (g_engine->IsBusy() || g_engine->Start(transition));
}

BOOL DllMain(HMODULE, DWORD, void*) {
    return TRUE;
}

const LibraryEntry kEntry(DllMain);

}  // namespace

extern "C" VESTIGA_EXPORT const OrdinalExport OrdinalTable[] = {
    {kOrdinalBeginAnimate, "BeginAnimate"},
    {kOrdinalInitAnimate, "InitAnimate"},
    {kOrdinalCleanUpAnimate, "CleanUpAnimate"},
    {kOrdinalAnimateCamToVGT, "AnimateCamToVGT"},
    {kOrdinalRotateScreen, "RotateScreen"},
    {kOrdinalSetBkImage, "SetBkImage"},
    {kOrdinalAnimateMosaroToVGT, "AnimateMosaroToVGT"},
    {kOrdinalSetMFBKImage, "SetMFBKImage"},
    {kOrdinalAnimateVGTToMosaro, "AnimateVGTToMosaro"},
    {},
};

BOOL InitAnimate() {
    if (!g_engine)
        g_engine = CAnimationEngine::Create();
    return g_engine != nullptr;
}

void CleanUpAnimate() {
    g_engine.reset();
}

BOOL SetBkImage(HDC src, int cx, int cy, HDC src2, int x, int y, int w, int h) {
    return g_engine && g_engine->SetBackgrounds(src, {cx, cy}, src2, RECT::At(x, y, w, h));
}

BOOL SetMFBKImage(HDC src, int cx, int cy) {
    return g_engine && g_engine->SetSecondBackground(src, {cx, cy});
}

BOOL BeginAnimate() {
    return Animate({.mode = ANIM_MODE_FADE, .duration = kScreenChangeDuration});
}

BOOL RotateScreen() {
    return Animate({.mode = ANIM_MODE_ROTATE, .duration = kScreenChangeDuration});
}

BOOL AnimateCamToVGT(float scale, int steps, int top, int height, int durationMs, int secondDurationMs) {
    return Animate({.mode = ANIM_MODE_CAM_TO_VG,
                    .duration = WORD(durationMs),
                    .secondDuration = WORD(secondDurationMs),
                    .targetScale = scale,
                    .steps = steps,
                    .bandTop = top,
                    .bandHeight = height});
}

BOOL AnimateMosaroToVGT(int variant) {
    return Animate({.mode = ANIM_MODE_MOSARO_TO_VG, .duration = kHomeScreenDuration, .variant = variant});
}

BOOL AnimateVGTToMosaro(int variant) {
    return Animate({.mode = ANIM_MODE_VG_TO_MOSARO, .duration = kHomeScreenDuration, .variant = variant});
}
