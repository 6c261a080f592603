/*
 * Turns the borrowed texts and plain values of a VestigaItemStruct into a record that owns them,
 * and lends them out again in the same form. The manager stores a record by way of GetFields, so a
 * field missing there or in the constructor would be lost on the way.
 */
#include "engine/VestigaItem.h"

#include "engine/Degrees.h"
#include "platform/base/Format.h"

CVestigaItem::CVestigaItem(UINT uid, const VestigaItemStruct& fields)
    : m_uid(uid),
      m_category(fields.category),
      m_createTime(fields.createTime),
      m_modifyTime(fields.modifyTime),
      m_rating(fields.rating),
      m_latitude(fields.latitude),
      m_longitude(fields.longitude),
      m_cellLatitude(fields.cellLatitude),
      m_cellLongitude(fields.cellLongitude),
      m_name(TextOrEmpty(fields.name)),
      m_phone(TextOrEmpty(fields.phone)),
      m_address(TextOrEmpty(fields.address)),
      m_note(TextOrEmpty(fields.note)),
      m_voicePath(TextOrEmpty(fields.voicePath)),
      m_thumbnailPath(TextOrEmpty(fields.thumbnailPath)) {}

// The text pointers go stale when this record is changed or destroyed, so the result must not
// outlive it.
VestigaItemStruct CVestigaItem::GetFields() const {
    return {.category = m_category,
            .createTime = m_createTime,
            .modifyTime = m_modifyTime,
            .rating = m_rating,
            .latitude = m_latitude,
            .longitude = m_longitude,
            .cellLatitude = m_cellLatitude,
            .cellLongitude = m_cellLongitude,
            .name = GetName(),
            .phone = GetPhone(),
            .address = GetAddress(),
            .note = GetNote(),
            .thumbnailPath = GetThumbnailPath(),
            .voicePath = GetVoicePath()};
}

void CVestigaItem::GetGeoCodeInDMFormat(std::span<WCHAR, kGeoCodeTextSize> text) const {
    const Degrees latitude(m_latitude);
    const Degrees longitude(m_longitude);
    // The letter alone carries the sign: a latitude of -0.5 has 0 whole degrees and 30 minutes,
    // and only S tells it from 0.5.
    CopyText(text, Format(u"%d°%.1f'%c, %d°%.1f'%c", latitude.whole, static_cast<float>(latitude.minutes),
                          latitude.negative ? u'S' : u'N', longitude.whole, static_cast<float>(longitude.minutes),
                          longitude.negative ? u'W' : u'E'));
}
