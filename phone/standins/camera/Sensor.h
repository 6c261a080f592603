#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <gst/gst.h>

#include "phone/standins/camera/Scene.h"
#include "platform/base/Threads.h"

/// A GStreamer pipeline that turns a source into scenes. They come on a thread of the pipeline: one for a picture file,
/// a stream of them for a camera.
class Sensor {
public:
    enum class Source { File, Device };
    using Receiver = std::function<void(Scene)>;

    /// Returns when the first scene has been received. Null when the source gives none.
    static std::unique_ptr<Sensor> Open(Source source, const std::filesystem::path& path, Receiver receiver);

    explicit Sensor(Receiver receiver) : m_receiver(std::move(receiver)) {}
    Sensor(const Sensor&) = delete;
    ~Sensor();

private:
    struct Unreference {
        void operator()(void* object) const { gst_object_unref(object); }
    };
    template <typename Object>
    using Reference = std::unique_ptr<Object, Unreference>;

    bool Start(Source source, const std::filesystem::path& path, const char* decoder);
    Reference<GstElement> Element(const char* name) const;
    void Listen();
    void OnSample(GstSample& sample);
    void OnMessage(GstMessage& message);

    Receiver m_receiver;
    Event m_received;
    Event m_ended;
    Reference<GstElement> m_pipeline;
};
