#pragma once
// The Events window: bodies (planets, the Moon, the scene's named minor
// bodies), kinds and span (default: the next ten years from the main
// window's date), "Search" on a thread of its own with a progress bar and
// "Cancel", the sortable list (date and time UT, kind, bodies, value), a
// double-click that sets the main window to the event's date, and "Save" as
// CSV. Bad input is said in the window's status line.

#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "events/EventFinder.h"

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace kestrane {

class TWorkerPool;

// What the window needs from the main window.
struct TEventsHost {
    std::function<std::vector<TEventBody>()> MinorBodies;  // the scene's named minor bodies
    std::function<Extended()> CurrentJD;                   // the main window's date
    std::function<void(Extended)> ShowDate;                // sets the main window to a date
    // The file for "Save"; nothing when the user gives none. A file dialog when not given.
    std::function<std::optional<std::string>()> SaveFileName;
};

class TEventsForm : public QWidget {
    Q_OBJECT
public:
    // `source`: where positions come from (the theories when not given).
    explicit TEventsForm(TEventsHost host, QWidget* parent = nullptr,
                         std::shared_ptr<const TPositionSource> source = {});
    ~TEventsForm() override;

    // Fills the body list again (the scene's minor bodies may have changed),
    // keeping the ticks of the bodies that stay.
    void RefreshBodies();
    // The request that the controls describe; the reason when they describe none.
    std::optional<TEventRequest> Request(std::string& problem) const;
    // Waits until a running search has handed over its result (for tests and the close).
    void WaitForSearch();
    bool Searching() const { return searching_; }
    const std::vector<TEvent>& Events() const { return events_; }

signals:
    void searchFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A box per kind of event, all ticked.
    QGroupBox* BuildKindsBox();
    // "From" the current date "To" ten years later.
    QFormLayout* BuildSpan();
    // The search's progress bar and status line.
    void BuildProgress();
    // The found events, sortable by column.
    void BuildTable();
    void Search();
    void Cancel();
    void Save();
    void Finished(std::vector<TEvent> events, const std::string& error, bool cancelled);
    void ShowEvents();
    void SetSearching(bool searching);

    TEventsHost host_;
    std::shared_ptr<const TPositionSource> source_;
    std::unique_ptr<TWorkerPool> pool_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool searching_ = false;
    std::vector<TEvent> events_;
    std::vector<TEventBody> minorBodies_;

    QListWidget* bodies_;
    std::vector<std::pair<TEventGroup, QCheckBox*>> kinds_;
    QLineEdit* from_;
    QLineEdit* to_;
    QPushButton* search_;
    QPushButton* cancelButton_;
    QPushButton* save_;
    QProgressBar* progress_;
    QLabel* status_;
    QTableWidget* table_;
};

}  // namespace kestrane
