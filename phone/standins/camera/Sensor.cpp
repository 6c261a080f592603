/*
 * Builds a GStreamer pipeline from text, sets its source and waits until a first scene or the end
 * of the stream arrives. Open tries one decoder after another, with a new Sensor for each. Samples
 * and bus messages come in on GStreamer's threads, through callbacks that hold a bare pointer to
 * the Sensor; they pass scenes to the receiver and set the two events that Start waits for.
 */
#include "phone/standins/camera/Sensor.h"

#include <span>

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>
#include <libexif/exif-data.h>
#include <libyuv.h>

#include "platform/base/Debug.h"

namespace {

/// In the host's own time: no test's clock makes a camera wake up faster.
constexpr std::chrono::seconds kStartPatience(20);
// Start waits in steps of this length and looks at the steady clock between them.
constexpr DWORD kStartInterval = 1000;

/// The crop can miss the square by a pixel, which the scaler would otherwise make up for with a black edge.
constexpr WCHAR kPipeline[] =
    u"%s ! %s ! videoconvert ! video/x-raw,format=BGRx ! aspectratiocrop aspect-ratio=1/1"
    u" ! videoscale method=lanczos add-borders=false ! video/x-raw,width=%d,height=%d,pixel-aspect-ratio=1/1"
    u" ! videoflip name=flip ! appsink name=sink sync=false max-buffers=1 drop=true";

/// The second reads formats such as BMP, but is never picked by the first.
constexpr const char* kDecoders[] = {"decodebin", "typefind ! gdkpixbufdec"};

constexpr char kFileSource[] = "filesrc name=source";

// Asked for nothing, a camera offers its largest size, which is often slow and always more than is needed.
constexpr char kDeviceSource[] =
    "v4l2src name=source ! capsfilter caps=\"video/x-raw,height=480; image/jpeg,height=[480,720]; video/x-raw; "
    "image/jpeg\"";

/// Photos are often stored as the sensor lay, with a tag that says how to turn them.
GstVideoOrientationMethod StoredOrientation(const std::filesystem::path& path) {
    // Indexed by the tag's value: 6 gives a quarter turn to the right. Index 0 also serves values
    // beyond the table, such as 9.
    constexpr GstVideoOrientationMethod kByTag[] = {
        GST_VIDEO_ORIENTATION_IDENTITY, GST_VIDEO_ORIENTATION_IDENTITY, GST_VIDEO_ORIENTATION_HORIZ,
        GST_VIDEO_ORIENTATION_180,      GST_VIDEO_ORIENTATION_VERT,     GST_VIDEO_ORIENTATION_UL_LR,
        GST_VIDEO_ORIENTATION_90R,      GST_VIDEO_ORIENTATION_UR_LL,    GST_VIDEO_ORIENTATION_90L};
    const std::unique_ptr<ExifData, void (*)(ExifData*)> data(exif_data_new_from_file(path.c_str()), exif_data_unref);
    const ExifEntry* entry = data ? exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION) : nullptr;
    // Format and size are checked first, because exif_get_short reads two bytes whatever the entry
    // holds.
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->size < sizeof(ExifShort))
        return GST_VIDEO_ORIENTATION_IDENTITY;
    const ExifShort tag = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
    return kByTag[tag < std::size(kByTag) ? tag : 0];
}

// Takes over the error and frees it.
void Report(GError* error) {
    NKDbgPrintfW(u"Camera driver: %s\n", error->message);
    g_error_free(error);
}

}  // namespace

std::unique_ptr<Sensor> Sensor::Open(Source source, const std::filesystem::path& path, Receiver receiver) {
    // A file may try every decoder, a device only the first. A failed Sensor is destroyed, and its
    // pipeline stopped, before the next one starts.
    for (const char* decoder : std::span(kDecoders).first(source == Source::File ? std::size(kDecoders) : 1)) {
        if (auto sensor = std::make_unique<Sensor>(receiver); sensor->Start(source, path, decoder))
            return sensor;
    }
    return nullptr;
}

Sensor::~Sensor() {
    // Stops the streaming threads before any member goes, since their callbacks use this object.
    // GStreamer also wants an element in the null state before its last reference is dropped.
    if (m_pipeline)
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
}

bool Sensor::Start(Source source, const std::filesystem::path& path, const char* decoder) {
    const bool isFile = source == Source::File;
    const std::string description =
        ToUtf8(Format(kPipeline, isFile ? kFileSource : kDeviceSource, decoder, Scene::kSide, Scene::kSide));
    GError* error = nullptr;
    if (gst_init_check(nullptr, nullptr, &error))
        m_pipeline.reset(gst_parse_launch(description.c_str(), &error));
    // gst_parse_launch can set an error and still return a partial pipeline. That counts as a
    // failure too, and the destructor cleans it up.
    if (error) {
        Report(error);
        return false;
    }

    // Set as a property rather than written into the description, where a space or an exclamation
    // mark in the path would be parsed as syntax.
    g_object_set(Element("source").get(), isFile ? "location" : "device", path.c_str(), nullptr);
    if (isFile)
        g_object_set(Element("flip").get(), "video-direction", StoredOrientation(path), nullptr);
    // Before playing starts, so that neither the first sample nor an early error is missed.
    Listen();
    if (gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return false;

    for (const auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < kStartPatience;) {
        // Index 0 is m_received. Index 1 means that the stream ended or failed, so there is no
        // point in waiting longer.
        if (const auto first = WaitForMultipleObjects({m_received, m_ended}, kStartInterval))
            return *first == 0;
    }
    return false;
}

Sensor::Reference<GstElement> Sensor::Element(const char* name) const {
    return Reference<GstElement>(gst_bin_get_by_name(GST_BIN(m_pipeline.get()), name));
}

void Sensor::Listen() {
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = [](GstAppSink* sink, gpointer self) {
        if (GstSample* sample = gst_app_sink_pull_sample(sink)) {
            static_cast<Sensor*>(self)->OnSample(*sample);
            gst_sample_unref(sample);
        }
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(Element("sink").get()), &callbacks, this, nullptr);

    // Runs on the thread that posts the message, so no main loop is needed. A handler that drops a
    // message has to release it itself.
    const GstBusSyncHandler handler = [](GstBus*, GstMessage* message, gpointer self) {
        static_cast<Sensor*>(self)->OnMessage(*message);
        gst_message_unref(message);
        return GST_BUS_DROP;
    };
    gst_bus_set_sync_handler(Reference<GstBus>(gst_element_get_bus(m_pipeline.get())).get(), handler, this, nullptr);
}

void Sensor::OnSample(GstSample& sample) {
    GstVideoInfo info;
    GstVideoFrame frame;
    // A sample that can't be read is skipped without an event, so Start goes on waiting.
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(&sample)) ||
        !gst_video_frame_map(&frame, &info, gst_sample_get_buffer(&sample), GST_MAP_READ))
        return;
    Scene scene;
    libyuv::ARGBCopy(static_cast<const BYTE*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                     GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), scene.pixels.data(), Scene::kStride, Scene::kSide,
                     Scene::kSide);
    gst_video_frame_unmap(&frame);
    // The receiver comes before the event, so that it has its scene by the time Open returns.
    m_receiver(std::move(scene));
    m_received.Set();
}

void Sensor::OnMessage(GstMessage& message) {
    if (message.type == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(&message, &error, nullptr);
        Report(error);
    }
    if (message.type == GST_MESSAGE_ERROR || message.type == GST_MESSAGE_EOS)
        m_ended.Set();
}
