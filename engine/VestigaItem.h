#pragma once

#include <span>
#include <string>

#include "engine/VestigaTypes.h"

/// One record, as a value. To change a record, build a new one with the same id and hand it to the manager.
class VESTIGA_EXPORT CVestigaItem {
public:
    static constexpr std::size_t kGeoCodeTextSize = 128;

    CVestigaItem() = default;
    CVestigaItem(UINT uid, const VestigaItemStruct& fields);

    /// 0 for a record that is not stored.
    UINT GetUID() const { return m_uid; }
    VG_CATEGORY GetCategory() const { return m_category; }
    const FILETIME* GetCreateTime() const { return &m_createTime; }
    const FILETIME* GetModifyTime() const { return &m_modifyTime; }
    UINT GetRating() const { return m_rating; }
    double GetGeoNS() const { return m_latitude; }
    double GetGeoEW() const { return m_longitude; }
    double GetCLLGeoNS() const { return m_cellLatitude; }
    double GetCLLGeoEW() const { return m_cellLongitude; }

    /// Never null, and valid while the object lives unchanged.
    LPCWSTR GetName() const { return m_name.c_str(); }
    LPCWSTR GetPhone() const { return m_phone.c_str(); }
    LPCWSTR GetAddress() const { return m_address.c_str(); }
    LPCWSTR GetNote() const { return m_note.c_str(); }
    LPCWSTR GetVoicePath() const { return m_voicePath.c_str(); }
    LPCWSTR GetThumbnailPath() const { return m_thumbnailPath.c_str(); }

    /// Every field but the id. The texts are borrowed from this object.
    VestigaItemStruct GetFields() const;

    /// The GPS position in degrees and decimal minutes, as 48°8.2'N, 11°34.5'E.
    void GetGeoCodeInDMFormat(std::span<WCHAR, kGeoCodeTextSize> text) const;

private:
    friend class CVestigaMgr;

    UINT m_uid = 0;
    VG_CATEGORY m_category = VG_CATEGORY_OTHERS;
    FILETIME m_createTime{};
    FILETIME m_modifyTime{};
    UINT m_rating = 0;
    double m_latitude = 0;
    double m_longitude = 0;
    double m_cellLatitude = 0;
    double m_cellLongitude = 0;
    std::u16string m_name;
    std::u16string m_phone;
    std::u16string m_address;
    std::u16string m_note;
    std::u16string m_voicePath;
    std::u16string m_thumbnailPath;
};
