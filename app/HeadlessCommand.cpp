/*
 * Carries out the orrery's command line without a window: it paints pictures, frame sequences and
 * videos, prints a body's monitor table and writes the scene out. RunHeadlessCommand passes
 * spacecraft-file and event lines to their own commands; for the rest, ParseOptions turns the
 * words into a TOptions and checks how they combine before an engine exists. One TSolarSystem then
 * goes through loading, ApplySceneOptions, rendering, monitoring and the document outputs, in that
 * order, each step working on what the last one left. Errors travel as exceptions whose type
 * decides the exit status.
 */
#include "app/HeadlessCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <QGuiApplication>

#include "app/AnimationExport.h"
#include "app/DocumentCommands.h"
#include "app/EventsCommand.h"
#include "app/ExportFormat.h"
#include "app/FramePattern.h"
#include "app/FrameSink.h"
#include "app/ImageExport.h"
#include "app/MakeSpcCommand.h"
#include "app/OtherObjects.h"
#include "app/Settings.h"
#include "app/TimeSteps.h"
#include "app/VideoFile.h"
#include "app/ViewControls.h"
#include "catalogue/CatalogueTable.h"
#include "catalogue/RecordElements.h"
#include "engine/SolarSystem.h"
#include "engine/WorkerPool.h"
#include "engine/qt/ImageFiles.h"
#include "ephemeris/Conics.h"
#include "ephemeris/Elements.h"
#include "foundation/Errors.h"
#include "foundation/NumberText.h"
#include "foundation/ProgramFolders.h"
#include "foundation/Text.h"
#include "model/ValueRanges.h"
#include "windows/MonitorTable.h"

namespace kestrane {

namespace {

// These limits are repeated as plain numbers in the error texts of ParseOptions, so a change here
// needs the same change there.
constexpr int MinImageSize = 16;
constexpr int MaxImageSize = 8000;
constexpr long MaxFrames = 100000;
// zlib's fastest level: a frame sequence is written for speed (its files
// take nearly twice the bytes of the default level 6).
constexpr int SequencePngCompression = 1;

// Ends the command with the usage status. The parsers throw it, but so do later steps that need
// the scene, such as PrintMonitor for a body the scene lacks.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture or video that cannot be made as asked (a file type we do not
// write, a size or frame count or rate out of range): the command line is
// well formed but its export fails, exit status 1 like a file that cannot be
// written.
class EExportRequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command line as typed, before it touches an engine. An empty optional means that the option
// was not given, so the value of the document or of the engine stays in force. The checks at the
// end of ParseOptions also need to tell "not given" from a default.
struct TOptions {
    std::optional<std::string> RenderFile;  // a file name, or with --frames a pattern
    int Size = 500;
    std::optional<long> Frames;
    std::optional<int> PngLevel;         // zlib's 0 .. 9
    std::optional<int> FramesPerSecond;  // of a video; 25 when not given
    std::optional<Extended> Step;        // time units per frame
    std::optional<std::int32_t> Unit;    // a time unit code (app/TimeSteps.h)
    std::optional<std::string> MonitorBody;
    std::optional<Extended> JD;
    std::optional<std::string> DateText;
    std::optional<std::string> TimeText;
    std::optional<int> Center;
    std::optional<Extended> Dim;
    std::optional<TPlane> Plane;
    std::optional<Extended> RotX, RotZ;
    std::optional<int> GridMode;
    // Each pair is a flag inside TSolarSystem and the value to give it, in the order typed.
    // ApplySceneOptions sets them one after another, so with --names and a later --no-names the
    // names end up off.
    std::vector<std::pair<bool TSolarSystem::*, bool>> SwitchValues;
    std::vector<std::string> SpacecraftFiles;
    std::vector<std::string> MinorBodies;
    bool Kepler = false;    // two-body motion for the minor bodies
    bool NoDeltaT = false;  // the theories get the date as UT
    std::vector<TTrack> Tracks;
    TDocumentOptions Document;  // DOCUMENT, --scene, --save
};

// Reads a finite number written with a decimal point. Refusing NaN here matters to the range
// checks of the callers: both "less than the minimum" and "more than the maximum" are false for
// NaN, so a check such as the one for --dim would let it through.
Extended ParseNumber(const std::string& option, const std::string& text) {
    const auto value = ParseReal(text, '.');
    if (!value || !std::isfinite(*value)) throw EUsageError(option + ": not a number: " + text);
    return *value;
}

// Ignores letter case. The result is a planet's index as PlanetName counts them, or SunCenter;
// ApplySceneOptions hands it to SetCenterObject as it is.
int ParseCenter(const std::string& text) {
    if (LowerCase(text) == "sun") return SunCenter;
    for (int i = 0; i < PlanetCount; ++i) {
        if (LowerCase(text) == LowerCase(PlanetName(i))) return i;
    }
    throw EUsageError("--center: not the Sun or a planet: " + text);
}

TPlane ParsePlane(const std::string& text) {
    const std::string p = LowerCase(text);
    if (p == "xy") return TPlane::XY;
    if (p == "xz") return TPlane::XZ;
    if (p == "zy") return TPlane::ZY;
    if (p == "3d") return TPlane::D3;
    throw EUsageError("--plane: use xy, xz, zy or 3d, not " + text);
}

std::int32_t ParseUnit(const std::string& text) {
    const std::string u = LowerCase(text);
    if (u == "m") return MinuteUnit;
    if (u == "h") return HourUnit;
    if (u == "d") return DayUnit;
    if (u == "y") return SiderealYearUnit;
    throw EUsageError("--unit: use m, h, d or y, not " + text);
}

// "BODY" or "BODY,DAYS": a track over DAYS (default 60) either side of the date.
TTrack ParseTrack(const std::string& text) {
    TTrack track;
    // Splits at the last comma: "Mars,30" gives the body "Mars" and a half span of 30 days.
    // Without a comma, substr takes the whole text as the body and HalfSpan keeps its default.
    const auto comma = text.rfind(',');
    track.Body = text.substr(0, comma);
    if (comma != std::string::npos) {
        track.HalfSpan = ParseNumber("--track", text.substr(comma + 1));
        if (!(track.HalfSpan > 0) || track.HalfSpan > TTrack::MaxHalfSpan) {
            throw EUsageError("--track: DAYS from more than 0 to 36525");
        }
    }
    if (track.Body.empty()) throw EUsageError("--track: BODY[,DAYS]");
    // Comes after the span is read, because the step is derived from the half span actually used
    // and not from the default one.
    track.Step = DefaultTrackStep(track.HalfSpan);
    return track;
}

// The numbers returned are GridMode values; ApplySceneOptions assigns them to the engine without
// further translation.
int ParseGrid(const std::string& text) {
    const std::string g = LowerCase(text);
    if (g == "none") return 0;
    if (g == "radial") return 1;
    if (g == "rect" || g == "rectangular") return 2;
    throw EUsageError("--grid: use none, radial or rect, not " + text);
}

// Reads the arguments once from left to right, then checks the combinations, which no single
// option can judge while later ones are still unread. When a plain option is given twice the later
// value wins; --track, --spacecraft-file and --minor-body collect their values instead, and a
// second DOCUMENT is an error.
TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Moves i onto the value, so the loop goes on behind it. The next word is taken whatever
        // it looks like, which is what lets "--rotx -30" work. The reference named option still
        // means the option's own word after the step, so ParseNumber can name it in a message.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw EUsageError(option + " needs a value");
            return args[++i];
        };
        if (option == "--render") {
            options.RenderFile = value();
        } else if (option == "--size") {
            const Extended size = ParseNumber(option, value());
            // Comparing with floor refuses fractions: 500.5 has the floor 500 and fails. The range
            // is tested before the cast below, so the int can hold the value. --frames,
            // --png-level and --fps follow the same pattern.
            if (size != std::floor(size) || size < MinImageSize || size > MaxImageSize) {
                throw EExportRequestError("--size: a whole number of pixels from 16 to 8000");
            }
            options.Size = static_cast<int>(size);
        } else if (option == "--frames") {
            const Extended frames = ParseNumber(option, value());
            if (frames != std::floor(frames) || frames < 1 || frames > MaxFrames) {
                throw EExportRequestError("--frames: a whole number of frames from 1 to 100000");
            }
            options.Frames = static_cast<long>(frames);
        } else if (option == "--png-level") {
            const Extended level = ParseNumber(option, value());
            if (level != std::floor(level) || level < 0 || level > 9) {
                throw EUsageError("--png-level: a whole number from 0 (no compression) to 9 (smallest)");
            }
            options.PngLevel = static_cast<int>(level);
        } else if (option == "--fps") {
            const Extended fps = ParseNumber(option, value());
            if (fps != std::floor(fps) || fps < TVideoFile::MinFramesPerSecond ||
                fps > TVideoFile::MaxFramesPerSecond) {
                throw EExportRequestError("--fps: a whole number of frames per second from 1 to 120");
            }
            options.FramesPerSecond = static_cast<int>(fps);
        } else if (option == "--step") {
            options.Step = ParseNumber(option, value());
        } else if (option == "--unit") {
            options.Unit = ParseUnit(value());
        } else if (option == "--monitor") {
            options.MonitorBody = value();
        } else if (option == "--jd") {
            options.JD = ParseNumber(option, value());
        } else if (option == "--date") {
            options.DateText = value();
        } else if (option == "--time") {
            options.TimeText = value();
        } else if (option == "--center") {
            options.Center = ParseCenter(value());
        } else if (option == "--dim") {
            options.Dim = ParseNumber(option, value());
            // The L suffix makes the lower limit a long double, so a typed 0.001 is not compared
            // with the coarser double nearest to it.
            if (*options.Dim < 0.001L || *options.Dim > 100) throw EUsageError("--dim: from 0.001 to 100 AU");
        } else if (option == "--plane") {
            options.Plane = ParsePlane(value());
        } else if (option == "--rotx") {
            options.RotX = ParseNumber(option, value());
        } else if (option == "--rotz") {
            options.RotZ = ParseNumber(option, value());
        } else if (option == "--grid") {
            options.GridMode = ParseGrid(value());
        } else if (option == "--track") {
            options.Tracks.push_back(ParseTrack(value()));
        } else if (option == "--spacecraft-file") {
            options.SpacecraftFiles.push_back(value());
        } else if (option == "--minor-body") {
            options.MinorBodies.push_back(value());
        } else if (option == "--kepler") {
            options.Kepler = true;
        } else if (option == "--no-delta-t") {
            options.NoDeltaT = true;
        } else if (ParseDocumentOption(args, i, options.Document)) {
            // ParseDocumentOption has already moved i past a file name. It returns false for a
            // "--" word it does not know, so the switches in the next branch still get their turn.
            continue;
        } else {
            bool matched = false;
            for (const TShowSwitch& s : ShowSwitches()) {
                if (option == "--" + std::string(s.Option) || option == "--no-" + std::string(s.Option)) {
                    // The value is false only for a word that begins with "--no-". The final dash
                    // matters: "--nodes" begins with "--no" but not with "--no-", so it switches
                    // the nodes on, while "--no-nodes" switches them off.
                    options.SwitchValues.emplace_back(s.Flag, option.rfind("--no-", 0) != 0);
                    matched = true;
                }
            }
            if (!matched) throw EUsageError("unknown option " + option + " (see --help)");
        }
    }
    if (options.JD && (options.DateText || options.TimeText)) {
        throw EUsageError("--jd cannot be combined with --date or --time");
    }
    // A document alone is not enough here, because HasCommand looks at --scene and --save and not
    // at the document.
    if (!options.RenderFile && !options.MonitorBody && !options.Document.HasCommand()) {
        throw EUsageError("nothing to do: give --render, --monitor, --scene or --save");
    }
    // Ends with status 1, as a refused export. Once this has passed, a given RenderFile has a
    // known format, which the checks below and RenderImages build on.
    if (options.RenderFile && !ExportFormatOf(*options.RenderFile)) {
        throw EExportRequestError("--render: the file name must end in " + PictureExtensionList() +
                                  ", or with --frames in " + VideoExtensionList());
    }
    if (options.Frames && !options.RenderFile) throw EUsageError("--frames needs --render PATTERN");
    if ((options.Step || options.Unit) && !options.Frames) throw EUsageError("--step and --unit need --frames");
    if (options.PngLevel && !options.RenderFile) throw EUsageError("--png-level needs --render");
    const std::optional<TExportFormat> format =
        options.RenderFile ? ExportFormatOf(*options.RenderFile) : std::optional<TExportFormat>();
    // Only a picture sequence needs a number field. Without --frames the name is never read as a
    // pattern, so a percent sign in it stays as typed.
    if (format && IsPictureFormat(*format) && options.Frames && !ParseFramePattern(*options.RenderFile)) {
        throw EUsageError("--render: with --frames the file name needs one number field, such as frame-%04d.png");
    }
    if (format && IsVideoFormat(*format)) {
        if (!options.Frames) throw EUsageError("--render: a video (" + VideoExtensionList() + ") needs --frames N");
        // A video is one file, so a name such as "frame-%04d.mp4" is refused. Other percent signs
        // pass: "100%.mp4" is no valid pattern, ParseFramePattern returns nothing, and the name is
        // used as it stands.
        if (ParseFramePattern(*options.RenderFile)) {
            throw EUsageError("--render: a number field names single pictures (" + PictureExtensionList() +
                              "), not a video");
        }
    }
    // format is empty when --render is not given, so this also refuses --fps on its own.
    if (options.FramesPerSecond && !(format && IsVideoFormat(*format))) {
        throw EUsageError("--fps needs --render with a video file (" + VideoExtensionList() + ")");
    }
    return options;
}

// "NAME=EPOCH,INCLINATION,NODE,PERIHELION,A,DAILYMOTION,E,MEANLONGITUDE".
std::unique_ptr<TAsteroid> MakeMinorBody(const std::string& text, TColor color) {
    const auto equals = text.find('=');
    // The name ends at the first "=" and must not be empty. Commas are looked for only behind it,
    // so a name may contain one.
    if (equals == std::string::npos || equals == 0) throw EUsageError("--minor-body: NAME=EPOCH,I,NODE,PERI,A,N,E,L");
    Extended values[8];
    std::size_t start = equals + 1;
    for (int k = 0; k < 8; ++k) {
        const auto comma = text.find(',', start);
        // A comma must follow each of the first seven values and none may follow the eighth. With
        // "X=1,2" the second value (k = 1) has no comma behind it and is refused; with nine values
        // a comma is still found at k = 7, which is refused too.
        if ((comma == std::string::npos) != (k == 7)) throw EUsageError("--minor-body: eight elements are needed");
        // The last value has no comma behind it, so npos is passed as the length and substr takes
        // the rest of the text.
        values[k] = ParseNumber("--minor-body", text.substr(start, comma == std::string::npos ? comma : comma - start));
        start = comma + 1;
    }
    // The values are placed by position, so the order in the option's text has to stay the order
    // of the fields in TOrbitalElements.
    const TOrbitalElements elements{values[0], values[1], values[2], values[3],
                                    values[4], values[5], values[6], values[7]};
    const std::string problem = ElementsOutOfRange(elements);
    if (!problem.empty()) throw EUsageError("--minor-body: " + problem + " is outside its range");
    // Values that are each within range can still fail to form an orbit together, so the whole set
    // is tested after the single elements.
    if (!IsConic(elements))
        throw EUsageError("--minor-body: the elements must describe a conic (e >= 0, a perihelion distance above 0)");
    return std::make_unique<TAsteroid>(text.substr(0, equals), elements, color);
}

// The scene date from the options: a Julian Date, or a date and time typed
// as on the Time page (a date without a time means 00:00 UT).
TDateRec SceneDate(const TOptions& options, const TDateRec& now) {
    TDateRec date = now;
    // Without a date option the scene keeps its date (now, or the document's,
    // which may lie anywhere in the engine's range).
    if (!options.JD && !options.DateText && !options.TimeText) return date;
    if (options.JD) {
        if (!IsSceneJD(*options.JD)) throw EUsageError("--jd: from 990924.5 to 3912515.5");
        date = JDToDateRec(0, *options.JD);
    } else {
        // The Time page's parsers, with their messages; a rejected text is a usage error.
        try {
            if (options.DateText) {
                // Cleared before the date is read, so that --date alone means midnight. With
                // --time alone this branch is skipped, and the time goes onto the date the scene
                // already has.
                date.Hour = date.Minute = date.Second = 0;
                ParseDate(*options.DateText, date);
            }
        } catch (const Exception& e) {
            throw EUsageError(std::string("--date: ") + e.what());
        }
        try {
            if (options.TimeText) ParseTime(*options.TimeText, date);
        } catch (const Exception& e) {
            throw EUsageError(std::string("--time: ") + e.what());
        }
        // Tested on the finished record, after both texts are in it, so the limits apply to the
        // date and time together.
        if (!IsSceneJD(DateRecToJD(date))) throw EUsageError("the date lies outside the allowed range");
    }
    // The options are given in UT, so an offset taken over from the scene's former date must not
    // remain.
    date.ZoneOffset = 0;
    return date;
}

void ApplySceneOptions(const TOptions& options, TSolarSystem& engine) {
    // The motion model and the time scale are chosen before the bodies and the date go in, so that
    // SetDate below already works with them.
    if (options.Kepler) engine.SetPerturbedMinorBodies(false);
    if (options.NoDeltaT) engine.SetApplyDeltaT(false);
    for (const auto& file : options.SpacecraftFiles) {
        // Spacecraft and minor bodies are added ahead of the tracks below, so that --track can
        // name a body which the same command line brings in.
        engine.SpacecraftsList.AddFromFile(file, engine.GetObjectColor(SpacecraftColorSlot));
    }
    for (const auto& body : options.MinorBodies) {
        engine.AsteroidsList.Add(MakeMinorBody(body, engine.GetObjectColor(MinorBodyColorSlot)));
    }
    // As at the main window's start, the date goes through SetDate, which
    // decides whether minor bodies may be shown.
    engine.SetDate(SceneDate(options, engine.Date()));
    if (options.Center) engine.SetCenterObject(*options.Center);
    if (options.Dim) engine.SetDim(*options.Dim);
    if (options.Plane) engine.SetPlane(*options.Plane);
    if (options.RotX) engine.SetRotX(*options.RotX);
    if (options.RotZ) engine.SetRotZ(*options.RotZ);
    for (const auto& [flag, on] : options.SwitchValues) engine.*flag = on;
    for (const TTrack& track : options.Tracks) {
        // An unknown body stops the command here, before anything is painted, instead of leaving a
        // track that has no path.
        if (!engine.CanTrack(track.Body)) {
            throw EUsageError("--track: no planet, satellite, named minor body or spacecraft called " + track.Body +
                              " in the scene");
        }
        engine.Tracks.push_back(track);
    }
    // Assigned only when given; otherwise the grid of the document, or the engine's own, stays as
    // it is.
    if (options.GridMode) engine.GridMode = *options.GridMode;
}

// Qt's own chatter (fonts, runtime folders) stays off the command line's error stream.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// The dates of the frames: the scene's date, then each a step later, as the
// Time page's up arrow steps. A usage error when one would leave the dates
// the program shows.
std::vector<TDateRec> FrameDates(const TOptions& options, const TDateRec& first, const TWindowBlock& window) {
    // --step and --unit override the document's window block one by one, so giving just one of
    // them keeps the other from the document. Only the low byte of the stored unit is used as the
    // unit code.
    const Extended step = options.Step.value_or(window.TimeStep);
    const std::int32_t unit = options.Unit.value_or(window.TimeUnit & 0xFF);
    std::vector<TDateRec> dates{first};
    // Starts at 2 because the first date is already in the list, which also makes the number in
    // the message count from 1 like the file names. Each date is stepped from the one before:
    // three frames a day apart from 2003/1/5 give 1/5, 1/6 and 1/7. Without --frames the loop does
    // not run and one date is left.
    for (long frame = 2; frame <= options.Frames.value_or(1); ++frame) {
        const std::optional<TDateRec> next = SteppedDate(dates.back(), step, unit, true);
        if (!next) {
            throw EUsageError("--frames: frame " + std::to_string(frame) + " would lie outside the allowed dates");
        }
        dates.push_back(*next);
    }
    return dates;
}

// Paints the frames into the --render video; nothing is left under its name
// when a frame fails.
void RenderVideo(TSolarSystem& engine, const TOptions& options, const std::vector<TDateRec>& dates) {
    // The number of frames is not part of the request; it follows from the length of dates.
    TAnimationRequest request;
    request.FileName = *options.RenderFile;
    request.Size = options.Size;
    request.FramesPerSecond = options.FramesPerSecond.value_or(TAnimationRequest::DefaultFramesPerSecond);
    WriteAnimation(engine, request, dates);
}

// Paints the scene into the --render file, or into one file per frame.
void RenderImages(TSolarSystem& engine, const TOptions& options, const TWindowBlock& window) {
    // Worked out first, so a frame outside the allowed dates ends the command before Qt is started
    // or a picture is written.
    const std::vector<TDateRec> dates = FrameDates(options, engine.Date(), window);
    std::unique_ptr<QGuiApplication> app;
    // Qt allows one application object per process, so one that already exists is used. The
    // platform variable and the message handler are set before the constructor, because Qt chooses
    // its platform and may already print messages there.
    if (QGuiApplication::instance() == nullptr) {
        // Pictures are made without a screen, the same on every machine.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QuietQtMessages);
        // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so they
        // are static rather than locals of this block, which ends before the application does.
        static int argc = 1;
        static char name[] = "orrery";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Can be dereferenced without a test, since ParseOptions has refused file names without a
    // known extension.
    const TExportFormat format = *ExportFormatOf(*options.RenderFile);
    if (IsVideoFormat(format)) {
        RenderVideo(engine, options, dates);
        return;
    }
    if (!options.Frames) {
        // Raster pictures are painted into an image and then encoded, which is where the PNG level
        // applies. SVG and PDF are written by WriteExportPicture and take no level.
        if (format == TExportFormat::Png || format == TExportFormat::Bmp) {
            const QImage image = PaintExportImage(engine, options.Size, engine.Date());
            WriteImageFile(*options.RenderFile, image, options.PngLevel.value_or(DefaultPngCompression));
        } else {
            WriteExportPicture(engine, options.Size, engine.Date(), *options.RenderFile);
        }
        return;
    }
    // ParseOptions has already refused a picture sequence whose name holds no number field, so the
    // pattern exists here.
    const TFramePattern pattern = *ParseFramePattern(*options.RenderFile);
    if (IsVectorFormat(format)) {
        for (std::size_t k = 0; k < dates.size(); ++k) {
            // The first date is the one the engine already has, so nothing is set for k = 0. The
            // file numbers start at 1, hence k + 1.
            if (k > 0) engine.SetDate(dates[k]);
            WriteExportPicture(engine, options.Size, engine.Date(), FrameFileName(pattern, static_cast<long>(k + 1)));
        }
        return;
    }
    // A sequence of pictures: each frame encoded and written on the sink's
    // threads while the next is painted, with fast compression unless told
    // otherwise. No picture of a frame's date comes after it, so the
    // catalogue keeps no positions.
    const int level = options.PngLevel.value_or(SequencePngCompression);
    const bool keep = engine.AsteroidsFullList.KeepsPositions();
    engine.AsteroidsFullList.SetKeepPositions(false);
    const std::size_t encoders = TFrameSink::DefaultEncoders();
    // Two steps per frame: the first function turns an image into file bytes and may run on
    // several threads at once, the second writes the bytes, one frame at a time and in order. Both
    // add 1 because the sink counts from 0. They refer to pattern and level, which are declared
    // earlier and so outlive the sink. With 8 hardware threads there are 4 encoders, and at most 8
    // frames are held at once.
    TFrameSink sink(
        [&](const QImage& image, long frame) {
            return EncodeImageFile(FrameFileName(pattern, frame + 1), image, level);
        },
        [&](TFrameSink::TEncoded bytes, long frame) { WriteImageBytes(FrameFileName(pattern, frame + 1), bytes); },
        encoders, 2 * encoders);
    for (std::size_t k = 0; k < dates.size(); ++k) {
        if (k > 0) engine.SetDate(dates[k]);
        // Painting stays on this thread, because all frames share the one engine and its date. Put
        // waits when the sink is full, and raises the error of an earlier frame that failed, which
        // ends the sequence.
        sink.Put(PaintExportImage(engine, options.Size, engine.Date()));
    }
    // Waits for the last files and raises a failure among them. Without this call the sink's
    // destructor would drop the frames not yet written.
    sink.Finish();
    engine.AsteroidsFullList.SetKeepPositions(keep);
}

// "Show all objects" of a document: every body of the catalogue table the
// document names (its folder, else the program's folder when that folder is
// gone; the default table when it names none).
void ShowDocumentCatalogue(TSolarSystem& engine, const TWindowBlock& window) {
    std::error_code error;
    TCatalogueTable table;
    // The error code version of is_directory reports a bad or missing path as false instead of
    // throwing, so such a path leads to the program's folder.
    table.SetDatabase(std::filesystem::is_directory(window.Database, error) ? window.Database : ProgramPath());
    table.SetTableName(window.Table.empty() ? std::string(DefaultCatalogueTable) : window.Table);
    table.Open();
    TCatalogueBodies bodies;
    // Reads into a local collection first; the move below then hands it to the engine without
    // copying the whole table.
    ReadAllElements(table, bodies, RunOnSharedPool);
    // Computed with the scene's date, which the scene options set next.
    FillAllBodies(engine, std::move(bodies), engine.GetObjectColor(MinorBodyColorSlot));
}

void PrintMonitor(const TSolarSystem& engine, const std::string& body, std::ostream& out) {
    TMonitorTable table;
    // Set before Refresh, so that the values are printed with a decimal point for other programs
    // to read.
    table.DecimalSeparator = '.';
    table.Refresh(engine);
    const auto& entries = table.Entries();
    // The name is looked up, ignoring letter case, before Choose is called, so an unknown body
    // becomes a usage error rather than a table for something else.
    const bool known = std::any_of(entries.begin(), entries.end(),
                                   [&](const TMonitorEntry& e) { return LowerCase(e.Text) == LowerCase(body); });
    if (!known) throw EUsageError("--monitor: no body named " + body + " in the scene");
    table.Choose(body);
    // One row per line, with a tab between label and value.
    for (const auto& row : table.Rows()) out << row.Label << '\t' << row.Value << '\n';
}

}  // namespace

std::string HeadlessUsage() {
    // One string made of adjoining literals. Options, limits and defaults are typed by hand here,
    // so a change in ParseOptions or in a constant has to be carried over, for example the default
    // size of 500 in TOptions.
    return "Usage: orrery [JD] [DOCUMENT]\n"
           "       orrery [DOCUMENT] --render FILE [--size N] [SCENE OPTIONS]\n"
           "       orrery [DOCUMENT] --render PATTERN --frames N [--step VALUE] [--unit m|h|d|y]\n"
           "              [--size N] [--png-level L] [SCENE OPTIONS]\n"
           "       orrery [DOCUMENT] --render VIDEO --frames N [--step VALUE] [--unit m|h|d|y]\n"
           "              [--fps F] [--size N] [SCENE OPTIONS]\n"
           "       orrery [DOCUMENT] --monitor BODY [SCENE OPTIONS]\n"
           "       orrery [DOCUMENT] [--scene] [--save FILE] [SCENE OPTIONS]\n"
           "       orrery --make-spc TABLE OUT.spc --name NAME [...]\n"
           "       orrery [DOCUMENT] --events --from DATE --to DATE [--bodies LIST] [--kinds LIST]\n"
           "              [--apparent]\n"
           "Kestrane, a digital orrery. Without options it opens its main window on the\n"
           "document (else the last scene) at the Julian Date JD when one is given; the\n"
           "options below run it without windows.\n"
           "\n"
           "  --render FILE        paint the scene into an N x N image, as the image export\n"
           "                       does; PNG, BMP, SVG or PDF by the extension of FILE.\n"
           "                       A document with \"Show all objects\" on shows every\n"
           "                       body of the catalogue table it names\n"
           "  --size N             side of the image in pixels (default 500)\n"
           "  --frames N           paint N pictures, the first at the scene's date, each\n"
           "                       next one a step later; PATTERN holds one number field,\n"
           "                       e.g. frame-%04d.png, which counts the frames from 1\n"
           "  --png-level L        PNG compression from 0 (none) to 9 (smallest); default 1\n"
           "                       (fast) with --frames, else 6\n"
           "  --render VIDEO --frames N [--fps F]\n"
           "                       paint the N frames into one video: .mp4 (H.264),\n"
           "                       .webm (VP9) or .gif, F frames per second (1 to 120,\n"
           "                       default 25)\n"
           "  --step VALUE         time units per step (default: the document's step, else 1)\n"
           "  --unit U             m minutes, h hours, d days, y sidereal years (default:\n"
           "                       the document's unit, else days)\n"
           "  --monitor BODY       print the monitor table of BODY: its list text, e.g.\n"
           "                       Mars, Moon, \"Io (J I)\", or a minor body's name\n"
           "  DOCUMENT             a .sky document to load first; without one the scene\n"
           "                       starts as the program does (now, default view)\n"
           "  --scene              print the scene as JSON\n"
           "  --save FILE          write the scene as a version 1.7 document\n"
           "  --make-spc ...       build a spacecraft file (orrery --make-spc --help)\n"
           "  --events             print the events from --from to --to (dates as on the\n"
           "                       Time page, UT, optionally with a time: \"2026/1/1 12:00\")\n"
           "                       as CSV: date_ut,kind,bodies,value,unit. --bodies: planets,\n"
           "                       Moon and the document's minor bodies, comma-separated\n"
           "                       (default: the planets); --kinds: sun, elongation,\n"
           "                       conjunction, approach, apsis, node (default: all);\n"
           "                       --apparent: with light time and aberration, as almanacs\n"
           "  --help               show this text\n"
           "\n"
           "Scene options, applied in this order to the start scene:\n"
           "  --jd JD              Julian Date (UT) of the scene\n"
           "  --date TEXT          date as typed on the Time page, e.g. 2003/1/5\n"
           "  --time TEXT          time of day (UT) as typed on the Time page, e.g. 9:05;\n"
           "                       00:00 when only --date is given, else the present time\n"
           "  --center NAME        Sun or a planet name\n"
           "  --dim AU             half width of the view, 0.001 to 100 (default 2)\n"
           "  --plane P            xy, xz, zy or 3d (default 3d)\n"
           "  --rotx DEG, --rotz DEG  rotation of the 3D view\n"
           "  --grid G             none, radial or rect (default rect)\n"
           "  --names --orbits --sun --spacecraft --axes --rotation --perpendiculars\n"
           "  --apsides --nodes --lines --satellites --planetocentric\n"
           "                       switch a part of the picture on; --no-NAME switches it off\n"
           "  --track BODY[,DAYS]  draw the path of a planet, satellite, named minor body\n"
           "                       or spacecraft over DAYS (default 60) either side of\n"
           "                       the date, as seen from the centre (a satellite: from\n"
           "                       its planet), with dated marks (repeatable)\n"
           "  --spacecraft-file F  add the spacecraft of the .spc file F (repeatable)\n"
           "  --minor-body NAME=EPOCH,I,NODE,PERI,A,N,E,L\n"
           "                       add a minor body with these elements (degrees, AU,\n"
           "                       degrees per day; repeatable); for e > 1, A < 0, and for\n"
           "                       e = 1, A is the perihelion distance\n"
           "  --kepler             move the minor bodies on the conics of their elements,\n"
           "                       without the planets' pull (the old motion)\n"
           "  --no-delta-t         give the theories the date as it is (UT), without\n"
           "                       Delta T = TT - UT (the old time scale)\n"
           "\n"
           "Exit status: 0 success, 2 usage error, 1 any other error.\n";
}

int RunHeadlessCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help is given for an empty line, or when --help is the only argument. Among other arguments
    // it reaches ParseOptions, or the command that takes over the line, like any other word.
    if (args.empty() || (args.size() == 1 && args[0] == "--help")) {
        out << HeadlessUsage();
        return kHeadlessOk;
    }
    // Recognised only as the first word, while --events may stand anywhere. Both are passed on
    // before ParseOptions, which does not know their options and would refuse them.
    if (args[0] == "--make-spc") return RunMakeSpcCommand(args, out, err);
    if (IsEventsCommandLine(args)) return RunEventsCommand(args, out, err);
    try {
        const TOptions options = ParseOptions(args);
        TSolarSystem engine;
        TDocumentSession session;
        // The folders are looked up only when a document is named. Otherwise the empty value is
        // enough, because LoadDocumentOption returns before it uses them.
        const TSpacecraftFolders folders =
            options.Document.Document ? ProgramSpacecraftFolders() : TSpacecraftFolders{};
        if (LoadDocumentOption(options.Document, engine, folders, session, err) != 0) return kHeadlessFailed;
        // Reading a whole catalogue table is kept for pictures; --monitor or --scene without
        // --render does not load it. It needs the document's window block, so it comes after the
        // load.
        if (options.RenderFile && session.Document.Window.ShowAllObjects) {
            ShowDocumentCatalogue(engine, session.Document.Window);
        }
        // Follows the load, so the options override what the document has set.
        ApplySceneOptions(options, engine);
        // A sequence of pictures leaves the engine at the date of its last frame, and --monitor,
        // --scene and --save run after it on the same engine.
        if (options.RenderFile) RenderImages(engine, options, session.Document.Window);
        if (options.MonitorBody) PrintMonitor(engine, *options.MonitorBody, out);
        // Turns the plain 0 or 1 of the outputs into the exit codes used by the commands.
        return RunDocumentOutputs(options.Document, engine, session, out, err) == 0 ? kHeadlessOk : kHeadlessFailed;
    } catch (const EDocumentUsageError& e) {
        // This handler and the next must stand before the one for std::exception: both types
        // derive from it, and the first match wins. EExportRequestError has no handler of its own,
        // so it reaches the last one and gives the status of a failed export.
        err << "orrery: " << e.what() << '\n';
        return kHeadlessUsageError;
    } catch (const EUsageError& e) {
        err << "orrery: " << e.what() << '\n';
        return kHeadlessUsageError;
    } catch (const std::exception& e) {
        err << "orrery: " << e.what() << '\n';
        return kHeadlessFailed;
    }
}

}  // namespace kestrane
