#pragma once

#include <string>

#include "platform/base/Types.h"

class CBmpEditBox;

class IEditBoxListener {
public:
    /// Up, down or enter was released; or left or right, with the caret at that end of the text.
    virtual void OnEditBoxNavi(CBmpEditBox& box, UINT key) = 0;

    /// The text to keep when the box is left. The box still holds its former text.
    virtual std::u16string FilterText(CBmpEditBox& box, std::u16string text) = 0;

    /// The text to show after a character was typed into a box that filters its input.
    virtual std::u16string FilterInput(CBmpEditBox& box, std::u16string text, int& caret) = 0;

protected:
    ~IEditBoxListener() = default;
};
