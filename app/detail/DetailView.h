#pragma once

#include "ui/core/AcView.h"

class MainWnd;

/// Shows one record. It is not built yet, and refuses to be set up.
class DetailView : public AcView {
public:
    explicit DetailView(MainWnd&) {}

    bool Setup(int /*index*/, UINT /*recordId*/) { return false; }

    /// After the push: the home screen is told when the user leaves.
    void MarkStartedByShell() {}

    std::u16string_view GetName() const override { return u"DetailView"; }
    bool BuildControl(BmpBuilder&) override { return false; }
};
