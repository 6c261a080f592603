#pragma once

#include <map>
#include <mutex>

#include "platform/graphics/TextLayout.h"

/// The process's fonts, and the layouts that were used last: a list that scrolls draws the same texts in every frame.
class Typesetter {
public:
    /// Calls `use` with the layout, which it must not keep. From any thread.
    static auto With(const TextRequest& request, auto use) {
        Typesetter& typesetter = Instance();
        const std::scoped_lock lock(typesetter.m_mutex);
        return use(typesetter.LayoutOf(request));
    }

private:
    static constexpr std::size_t kMaxLayouts = 96;

    struct Entry {
        Entry(PangoContext& context, const TextRequest& request) : layout(context, request) {}

        TextLayout layout;
        std::uint64_t lastUse = 0;
    };

    Typesetter();
    static Typesetter& Instance();
    TextLayout& LayoutOf(const TextRequest& request);

    std::mutex m_mutex;
    std::unique_ptr<PangoContext, Releaser<g_object_unref>> m_context;
    std::map<TextRequest, Entry> m_layouts;
    std::uint64_t m_uses = 0;
};
