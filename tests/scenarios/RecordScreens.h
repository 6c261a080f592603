#pragma once

#include "tests/scenarios/Journal.h"

/// The journal, with the steps of the detail screen and the editor.
class RecordScreens : public Journal {
public:
    // The detail screen's buttons
    static constexpr int kBarRow = kBarHeight + 245;
    static constexpr POINT kCall{28, kBarRow}, kNavigate{74, kBarRow}, kShowOnMap{120, kBarRow}, kListen{166, kBarRow},
        kEdit{212, kBarRow};

    // The editor's controls while the form is at its top, and no text takes more than a line
    static constexpr int kVoiceRow = kBarHeight + 58;
    static constexpr POINT kDeleteNote{28, kVoiceRow}, kRecord{78, kVoiceRow}, kPlay{128, kVoiceRow};
    static constexpr POINT kNameBox{100, kBarHeight + 21}, kPhoto{190, kBarHeight + 35};
    static constexpr POINT kNorthSouth{167, kBarHeight + 228}, kEastWest{167, kBarHeight + 255};
    static constexpr POINT kGps{212, kBarHeight + 225}, kPickOnMap{212, kBarHeight + 255};

    /// In the order in which the enter key passes them.
    enum Box {
        kName,
        kPhone,
        kAddress,
        kNote,
        kLatitudeDegrees,
        kLatitudeMinutes,
        kLatitudeSeconds,
        kLongitudeDegrees,
        kLongitudeMinutes,
        kLongitudeSeconds,
    };

    /// Without arguments of its own the journal starts on the detail screen of the oldest record.
    explicit RecordScreens(std::vector<std::string> options = {},
                           const std::vector<std::string>& arguments = {"-task:view_detail", "-category:5",
                                                                        "-sort_method:2", "-record_index:0"});

    /// From a detail screen that is about to come into view.
    void OpenEditor();
    void Save();

    /// While no box is active.
    void EnterBox(Box box);
    void Erase(int characters);

    /// Each text goes into a box of its own, from the active one on.
    void TypeInTurn(const std::vector<std::string>& texts);

    /// While a box of the position is active, which brings the categories into view.
    void ChooseCategory(VG_CATEGORY category);

    /// The picker offers the newest picture first.
    void PickNewestPicture();

    /// Of a second or more.
    void RecordNote();

    void PickOnMap(const std::string& latitude, const std::string& longitude);
    void AwaitDialog();
    void AwaitJournal();
};
