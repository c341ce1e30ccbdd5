/*
 * Encodes pictures one at a time into a temporary file that takes the target's name only at the
 * end. The constructor opens and locks that file, sets up encoder, container and byte output, and
 * writes the header. AddFrame converts a picture into the one reused frame, and Encode passes it
 * through encoder and muxer, whose bytes reach the descriptor through WritePacket and Seek. Finish
 * drains the encoder, writes the trailer, syncs and renames. Until Finish succeeds, the destructor
 * discards the temporary file.
 */
#include "app/VideoFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <unordered_map>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "foundation/Errors.h"
#include "foundation/FileBytes.h"

namespace kestrane {

namespace {

namespace fs = std::filesystem;

std::string AvErrorText(int code) {
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(code, text.data(), text.size());
    return text.data();
}

struct TFormatContextFree {
    void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};
struct TCodecContextFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct TFrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct TPacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
// The buffer is freed through io->buffer, not through the pointer given at creation, because
// libavformat may have replaced it. avio_context_free frees only the context, so the buffer has to
// go first.
struct TIoContextFree {
    void operator()(AVIOContext* io) const {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
struct TScaleFree {
    void operator()(SwsContext* scale) const { sws_freeContext(scale); }
};

// The colours of a GIF: a frame's colours take palette entries in the order
// they first appear, as long as there are entries left; later colours take the
// nearest entry. The scene is drawn without anti-aliasing in a few dozen
// colours, so the palette is exact in practice. Entries stay where they are
// from frame to frame; a frame that added colours carries its own palette.
class TGifPalette {
public:
    // Fills `indexes` (width x height, rows of `lineSize` bytes) and the 256
    // palette entries 0xAARRGGBB of the frame.
    void Map(const std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height, std::uint8_t* indexes,
             int lineSize, std::uint32_t* palette) {
        // Black is looked up before the first pixel, so the remembered pair is valid from the
        // start and black takes entry 0 in the first frame. The pair spares the hash lookup inside
        // a run of equal pixels.
        std::uint32_t lastColor = 0;
        std::uint8_t lastIndex = IndexOf(0);
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* row = pixels + y * stride;
            std::uint8_t* out = indexes + static_cast<std::ptrdiff_t>(y) * lineSize;
            for (int x = 0; x < width; ++x) {
                const std::uint32_t color = row[x] & 0xFFFFFFu;
                if (color != lastColor) {
                    lastColor = color;
                    lastIndex = IndexOf(color);
                }
                out[x] = lastIndex;
            }
        }
        std::fill(palette, palette + 256, 0xFF000000u);
        for (std::size_t i = 0; i < colors_.size(); ++i) palette[i] = 0xFF000000u | colors_[i];
    }

private:
    // Finds or assigns the entry of a 0xRRGGBB colour. While entries are left, the new index is
    // the old size: the 256th colour gets 255, the largest a byte holds. From the 257th on, a
    // colour borrows its nearest entry and colors_ no longer grows.
    std::uint8_t IndexOf(std::uint32_t color) {
        const auto found = indexes_.find(color);
        if (found != indexes_.end()) return found->second;
        std::uint8_t index = 0;
        if (colors_.size() < 256) {
            index = static_cast<std::uint8_t>(colors_.size());
            colors_.push_back(color);
        } else {
            index = Nearest(color);
        }
        indexes_.emplace(color, index);
        return index;
    }

    // Least sum of squared channel differences; on a tie the lower index wins. For 0x102030
    // against 0x112233 the distance is 1 + 4 + 9 = 14. The largest, 3 x 255 x 255 = 195075, fits
    // an int.
    std::uint8_t Nearest(std::uint32_t color) const {
        auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFFu); };
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < colors_.size(); ++i) {
            int distance = 0;
            for (int shift : {0, 8, 16}) {
                const int d = channel(color, shift) - channel(colors_[i], shift);
                distance += d * d;
            }
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(i);
            }
        }
        return static_cast<std::uint8_t>(best);
    }

    // Colour of each entry; only appended to, which keeps the indexes stable between frames.
    std::vector<std::uint32_t> colors_;
    // Colours beyond the 256 entries are kept here too, with the index they borrow, so Nearest
    // runs once for each.
    std::unordered_map<std::uint32_t, std::uint8_t> indexes_;
};

}  // namespace

// The byte output hands this object's address to its callbacks, so it must not move while the
// video is open; living on the heap behind state_ ensures that. Members are destroyed in reverse
// order, so Container goes before the Io it points to.
struct TVideoFile::TState {
    std::string FileName;
    fs::path Target;
    fs::path Temporary;
    int Descriptor = -1;
    int WriteErrno = 0;  // the errno of the first failed write
    bool Finished = false;
    bool HeaderWritten = false;
    TExportFormat Format = TExportFormat::Mp4;
    int Width = 0, Height = 0;
    int Frames = 0;
    std::unique_ptr<AVIOContext, TIoContextFree> Io;
    std::unique_ptr<AVFormatContext, TFormatContextFree> Container;
    std::unique_ptr<AVCodecContext, TCodecContextFree> Encoder;
    // Owned by Container and freed with it.
    AVStream* Stream = nullptr;
    std::unique_ptr<AVFrame, TFrameFree> Frame;
    std::unique_ptr<AVPacket, TPacketFree> Packet;
    std::unique_ptr<SwsContext, TScaleFree> Scale;
    TGifPalette Palette;

    // A stored errno wins over the library's code, because it names the cause, such as a full
    // disk, where the library may report something more general.
    [[noreturn]] void Fail(int code) const {
        const std::string reason = WriteErrno != 0 ? std::strerror(WriteErrno) : AvErrorText(code);
        throw Exception("Error Writing Video File " + FileName + ": " + reason);
    }

    // Called by libavformat to empty its buffer. write may take fewer bytes than asked, so the
    // loop goes on from `written`; an interrupted call is repeated. A write of no bytes sets no
    // errno and is reported as a full disk.
    static int WritePacket(void* opaque, std::uint8_t* bytes, int count) {
        auto* state = static_cast<TState*>(opaque);
        for (int written = 0; written < count;) {
            const ssize_t n = ::write(state->Descriptor, bytes + written, static_cast<std::size_t>(count - written));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (state->WriteErrno == 0) state->WriteErrno = n < 0 ? errno : ENOSPC;
                return AVERROR(state->WriteErrno);
            }
            written += static_cast<int>(n);
        }
        return count;
    }

    // Muxers go back to fill in values known only later, as MP4 does with the size of its media
    // data. AVSEEK_SIZE asks for the file's size without moving; AVSEEK_FORCE is an extra flag
    // that lseek does not know.
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* state = static_cast<TState*>(opaque);
        if (whence == AVSEEK_SIZE) {
            struct stat info {};
            return ::fstat(state->Descriptor, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
        }
        const off_t position = ::lseek(state->Descriptor, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
        return position < 0 ? AVERROR(errno) : static_cast<std::int64_t>(position);
    }

    // Sends `frame` (nothing: the end) and writes what the encoder gives back.
    void Encode(AVFrame* frame) {
        int result = avcodec_send_frame(Encoder.get(), frame);
        if (result < 0) Fail(result);
        while ((result = avcodec_receive_packet(Encoder.get(), Packet.get())) == 0) {
            // The encoder counts in frames, but avformat_write_header may have given the stream
            // another time base: at 25 frames per second and a stream base of 1/100 s, timestamp 3
            // becomes 12.
            av_packet_rescale_ts(Packet.get(), Encoder->time_base, Stream->time_base);
            Packet->stream_index = Stream->index;
            result = av_interleaved_write_frame(Container.get(), Packet.get());
            if (result < 0) Fail(result);
        }
        // EAGAIN means the encoder wants more frames before it gives a packet, EOF that it is
        // drained; both are normal ends of the loop.
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) Fail(result);
    }

    // Closing also gives up the lock. A failed removal is ignored, since this runs in the
    // destructor and while another exception is being handled.
    void RemoveTemporary() {
        if (Descriptor >= 0) ::close(Descriptor);
        Descriptor = -1;
        std::error_code ignored;
        fs::remove(Temporary, ignored);
    }
};

TVideoFile::TVideoFile(const std::string& fileName, TExportFormat format, int width, int height, int framesPerSecond)
    : state_(std::make_unique<TState>()) {
    TState& s = *state_;
    s.FileName = fileName;
    s.Format = format;
    s.Width = width;
    s.Height = height;
    if (!IsVideoFormat(format)) throw Exception("Not a video file type: " + fileName);
    if (width < 2 || height < 2) throw Exception("A video needs at least 2 x 2 pixels");
    if (framesPerSecond < MinFramesPerSecond || framesPerSecond > MaxFramesPerSecond) {
        throw Exception("The frame rate must lie between 1 and 120 frames per second");
    }

    // Failures come back as results with their reasons; the libraries stay quiet.
    av_log_set_level(AV_LOG_QUIET);
    const TReplaceTarget target = CheckReplaceTarget(fileName);
    s.Target = target.File;
    RemoveStaleTemporaryFiles(s.Target.parent_path().empty() ? fs::path(".") : s.Target.parent_path(),
                              s.Target.filename().string(), ".tmp");
    s.Temporary = TemporaryFileName(s.Target, ".tmp");
    const mode_t mode = target.Exists ? static_cast<mode_t>(target.Mode) : 0666;
    s.Descriptor = ::open(s.Temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode & 0777);
    if (s.Descriptor < 0) throw Exception("Could not create file " + fileName + ": " + std::strerror(errno));
    // Held while the file exists: a later writer sees that it is in use.
    ::flock(s.Descriptor, LOCK_EX | LOCK_NB);
    // open let the umask narrow the mode; a replaced file's mode is set again in full.
    if (target.Exists) ::fchmod(s.Descriptor, mode);

    // The destructor does not run when the constructor throws, so the handler below removes the
    // temporary file itself.
    try {
        const char* container = format == TExportFormat::Mp4 ? "mp4" : format == TExportFormat::WebM ? "webm" : "gif";
        AVFormatContext* raw = nullptr;
        int result = avformat_alloc_output_context2(&raw, nullptr, container, nullptr);
        if (result < 0 || raw == nullptr) s.Fail(result);
        s.Container.reset(raw);

        const AVCodec* codec = nullptr;
        // Full colour resolution: the scene's lines and dots are one pixel
        // wide, and halving the colour planes (4:2:0) greys them out (a
        // picture comes back at 30 dB instead of 40). It needs H.264's High
        // 4:4:4 profile and VP9's profile 1, which not every browser plays.
        AVPixelFormat pixelFormat = AV_PIX_FMT_YUV444P;
        switch (format) {
            case TExportFormat::Mp4: codec = avcodec_find_encoder_by_name("libx264"); break;
            case TExportFormat::WebM: codec = avcodec_find_encoder_by_name("libvpx-vp9"); break;
            default:
                codec = avcodec_find_encoder(AV_CODEC_ID_GIF);
                pixelFormat = AV_PIX_FMT_PAL8;
                break;
        }
        if (codec == nullptr) throw Exception("No encoder for " + ExportExtension(format) + " videos is installed");

        s.Encoder.reset(avcodec_alloc_context3(codec));
        AVCodecContext& encoder = *s.Encoder;
        encoder.width = width;
        encoder.height = height;
        encoder.pix_fmt = pixelFormat;
        encoder.time_base = AVRational{1, framesPerSecond};
        encoder.framerate = AVRational{framesPerSecond, 1};
        encoder.gop_size = 2 * framesPerSecond;
        encoder.thread_count = 0;  // as many as the machine has
        if (format != TExportFormat::Gif) {
            // The conversion below uses the coefficients of BT.601 in the video range.
            encoder.colorspace = AVCOL_SPC_SMPTE170M;
            encoder.color_primaries = AVCOL_PRI_SMPTE170M;
            encoder.color_trc = AVCOL_TRC_SMPTE170M;
            encoder.color_range = AVCOL_RANGE_MPEG;
        }
        // Has to be set before avcodec_open2, which then puts the codec's headers into extradata;
        // containers with this flag store them once in their own header.
        if (s.Container->oformat->flags & AVFMT_GLOBALHEADER) encoder.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        if (format == TExportFormat::Mp4) {
            // Thin lines on a dark sky need a low constant rate factor; "veryfast"
            // keeps the encoder as quick as the painting.
            av_dict_set(&options, "preset", "veryfast", 0);
            av_dict_set(&options, "crf", "12", 0);
        } else if (format == TExportFormat::WebM) {
            av_dict_set(&options, "crf", "12", 0);
            av_dict_set(&options, "b", "0", 0);
            av_dict_set(&options, "deadline", "realtime", 0);
            av_dict_set(&options, "cpu-used", "8", 0);
            av_dict_set(&options, "row-mt", "1", 0);
        }
        result = avcodec_open2(&encoder, codec, &options);
        // avcodec_open2 leaves the options it did not use in the dictionary; freeing it before the
        // check keeps a failure from leaking it.
        av_dict_free(&options);
        if (result < 0) s.Fail(result);

        s.Stream = avformat_new_stream(s.Container.get(), nullptr);
        if (s.Stream == nullptr) s.Fail(AVERROR(ENOMEM));
        s.Stream->time_base = encoder.time_base;
        s.Stream->avg_frame_rate = encoder.framerate;
        result = avcodec_parameters_from_context(s.Stream->codecpar, &encoder);
        if (result < 0) s.Fail(result);

        constexpr int IoBufferBytes = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(IoBufferBytes));
        if (buffer == nullptr) s.Fail(AVERROR(ENOMEM));
        // On success the context owns the buffer; only on failure is it freed here.
        s.Io.reset(avio_alloc_context(buffer, IoBufferBytes, 1, &s, nullptr, &TState::WritePacket, &TState::Seek));
        if (!s.Io) {
            av_free(buffer);
            s.Fail(AVERROR(ENOMEM));
        }
        s.Container->pb = s.Io.get();
        s.Container->flags |= AVFMT_FLAG_CUSTOM_IO;
        result = avformat_write_header(s.Container.get(), nullptr);
        if (result < 0) s.Fail(result);
        s.HeaderWritten = true;

        s.Frame.reset(av_frame_alloc());
        s.Packet.reset(av_packet_alloc());
        if (!s.Frame || !s.Packet) s.Fail(AVERROR(ENOMEM));
        s.Frame->format = pixelFormat;
        s.Frame->width = width;
        s.Frame->height = height;
        result = av_frame_get_buffer(s.Frame.get(), 0);
        if (result < 0) s.Fail(result);
        if (format != TExportFormat::Gif) {
            // Same size in and out: only the colours are converted. On a little-endian machine
            // 0xAARRGGBB lies in memory as the bytes B, G, R, A, which is BGRA.
            s.Scale.reset(sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, pixelFormat,
                                         SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr,
                                         nullptr));
            if (!s.Scale) s.Fail(AVERROR(ENOMEM));
        }
    } catch (...) {
        s.Container.reset();
        s.RemoveTemporary();
        throw;
    }
}

TVideoFile::~TVideoFile() {
    if (state_->Finished) return;
    // The muxer lets go of the packets it holds only at the file's end,
    // which goes into the temporary file about to be removed.
    if (state_->HeaderWritten) av_write_trailer(state_->Container.get());
    state_->RemoveTemporary();
}

int TVideoFile::FramesWritten() const {
    return state_->Frames;
}

void TVideoFile::AddFrame(const std::uint32_t* pixels, std::ptrdiff_t stride) {
    TState& s = *state_;
    if (s.Finished) throw Exception("Error Writing Video File " + s.FileName + ": the file is complete");
    // The encoder may still hold the last picture's buffers, and writing into them would change a
    // frame not yet encoded. This gives the frame its own buffers when they are shared.
    int result = av_frame_make_writable(s.Frame.get());
    if (result < 0) s.Fail(result);
    if (s.Format == TExportFormat::Gif) {
        s.Palette.Map(pixels, stride, s.Width, s.Height, s.Frame->data[0], s.Frame->linesize[0],
                      reinterpret_cast<std::uint32_t*>(s.Frame->data[1]));
    } else {
        const auto* source = reinterpret_cast<const std::uint8_t*>(pixels);
        // stride counts pixels, libswscale wants bytes: 1920 pixels are 7680 bytes.
        const int sourceLineSize = static_cast<int>(stride * 4);
        sws_scale(s.Scale.get(), &source, &sourceLineSize, 0, s.Height, s.Frame->data, s.Frame->linesize);
    }
    // Timestamps count in the encoder's time base, one frame's duration, so they run 0, 1, 2 and
    // so on.
    s.Frame->pts = s.Frames;
    s.Encode(s.Frame.get());
    ++s.Frames;
}

void TVideoFile::Finish() {
    TState& s = *state_;
    if (s.Finished) return;
    s.Encode(nullptr);
    int result = av_write_trailer(s.Container.get());
    if (result < 0) s.Fail(result);
    avio_flush(s.Io.get());
    if (s.Io->error < 0) s.Fail(s.Io->error);
    // Synced before the rename, so that a crash just after it does not leave the target's name on
    // incomplete data.
    if (::fsync(s.Descriptor) != 0) {
        s.WriteErrno = errno;
        s.Fail(AVERROR(errno));
    }
    // rename replaces the target in one step; the descriptor, and with it the lock, stays open
    // until that is done.
    if (::rename(s.Temporary.c_str(), s.Target.c_str()) != 0) {
        throw Exception("Could not create file " + s.FileName + ": " + std::strerror(errno));
    }
    ::close(s.Descriptor);
    s.Descriptor = -1;
    s.Finished = true;
}

}  // namespace kestrane
