#pragma once

#include <utility>

#include "ui/controls/BmpBase.h"
#include "ui/controls/ControlSkins.h"

/// A control whose looks and first place come from a record of values.
template <typename Values, typename Base = CBmpBase>
class SkinnedControl : public Base {
public:
    using Skin = Values;

    virtual bool Create(HWND window, std::u16string_view name, Skin skin) {
        CBmpBase::Create(window, name);
        Reload(std::move(skin));
        return true;
    }

    virtual void Reload(Skin skin) {
        this->Refresh();
        m_skin = std::move(skin);
        this->SetRect(m_skin.rect);
    }

    /// Its rectangle stays as it was given, wherever the control has moved since.
    const Skin& GetSkin() const { return m_skin; }

    void ReleaseResources([[maybe_unused]] Release release) override {
        if constexpr (requires { m_skin.font; }) {
            if (release == Release::Everything)
                m_skin.font = nullptr;
        }
    }

protected:
    HFONT GetFont() const requires requires(Skin skin) { skin.font; }
    { return FontOrDefault(m_skin.font).get(); }

private:
    Skin m_skin;
};

/// A picture, line or box.
template <typename Values>
class ShapeControl : public SkinnedControl<Values> {
public:
    bool MoveBy(int dx, int dy) override {
        this->SetRect(this->GetRect().Moved(dx, dy));
        return true;
    }
};
