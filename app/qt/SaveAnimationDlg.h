#pragma once
// The window "Save animation": the video file, the number of frames or the
// date of the last one, the step and its unit, the picture size and the frame
// rate; "Save" runs the animation on a thread of its own with a progress bar
// and the time left, and "Cancel" stops it, leaving no file behind. The rules
// are those of app/AnimationExport.h; the window only collects and shows.

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/AnimationExport.h"
#include "engine/SolarSystem.h"

class QComboBox;
class QElapsedTimer;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace kestrane {

class TSaveAnimationDlg : public QDialog {
    Q_OBJECT

public:
    explicit TSaveAnimationDlg(QWidget* parent = nullptr);
    // A running animation is cancelled and waited for.
    ~TSaveAnimationDlg() override;

    // Fills the fields for an animation from `first` with the Time page's
    // step and unit; the file field keeps its text unless it is empty.
    void Prepare(const std::string& proposedFile, Extended step, int unit, const TDateRec& first);
    // The request of the fields; the problem text instead when they hold none.
    std::optional<TAnimationRequest> Request(std::string& problem) const;
    bool Running() const { return worker_.joinable(); }

    // The engine the animation is painted with: a copy of the scene, made
    // when "Save" is pressed and then used on the animation's thread only.
    std::function<std::unique_ptr<TSolarSystem>()> MakeEngine;
    // The file dialog of "..."; nothing when cancelled. Tests answer it.
    std::function<std::optional<std::string>(const std::string& current)> ChooseFile;
    // Shows a message (a bad field, a failed run). Tests record it.
    std::function<void(const std::string&)> ShowMessage;
    // Seconds since an arbitrary start, for the time left. Tests set it.
    std::function<double()> Clock;

    // Escape and the window's close button cancel a run before they close.
    void reject() override;

signals:
    // The run ended: the file was written, or not (cancelled or failed).
    void runEnded(bool written);

private:
    // The file with "...", and the end of the animation by count or by date.
    QToolButton* BuildFileFields();
    // Step, picture size, frame rate, progress, "Save" and "Cancel".
    void BuildPictureFields();
    void LayOut(QToolButton* browse);
    // The file dialog, the message box and the clock, unless a test sets its own.
    void UseStandardServices();
    void Start();
    void CancelOrClose();
    void ShowProgress(long done);
    void Ended(bool written, const QString& error);
    void SetRunning(bool running);

    QLineEdit* fileName_ = nullptr;
    QRadioButton* byCount_ = nullptr;
    QSpinBox* frames_ = nullptr;
    QRadioButton* byEnd_ = nullptr;
    QLineEdit* endDate_ = nullptr;
    QLineEdit* step_ = nullptr;
    QComboBox* unit_ = nullptr;
    QSpinBox* size_ = nullptr;
    QSpinBox* fps_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* progressText_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QList<QWidget*> fields_;

    TDateRec first_{};
    long total_ = 0;
    double startSeconds_ = 0;
    std::atomic<bool> cancelled_{false};
    std::thread worker_;
};

}  // namespace kestrane
