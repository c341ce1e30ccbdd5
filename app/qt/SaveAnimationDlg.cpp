/*
 * Collects the settings of an animation, checks them and writes the video on a worker thread while
 * the dialog stays responsive. Prepare fills the fields and sets the scene's date; Start turns
 * them into a request, frame dates and an engine, and hands these to the thread. The thread
 * reports back through queued calls to ShowProgress and finally Ended, which joins it and frees
 * the fields. cancelled_ is the one signal in the other direction: reject and the destructor set
 * it, and the writer polls it.
 */
#include "app/qt/SaveAnimationDlg.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/TimeSteps.h"
#include "app/VideoFile.h"
#include "app/qt/FileTypeExtension.h"
#include "foundation/Errors.h"
#include "foundation/NumberText.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

// Their order is the order in the unit box, and each value is stored as its item's data, where
// Prepare and Request look it up.
constexpr std::uint8_t Units[] = {MinuteUnit, HourUnit, DayUnit, SiderealYearUnit, TropicalYearUnit};

// Each control is named as it is captioned, for the keyboard and screen readers.
void Named(QWidget* widget, const char* objectName, const QString& caption) {
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(caption);
}

}  // namespace

TSaveAnimationDlg::TSaveAnimationDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaveAnimationDlg"));
    setWindowTitle(QStringLiteral("Save animation"));

    QToolButton* browse = BuildFileFields();
    BuildPictureFields();
    LayOut(browse);

    // The slots call these functions through the members, so replacing one later takes effect at
    // the next use.
    UseStandardServices();

    connect(browse, &QToolButton::clicked, this, GuardedSlot([this] {
                if (const auto chosen = ChooseFile(ToStdString(fileName_->text())))
                    fileName_->setText(ToQString(*chosen));
            }));
    connect(byCount_, &QRadioButton::toggled, frames_, &QWidget::setEnabled);
    connect(byEnd_, &QRadioButton::toggled, endDate_, &QWidget::setEnabled);
    // byCount_ was checked before the connections above existed, so no toggled signal has set this
    // first state.
    endDate_->setEnabled(false);
    connect(save_, &QPushButton::clicked, this, GuardedSlot([this] { Start(); }));
    connect(cancel_, &QPushButton::clicked, this, GuardedSlot([this] { CancelOrClose(); }));
}

QToolButton* TSaveAnimationDlg::BuildFileFields() {
    fileName_ = new QLineEdit(this);
    Named(fileName_, "FileNameEdit", QStringLiteral("Video file"));
    fileName_->setMinimumWidth(320);
    fileName_->setPlaceholderText(QStringLiteral(".mp4, .webm or .gif"));
    auto* browse = new QToolButton(this);
    Named(browse, "SBFileName", QStringLiteral("Choose the video file"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Choose the video file"));

    byCount_ = new QRadioButton(QStringLiteral("Number of &frames:"), this);
    Named(byCount_, "RBFrames", QStringLiteral("Number of frames"));
    frames_ = new QSpinBox(this);
    Named(frames_, "SEFrames", QStringLiteral("Number of frames"));
    frames_->setRange(1, static_cast<int>(TAnimationRequest::MaxFrames));
    frames_->setValue(240);
    byEnd_ = new QRadioButton(QStringLiteral("&Until the date:"), this);
    Named(byEnd_, "RBUntil", QStringLiteral("Until the date"));
    endDate_ = new QLineEdit(this);
    Named(endDate_, "EUntil", QStringLiteral("Date of the last frame"));
    endDate_->setPlaceholderText(QStringLiteral("yyyy/mm/dd"));
    byCount_->setChecked(true);
    return browse;
}

void TSaveAnimationDlg::BuildPictureFields() {
    step_ = new QLineEdit(this);
    Named(step_, "EStep", QStringLiteral("Step"));
    unit_ = new QComboBox(this);
    Named(unit_, "CBUnit", QStringLiteral("Unit of the step"));
    for (const std::uint8_t unit : Units) unit_->addItem(ToQString(UnitLabel(unit)), unit);

    size_ = new QSpinBox(this);
    Named(size_, "SESize", QStringLiteral("Picture size (square)"));
    size_->setRange(TAnimationRequest::MinSize, TAnimationRequest::MaxSize);
    size_->setSingleStep(50);
    size_->setValue(500);
    size_->setSuffix(QStringLiteral(" pixels"));
    fps_ = new QSpinBox(this);
    Named(fps_, "SEFps", QStringLiteral("Frame rate"));
    fps_->setRange(TVideoFile::MinFramesPerSecond, TVideoFile::MaxFramesPerSecond);
    fps_->setValue(TAnimationRequest::DefaultFramesPerSecond);
    fps_->setSuffix(QStringLiteral(" frames per second"));

    progress_ = new QProgressBar(this);
    Named(progress_, "ProgressBar", QStringLiteral("Progress"));
    // A range of 0 to 0 would show Qt's moving busy bar; 0 to 1 at 0 shows an empty one.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progressText_ = new QLabel(QStringLiteral(" "), this);
    Named(progressText_, "LProgress", QStringLiteral("Progress"));

    save_ = new QPushButton(QStringLiteral("&Save"), this);
    Named(save_, "SaveBtn", QStringLiteral("Save"));
    save_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    Named(cancel_, "CancelBtn", QStringLiteral("Cancel"));
    cancel_->setAutoDefault(false);
}

void TSaveAnimationDlg::LayOut(QToolButton* browse) {
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileName_, 1);
    fileRow->addWidget(browse);
    auto* stepRow = new QHBoxLayout;
    stepRow->addWidget(step_);
    stepRow->addWidget(unit_);
    auto* form = new QFormLayout;
    auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
    fileLabel->setBuddy(fileName_);
    form->addRow(fileLabel, fileRow);
    form->addRow(byCount_, frames_);
    form->addRow(byEnd_, endDate_);
    auto* stepLabel = new QLabel(QStringLiteral("S&tep:"), this);
    stepLabel->setBuddy(step_);
    form->addRow(stepLabel, stepRow);
    auto* sizeLabel = new QLabel(QStringLiteral("Picture si&ze:"), this);
    sizeLabel->setBuddy(size_);
    form->addRow(sizeLabel, size_);
    auto* fpsLabel = new QLabel(QStringLiteral("Frame &rate:"), this);
    fpsLabel->setBuddy(fps_);
    form->addRow(fpsLabel, fps_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(progress_);
    layout->addWidget(progressText_);
    layout->addLayout(buttons);
    // These are disabled during a run. cancel_ is left out on purpose of the list's use: it must
    // stay usable to stop the thread.
    fields_ = {fileName_, browse, byCount_, frames_, byEnd_, endDate_, step_, unit_, size_, fps_, save_};
}

void TSaveAnimationDlg::UseStandardServices() {
    ChooseFile = [this](const std::string& current) -> std::optional<std::string> {
        QFileDialog files(
            this, QStringLiteral("Save animation"), ToQString(current),
            QStringLiteral("MPEG-4 video, H.264 (*.mp4);;WebM video, VP9 (*.webm);;animated GIF (*.gif)"));
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setDefaultSuffix(QStringLiteral("mp4"));
        ExtensionFollowsFileType(files);
        // No value means the user backed out, and the file field keeps its text.
        if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return std::nullopt;
        return ToStdString(files.selectedFiles().front());
    };
    ShowMessage = [this](const std::string& text) {
        QMessageBox::warning(this, QStringLiteral("Save animation"), ToQString(text));
    };
    // Counts seconds from its first call. The zero point does not matter, since only the
    // difference from startSeconds_ is used.
    Clock = [timer = std::make_shared<QElapsedTimer>()] {
        if (!timer->isValid()) timer->start();
        return static_cast<double>(timer->nsecsElapsed()) * 1e-9;
    };
}

// The thread uses this object, so it must end first. The flag is set before the join; otherwise
// closing would wait for the whole animation. Calls still queued for the dialog are dropped by Qt
// when it is destroyed.
TSaveAnimationDlg::~TSaveAnimationDlg() {
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
}

// Step and unit are taken afresh at every call, while a file name or end date already in its field
// is kept.
void TSaveAnimationDlg::Prepare(const std::string& proposedFile, Extended step, int unit, const TDateRec& first) {
    first_ = first;
    if (fileName_->text().trimmed().isEmpty()) fileName_->setText(ToQString(proposedFile));
    step_->setText(ToQString(FormatGeneral(step)));
    // Only the low byte is looked up. A unit that is not in the box gives -1 and falls back to
    // days.
    const int index = unit_->findData(unit & 0xFF);
    unit_->setCurrentIndex(index >= 0 ? index : unit_->findData(DayUnit));
    if (endDate_->text().isEmpty()) endDate_->setText(ToQString(DateText(first)));
}

// Builds the request from the fields, or returns nothing with the reason in `problem`. Nothing in
// the dialog is changed.
std::optional<TAnimationRequest> TSaveAnimationDlg::Request(std::string& problem) const {
    TAnimationRequest request;
    request.FileName = ToStdString(fileName_->text().trimmed());
    const std::optional<Extended> step = ParseReal(ToStdString(step_->text().trimmed()), '.');
    // An unreadable step becomes 0 and is passed on to the checks below.
    request.Step = step.value_or(0);
    request.Unit = unit_->currentData().toInt();
    request.Size = size_->value();
    request.FramesPerSecond = fps_->value();
    request.Frames = frames_->value();
    if (byEnd_->isChecked()) {
        TDateRec last = first_;
        try {
            ParseDate(ToStdString(endDate_->text().trimmed()), last);
        } catch (const Exception& e) {
            problem = std::string("The date of the last frame: ") + e.what();
            return std::nullopt;
        }
        const std::optional<long> frames = FramesUntil(first_, last, request.Step, request.Unit);
        if (!frames) {
            problem = "The date of the last frame must lie after the scene's date, within 100000 steps.";
            return std::nullopt;
        }
        // Replaces the count from the spin box, which is disabled in this mode but still holds a
        // number.
        request.Frames = *frames;
    }
    // Runs for both ways of giving the length, so a count worked out from a date is checked like a
    // typed one.
    problem = AnimationRequestProblem(request);
    if (!problem.empty()) return std::nullopt;
    return request;
}

void TSaveAnimationDlg::Start() {
    // Assigning a new thread over one not yet joined would end the program.
    if (Running()) return;
    std::string problem;
    const std::optional<TAnimationRequest> request = Request(problem);
    if (!request) {
        ShowMessage(problem);
        return;
    }
    std::vector<TDateRec> dates;
    std::unique_ptr<TSolarSystem> engine;
    // Whatever may be refused is done before any run state changes, so after a message the dialog
    // is as it was.
    try {
        dates = AnimationFrameDates(first_, request->Frames, request->Step, request->Unit);
        engine = MakeEngine();
    } catch (const Exception& e) {
        ShowMessage(e.what());
        return;
    }
    // ShowProgress reads total_ and startSeconds_, so both are set before its first call;
    // cancelled_ is cleared before the thread can look at it.
    total_ = request->Frames;
    startSeconds_ = Clock();
    cancelled_ = false;
    progress_->setRange(0, static_cast<int>(total_));
    ShowProgress(0);
    SetRunning(true);
    // The thread paints on its own engine and only posts to this window,
    // which waits for it before it goes.
    worker_ = std::thread([this, request = *request, dates = std::move(dates), engine = std::move(engine)] {
        bool written = false;
        QString error;
        try {
            written = WriteAnimation(
                *engine, request, dates, [this] { return cancelled_.load(); },
                [this](long done) {
                    // Widgets may be touched only in the window's thread; the queued call moves
                    // there and carries `done` by value.
                    QMetaObject::invokeMethod(
                        this, [this, done] { ShowProgress(done); }, Qt::QueuedConnection);
                });
        } catch (const std::exception& e) {
            // An exception leaving a thread function would end the program, so it travels to Ended
            // as text.
            error = QString::fromUtf8(e.what());
        }
        QMetaObject::invokeMethod(
            this, [this, written, error] { Ended(written, error); }, Qt::QueuedConnection);
    });
}

void TSaveAnimationDlg::CancelOrClose() {
    reject();
}

// Escape and the window's close button come here too, as does Cancel. During a run this only asks
// the thread to stop; the dialog stays open until Ended has run, and a further Cancel closes it.
void TSaveAnimationDlg::reject() {
    if (Running()) {
        cancelled_ = true;
        progressText_->setText(QStringLiteral("Cancelling..."));
        return;
    }
    QDialog::reject();
}

void TSaveAnimationDlg::ShowProgress(long done) {
    progress_->setValue(static_cast<int>(done));
    progressText_->setText(ToQString(AnimationProgressText(done, total_, Clock() - startSeconds_)));
}

void TSaveAnimationDlg::Ended(bool written, const QString& error) {
    // Ended was the thread's last post, so the wait is short. The join makes worker_ free for the
    // next Start.
    if (worker_.joinable()) worker_.join();
    SetRunning(false);
    if (written) {
        progressText_->setText(QStringLiteral("Written: %1 frames").arg(total_));
    } else {
        progress_->setValue(0);
        progressText_->setText(error.isEmpty() ? QStringLiteral("Cancelled; no file was written")
                                               : QStringLiteral("Not written"));
    }
    // Emitted before the message, whose standard box holds this method up until the user closes
    // it.
    emit runEnded(written);
    if (!error.isEmpty()) ShowMessage(ToStdString(error));
}

void TSaveAnimationDlg::SetRunning(bool running) {
    for (QWidget* field : fields_) field->setEnabled(!running);
    if (!running) {
        // The loop enabled both length fields; the one whose radio button is not chosen is
        // disabled again.
        frames_->setEnabled(byCount_->isChecked());
        endDate_->setEnabled(byEnd_->isChecked());
    }
    // At the start the field with the focus may just have been disabled, and Cancel is the button
    // left to use.
    cancel_->setFocus();
}

}  // namespace kestrane
