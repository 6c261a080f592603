#pragma once

#include "ui/core/AcView.h"

class MainWnd;

/// Changes one record. It is not built yet, and refuses to be set up.
class EditView : public AcView {
public:
    enum class Origin { StoredRecord, NewRecord };
    enum class GpsSearch { Off, Continue };

    explicit EditView(MainWnd&) {}

    bool Setup(int /*sortOrder*/, std::u16string_view /*photo*/) { return false; }
    bool SetupRecord(int /*sortOrder*/, UINT /*recordId*/, Origin, GpsSearch) { return false; }

    /// From its activation until its cancel key minimises the window. Meanwhile a second start is turned away.
    bool IsShown() const { return false; }

    std::u16string_view GetName() const override { return u"EditView"; }
    bool BuildControl(BmpBuilder&) override { return false; }
};
