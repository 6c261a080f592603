/*
 * Turns the calls a host receives from its controls into lines of text, which a test takes and
 * compares as a list; the base class is a parameter, so a view that is itself a host can be
 * recorded in the same way.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Format.h"
#include "ui/controls/ControlContainer.h"

using Events = std::vector<std::string>;

/// A host that notes what its controls tell it.
template <typename Base = ControlContainer>
class Recording : public Base {
public:
    /// What has happened since the last call.
    Events Take() { return std::exchange(m_events, {}); }

    void OnButtonClick(CBmpBase& button) override { Note(u"click %s", button.GetName()); }
    void OnListItemClick(CBmpListView&, int row) override { Note(u"row %d", row); }
    void OnMsgBoxResult(CBmpMsgBox&, int id, MsgBoxResult result) override { Note(u"answer %d %d", id, result); }
    void OnMenuClosed(CBmpBase& menu) override { Note(u"closed %s", menu.GetName()); }
    void OnControlNotify(CBmpBase& menu, int command) override { Note(u"command %s %d", menu.GetName(), command); }
    std::u16string GetItemText(CBmpBase&, int command) override { return Format(u"Command %d", command); }

    // Formats in UTF-16, as names are, and stores UTF-8, which the tests can compare with plain
    // string literals.
    void Note(std::u16string_view format, const auto&... arguments) {
        m_events.push_back(ToUtf8(Format(format, arguments...)));
    }

private:
    Events m_events;
};

using RecordingHost = Recording<>;
