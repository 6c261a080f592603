#pragma once

#include <array>

#include "ui/controls/BmpButton.h"
#include "ui/controls/BmpLabel.h"
#include "ui/controls/BmpPanel.h"

/// A question with up to three buttons, which takes all input while it shows. It tells its host OnMsgBoxResult; the
/// back key hides it without a word. It is no part of any layout: GetSkin has its place, and GetRect stays empty.
class CBmpMsgBox : public SkinnedControl<MsgBoxSkin, CBmpPanel> {
public:
    static constexpr std::size_t kButtons = 3;

    /// The texts are numbers in the language resources.
    struct Request {
        int id = 0;
        UINT title = 0;
        std::array<UINT, kButtons> buttons{};
        int focus = 0;      ///< the index of a button; any other leaves the focus where it is
        DWORD timeout = 0;  ///< in milliseconds; 0 for none
    };

    void Reload(Skin skin) override;
    void BuildControl(const BmpBuilder& builder) override;

    void Show(const Request& request);

    /// Only hides: the box opens with a request, not with its view.
    void Show(bool visible) override;

    void SetX(int) override {}
    void SetY(int) override {}
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    void Invalidate() override { InvalidateArea(GetSkin().rect); }
    void Draw(HDC dc, const RECT& paintRect) override { DrawChildren(dc, paintRect); }
    bool DrawTransitionFrame(HDC dc, RECT& dirty, Transition transition, int frame) override;
    void LoadImages() override;
    void ReleaseResources(Release release) override;

    bool OnKeyDown(UINT key, LPARAM keyData) override;
    bool OnKeyUp(UINT key, LPARAM keyData) override;
    bool OnLButtonDown(POINT pen) override;
    bool OnMouseMove(POINT pen) override;
    bool OnLButtonUp(POINT pen) override;
    bool OnTimer(UINT id) override;
    void OnButtonClick(CBmpBase& button) override;

private:
    void Finish(MsgBoxResult result);
    void TakeSnapshot(HDC dc);

    int m_requestId = 0;
    CBmpLabel* m_title = nullptr;
    std::array<CBmpButton*, kButtons> m_buttons{};
    UniqueBitmap m_topImage;
    UniqueBitmap m_bottomImage;
    UniqueBitmap m_snapshot;
};
