// The form's photo, and the new record that begins with one.

#include <cstring>

#include "app/MainWnd.h"
#include "app/Prompts.h"
#include "app/TempFiles.h"
#include "app/caps/PictureDecoders.h"
#include "app/editor/EditView.h"
#include "app/editor/PhotoFacts.h"
#include "platform/base/Files.h"
#include "platform/shell/Dialogs.h"
#include "ui/drawing/BitmapUtil.h"

namespace {

constexpr UINT kDefaultRating = 5;

/// The camera writes a picture under this name when nobody gave it another. It is of no use once it has been taken
/// over.
constexpr WCHAR kCameraTempName[] = u"_Viravudi_Temp_.jpg";

std::optional<std::u16string> AskForPicture(HWND owner) {
    OPENFILENAMEEX picker{.hwndOwner = owner};
    DebugLog(u"GetOpenFileNameEx begin.");
    const bool picked = GetOpenFileNameEx(picker);
    DebugLog(u"GetOpenFileNameEx end.");
    if (!picked) {
        LogFailure(GetLastError());
        return std::nullopt;
    }
    DebugLog(u"GetOpenFileNameEx %s", picker.lpstrFile);
    return picker.lpstrFile;
}

void DeleteIfCameraTemp(std::u16string_view picture) {
    if (!EqualNoCase(PathFileName(picture), kCameraTempName))
        return;
    DebugLog(u"Delete VestiCam temp photo %s .", picture);
    if (!DeleteFileW(picture))
        LogFailure(picture);
}

UniqueBitmap DecodeThumbnail(std::u16string_view photo, SIZE box) {
    constexpr int kDepth = 16;
    const auto decoded = DecodePictureToBuffer(photo, box, BoxFit::Cover);
    if (!decoded)
        return nullptr;
    void* pixels = nullptr;
    UniqueBitmap bitmap = CreateDibSection(decoded->size.cx, decoded->size.cy, RowOrder::TopDown, kDepth, &pixels);
    if (bitmap)
        std::memcpy(pixels, decoded->pixels.data(), decoded->pixels.size());
    return bitmap;
}

}  // namespace

bool EditView::Setup(int sortOrder, std::u16string_view photo) {
    DebugLog(u"%s(%d,%s)", "EditView::Setup", sortOrder, photo);
    if (!EnsureBuilt(&MainWnd::BuildEditViewControl))
        return false;
    if (!m_main.MakeTempPhoto(photo)) {
        LogFailure(photo);
        return false;
    }
    const UINT recordId = StoreNewRecord(FileNameStem(photo), TrustedPhotoPosition(photo));
    return recordId && SetupRecord(sortOrder, recordId, Origin::NewRecord, GpsSearch::Off);
}

/// With the temporary photo. Answers its id, or 0.
UINT EditView::StoreNewRecord(std::u16string_view name, Position position) {
    const std::u16string terminatedName(name);
    VestigaItemStruct fields{
        .category = VG_CATEGORY_FAVORITE,
        .rating = kDefaultRating,
        .latitude = position.latitude,
        .longitude = position.longitude,
        .name = terminatedName.c_str(),
        .thumbnailPath = kTempPhotoPath,
    };
    CVestigaMgr::curTimeToFiletime(fields.createTime);

    CVestigaItem record(0, fields);
    VGRet result = m_main.GetRecordManager().InsertItem(&record);
    if (result == VG_ALREADY_EXIST) {
        // Left to itself, the manager finds a time that is free.
        fields.createTime = {};
        record = CVestigaItem(0, fields);
        result = m_main.GetRecordManager().InsertItem(&record);
    }
    if (result == VG_OK)
        return record.GetUID();

    LogFailure(result);
    if (result == VG_LIMIT_REACHED)
        ShowRecordLimitWarning(m_main.GetHandle());
    return 0;
}

void EditView::PickPhoto() {
    const auto picture = AskForPicture(m_main.GetHandle());
    if (!picture)
        return;
    if (!m_main.MakeTempPhoto(*picture) || !LoadThumbnail(kTempPhotoPath))
        return LogFailure();
    DeleteIfCameraTemp(*picture);
    m_photoPath = kTempPhotoPath;
    DebugLog(u"New Photo : %s", m_photoPath);
    m_picture->Invalidate();
}

/// After a failure the former one stays.
bool EditView::LoadThumbnail(std::u16string_view photo) {
    UniqueBitmap thumbnail = DecodeThumbnail(photo, {m_picture->GetWidth(), m_picture->GetHeight()});
    if (!thumbnail) {
        LogFailure(photo);
        return false;
    }
    DestroyThumbnail();
    m_thumbnail = std::move(thumbnail);
    m_picture->SetSubstitute(m_thumbnail.get());
    DebugLog(u"DV PhotoThumbnail create.");
    return true;
}

void EditView::DestroyThumbnail() {
    if (!m_thumbnail)
        return;
    m_picture->SetSubstitute(nullptr);
    m_thumbnail.reset();
    DebugLog(u"DV PhotoThumbnail destroy.");
}
