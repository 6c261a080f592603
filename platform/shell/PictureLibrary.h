#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Threads.h"
#include "platform/graphics/Gdi.h"

/// The pictures of the phone and the card, newest first. A thread of its own finds them and makes the thumbnails of
/// those in view, so that neither a full card nor a huge picture holds up the pen.
class PictureLibrary {
public:
    using Thumbnail = std::shared_ptr<GdiBitmap>;

    /// `onProgress` is called on that thread, when the search is over and after each thumbnail.
    PictureLibrary(int thumbnailSide, std::function<void()> onProgress);
    ~PictureLibrary();

    /// Nothing while the search goes on.
    std::optional<int> Count() const;
    std::u16string PathOf(int index) const;

    /// Asks for the thumbnails from `first` to before `last`, and forgets those far from them.
    void SetInView(int first, int last);

    /// Nothing while it is not made yet; null for a picture that cannot be read.
    std::optional<Thumbnail> ThumbnailOf(int index) const;

private:
    void Work();
    std::optional<int> NextWanted() const;

    const int m_side;
    const std::function<void()> m_onProgress;

    mutable std::mutex m_mutex;
    std::optional<std::vector<std::u16string>> m_paths;
    std::map<int, Thumbnail> m_thumbnails;
    int m_first = 0;
    int m_last = 0;

    std::atomic<bool> m_closing = false;
    Event m_wake;
    Thread m_worker;
};
