/*
 * Shows a window that searches for events, lists them in a table and saves them as CSV. Search
 * turns the fields into a request and runs FindEvents on a worker thread, which spreads its tasks
 * over a pool. Progress and the result return as queued calls, so widgets are touched only on the
 * window's own thread, and Finished stores the events that both the table and Save use. The two
 * threads share the cancel flag, which the window sets and the search is given a pointer to. The
 * worker also uses the position source and the pool, so it must be joined before the window goes
 * away.
 */
#include "events/qt/EventsForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/WorkerPool.h"
#include "ephemeris/Elements.h"
#include "events/EventDate.h"
#include "events/EventsCsv.h"
#include "foundation/DatesAndTimes.h"
#include "foundation/Errors.h"
#include "foundation/FileBytes.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

// The bar counts in whole steps, so a share of 0.25 is shown as 250.
constexpr int kProgressSteps = 1000;
constexpr int kDefaultYears = 10;
// ColumnCount must stay last, as it gives the table its width; the header labels in BuildTable
// follow the same order.
enum TColumn { DateColumn, KindColumn, BodiesColumn, ValueColumn, ColumnCount };

// The planets in the order of the sky's users, then the Earth, then the Moon.
std::vector<TEventBody> FixedBodies() {
    std::vector<TEventBody> bodies;
    // Starts at 1 because index 0 is the Earth, which is added after the loop.
    for (int planet = 1; planet < PlanetCount; ++planet) bodies.push_back(PlanetBody(planet));
    bodies.push_back(PlanetBody(0));
    bodies.push_back(MoonBody());
    return bodies;
}

QString DateFieldText(Extended jd) {
    // Drops the time of day, so a date put into a field by default is read back as the start of
    // that day.
    const TDateRec r = JDToDateRec(0, jd);
    return QStringLiteral("%1/%2/%3").arg(r.Year).arg(r.Month).arg(r.Day);
}

// A date typed as on the Time page, 00:00 UT unless a time follows;
// nothing, and what is wrong with it in `problem`, when it does not parse.
std::optional<Extended> ParseDateField(const QString& text, std::string& problem) {
    try {
        return ParseEventDate(ToStdString(text.trimmed()));
    } catch (const Exception& e) {
        problem = e.what();
        return std::nullopt;
    }
}

// A table cell that sorts by a number rather than by its text.
class TNumberItem : public QTableWidgetItem {
public:
    // The number is kept under Qt::UserRole beside the text. For the date column it is the Julian
    // Date, which the double-click handler reads back.
    TNumberItem(const QString& text, double key) : QTableWidgetItem(text) { setData(Qt::UserRole, key); }
    // As text, "10.5" would sort before "9.2". The other cell must carry a number under the same
    // role, so a column should not mix this class with plain items.
    bool operator<(const QTableWidgetItem& other) const override {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

QPushButton* MakeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The ampersand marks the keyboard shortcut and should not be read aloud: "Sa&ve" becomes
    // "Save".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}

}  // namespace

// The callbacks in host may be empty; each is tested before use and has a fallback or is skipped.
// Without a source, the positions of the planetary and lunar theories are used.
TEventsForm::TEventsForm(TEventsHost host, QWidget* parent, std::shared_ptr<const TPositionSource> source)
    : QWidget(parent, Qt::Window),
      host_(std::move(host)),
      source_(source ? std::move(source) : std::make_shared<TTheoryPositionSource>()) {
    setObjectName(QStringLiteral("EventsForm"));
    setWindowTitle(QStringLiteral("Events"));
    resize(760, 520);

    auto* bodiesLabel = new QLabel(QStringLiteral("&Bodies"), this);
    bodies_ = new QListWidget(this);
    bodies_->setObjectName(QStringLiteral("LBBodies"));
    bodies_->setAccessibleName(QStringLiteral("Bodies"));
    bodiesLabel->setBuddy(bodies_);

    QGroupBox* kindsBox = BuildKindsBox();
    QFormLayout* span = BuildSpan();

    search_ = MakeButton(QStringLiteral("&Search"), QStringLiteral("SBSearch"), this);
    search_->setDefault(true);
    cancelButton_ = MakeButton(QStringLiteral("&Cancel"), QStringLiteral("SBCancel"), this);
    save_ = MakeButton(QStringLiteral("Sa&ve"), QStringLiteral("SBSave"), this);
    BuildProgress();

    BuildTable();

    auto* left = new QVBoxLayout;
    left->addWidget(bodiesLabel);
    left->addWidget(bodies_, 1);
    left->addWidget(kindsBox);
    left->addLayout(span);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(search_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(save_);
    left->addLayout(buttons);
    left->addWidget(progress_);
    left->addWidget(status_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(table_, 1);

    connect(search_, &QPushButton::clicked, this, GuardedSlot([this] { Search(); }));
    connect(cancelButton_, &QPushButton::clicked, this, GuardedSlot([this] { Cancel(); }));
    connect(save_, &QPushButton::clicked, this, GuardedSlot([this] { Save(); }));
    connect(table_, &QTableWidget::cellDoubleClicked, this, GuardedSlot([this](int row, int) {
                // The date is taken from the cell and not from events_[row], because sorting by
                // another column changes which event a row shows.
                if (const QTableWidgetItem* item = table_->item(row, DateColumn); item != nullptr && host_.ShowDate)
                    host_.ShowDate(static_cast<Extended>(item->data(Qt::UserRole).toDouble()));
            }));
    // Both calls need the widgets to exist: the first fills the list, the second sets which
    // buttons are enabled.
    RefreshBodies();
    SetSearching(false);
}

QGroupBox* TEventsForm::BuildKindsBox() {
    auto* kindsBox = new QGroupBox(QStringLiteral("Kinds"), this);
    kindsBox->setObjectName(QStringLiteral("GBKinds"));
    auto* kindsLayout = new QVBoxLayout(kindsBox);
    for (TEventGroup group : AllEventGroups) {
        auto* box = new QCheckBox(ToQString(std::string(EventGroupCaption(group))), kindsBox);
        box->setObjectName(QStringLiteral("CB") + ToQString(std::string(EventGroupName(group))));
        box->setAccessibleName(box->text());
        box->setChecked(true);
        kindsLayout->addWidget(box);
        // Keeps the group beside its box, so Request can read the choice without going through
        // captions or object names.
        kinds_.emplace_back(group, box);
    }
    return kindsBox;
}

QFormLayout* TEventsForm::BuildSpan() {
    // Starts from the date of the host when it offers one, otherwise from the clock.
    const Extended now = host_.CurrentJD ? host_.CurrentJD() : DateRecToJD(CurrentUT());
    from_ = new QLineEdit(DateFieldText(now), this);
    from_->setObjectName(QStringLiteral("EFrom"));
    from_->setAccessibleName(QStringLiteral("From (UT)"));
    TDateRec tenYears = JDToDateRec(0, now);
    // Adds calendar years instead of a number of days, so that month and day stay the same:
    // 2024/3/5 gives 2034/3/5.
    tenYears.Year += kDefaultYears;
    to_ = new QLineEdit(DateFieldText(DateRecToJD(tenYears)), this);
    to_->setObjectName(QStringLiteral("ETo"));
    to_->setAccessibleName(QStringLiteral("To (UT)"));
    auto* span = new QFormLayout;
    span->addRow(QStringLiteral("&From (UT)"), from_);
    span->addRow(QStringLiteral("&To (UT)"), to_);
    return span;
}

void TEventsForm::BuildProgress() {
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PBSearch"));
    progress_->setAccessibleName(QStringLiteral("Search progress"));
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(0);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LStatus"));
    status_->setAccessibleName(QStringLiteral("Status"));
    status_->setWordWrap(true);
}

void TEventsForm::BuildTable() {
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("GEvents"));
    table_->setAccessibleName(QStringLiteral("Events"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Date (UT)"), QStringLiteral("Kind"), QStringLiteral("Bodies"), QStringLiteral("Value")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
}

// The flag is set before the join, so that the search can stop early instead of holding up the
// window's destruction. The join must come before the members are destroyed, as the thread reads
// source_, pool_ and cancel_ through this.
TEventsForm::~TEventsForm() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void TEventsForm::RefreshBodies() {
    // Ticks are remembered by displayed name, because clear() below deletes the items and the new
    // list may have other minor bodies in other places. A body that is renamed therefore loses its
    // tick.
    std::set<QString> ticked;
    for (int i = 0; i < bodies_->count(); ++i) {
        if (bodies_->item(i)->checkState() == Qt::Checked) ticked.insert(bodies_->item(i)->text());
    }
    // Must be read before the list is cleared; afterwards every refresh would look like the first
    // and bring back the default ticks.
    const bool first = bodies_->count() == 0;
    minorBodies_ = host_.MinorBodies ? host_.MinorBodies() : std::vector<TEventBody>{};
    bodies_->clear();
    std::vector<TEventBody> all = FixedBodies();
    all.insert(all.end(), minorBodies_.begin(), minorBodies_.end());
    for (const TEventBody& body : all) {
        auto* item = new QListWidgetItem(ToQString(body.Name), bodies_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // At first the planets are ticked, the Moon and the minor bodies not.
        const bool on = first ? body.Kind == TEventBodyKind::Planet : ticked.contains(item->text());
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// Collects the window's fields into a request, or returns nothing with the reason in problem. It
// changes no widget, so the caller decides where the message is shown.
std::optional<TEventRequest> TEventsForm::Request(std::string& problem) const {
    TEventRequest request;
    for (int i = 0; i < bodies_->count(); ++i) {
        if (bodies_->item(i)->checkState() != Qt::Checked) continue;
        // Looks the name up among the minor bodies saved by the last RefreshBodies, the same set
        // the list was filled from. A name that is not found is passed over.
        if (auto body = FindEventBody(ToStdString(bodies_->item(i)->text()), minorBodies_))
            request.Bodies.push_back(*body);
    }
    for (const auto& [group, box] : kinds_) {
        if (box->isChecked()) request.Groups.push_back(group);
    }
    std::string fromProblem, toProblem;
    // Both dates are parsed before either is judged; if both are wrong, the message is about the
    // start.
    const auto from = ParseDateField(from_->text(), fromProblem), to = ParseDateField(to_->text(), toProblem);
    if (!from || !to) {
        problem = !from ? "The start is not a date (year/month/day): " + fromProblem + "."
                        : "The end is not a date (year/month/day): " + toProblem + ".";
        return std::nullopt;
    }
    request.UniversalTime = true;
    request.FromJD = *from;
    request.ToJD = *to;
    // An empty text means that the request can be searched.
    problem = EventRequestProblem(request);
    if (!problem.empty()) return std::nullopt;
    return request;
}

void TEventsForm::Search() {
    // A running search owns the worker and the cancel flag, so a second call is ignored until
    // Finished has run.
    if (searching_) return;
    std::string problem;
    // Checked before anything is changed, so a faulty request leaves the last results and the
    // progress bar as they were.
    const std::optional<TEventRequest> request = Request(problem);
    if (!request) {
        status_->setText(ToQString(problem));
        return;
    }
    // A thread that has finished its work is still joinable, and assigning a new one over it would
    // end the program.
    if (worker_.joinable()) worker_.join();
    // Created at the first search and kept for later ones. hardware_concurrency may return 0,
    // hence the lower limit of 1.
    if (!pool_) pool_ = std::make_unique<TWorkerPool>(std::max(1u, std::thread::hardware_concurrency()));
    // Cleared before the thread starts; a flag left over from an earlier cancel would otherwise
    // stop the new search too.
    cancel_ = false;
    progress_->setValue(0);
    status_->setText(QStringLiteral("Searching..."));
    SetSearching(true);
    // The request is copied into the thread, so edits to the fields during a search have no effect
    // on it.
    worker_ = std::thread([this, request = *request] {
        TSearchControl control;
        control.Cancel = &cancel_;
        control.Run = [this](std::size_t count, const std::function<void(std::size_t)>& task) {
            pool_->Run(count, task);
        };
        // Runs on a search thread, so the bar is updated through the window's event queue and not
        // directly.
        control.Progress = [this](double share) {
            QMetaObject::invokeMethod(
                this, [this, share] { progress_->setValue(static_cast<int>(share * kProgressSteps)); },
                Qt::QueuedConnection);
        };
        std::vector<TEvent> events;
        std::string error;
        // An exception that leaves a std::thread ends the program, so its text is carried to
        // Finished instead.
        try {
            events = FindEvents(request, *source_, control);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Read after the search has returned, so a cancel that comes in its last moments still
        // counts as one.
        const bool cancelled = cancel_.load();
        // Queued even if the search ends at once, so Finished runs later from the event loop,
        // after Search has returned. The events are moved in and out again, which is why the
        // lambda is mutable.
        QMetaObject::invokeMethod(
            this,
            [this, events = std::move(events), error, cancelled]() mutable {
                Guarded([&] { Finished(std::move(events), error, cancelled); });
            },
            Qt::QueuedConnection);
    });
}

// Blocks until the search is done and its result has been shown. Joining alone is not enough:
// Finished is still waiting in the queue, and it must run before the buttons and the table are up
// to date. To be called on the window's thread.
void TEventsForm::WaitForSearch() {
    if (worker_.joinable()) worker_.join();
    // The result and progress the thread posted.
    QCoreApplication::sendPostedEvents(this);
}

// Only asks for the stop and returns at once. The buttons change back when the worker ends and
// Finished runs.
void TEventsForm::Cancel() {
    cancel_ = true;
    status_->setText(QStringLiteral("Cancelling..."));
}

// After an error or a cancel the earlier events_ and table stay, and searchFinished is not
// emitted. An error takes precedence over a cancel.
void TEventsForm::Finished(std::vector<TEvent> events, const std::string& error, bool cancelled) {
    // Comes first so that each of the returns below leaves the window ready for another search.
    SetSearching(false);
    if (!error.empty()) {
        status_->setText(ToQString(error));
        return;
    }
    if (cancelled) {
        status_->setText(QStringLiteral("Search cancelled."));
        return;
    }
    events_ = std::move(events);
    progress_->setValue(kProgressSteps);
    status_->setText(QStringLiteral("%1 events.").arg(events_.size()));
    ShowEvents();
    emit searchFinished();
}

void TEventsForm::ShowEvents() {
    // With sorting on, setting a cell in the sort column can move the row at once, and the
    // remaining cells would land in another event's row.
    table_->setSortingEnabled(false);
    table_->setRowCount(static_cast<int>(events_.size()));
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const TEvent& e = events_[i];
        const int row = static_cast<int>(i);
        // The key is a double: near JD 2460000 its steps are about 0.00004 s, far finer than the
        // seconds shown.
        auto* date = new TNumberItem(ToQString(EventDateText(e.JD)), static_cast<double>(e.JD));
        table_->setItem(row, DateColumn, date);
        table_->setItem(row, KindColumn, new QTableWidgetItem(ToQString(std::string(EventKindText(e.Kind)))));
        table_->setItem(row, BodiesColumn, new QTableWidgetItem(ToQString(EventBodiesText(e))));
        // Perigee and apogee values are shown as whole numbers, the others with 4 decimals. The
        // cell sorts by the full value, not by the rounded text.
        const QString value = QStringLiteral("%1 %2")
                                  .arg(static_cast<double>(e.Value), 0, 'f',
                                       e.Kind == TEventKind::Perigee || e.Kind == TEventKind::Apogee ? 0 : 4)
                                  .arg(ToQString(std::string(EventValueUnit(e.Kind))));
        table_->setItem(row, ValueColumn, new TNumberItem(value, static_cast<double>(e.Value)));
    }
    table_->setSortingEnabled(true);
    // Each new result starts in date order, whatever column was sorted before.
    table_->sortByColumn(DateColumn, Qt::AscendingOrder);
    save_->setEnabled(!events_.empty());
}

void TEventsForm::Save() {
    // A callback from the host replaces the file dialog. In both cases no name means that the user
    // gave up, and nothing is written.
    const std::optional<std::string> name =
        host_.SaveFileName ? host_.SaveFileName() : [this]() -> std::optional<std::string> {
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save events"), QString(),
                                                          QStringLiteral("CSV files (*.csv)"));
        if (file.isEmpty()) return std::nullopt;
        return ToStdString(file);
    }();
    if (!name) return;
    std::ostringstream text;
    // The CSV is built in memory first, so the file is written in one piece. It follows the order
    // of events_, not the sorting chosen in the table.
    WriteEventsCsv(events_, text);
    const std::string bytes = text.str();
    WriteFileAtomically(*name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    status_->setText(QStringLiteral("Saved %1.").arg(ToQString(*name)));
}

void TEventsForm::SetSearching(bool searching) {
    searching_ = searching;
    search_->setEnabled(!searching);
    cancelButton_->setEnabled(searching);
    // Save also needs events, so it stays disabled after a search that found none.
    save_->setEnabled(!searching && !events_.empty());
}

// Does not wait for the worker: closing stays quick, and the thread is joined by the next search
// or by the destructor.
void TEventsForm::closeEvent(QCloseEvent* event) {
    // A search of a closed window is of no use to anyone.
    if (searching_) Cancel();
    QWidget::closeEvent(event);
}

}  // namespace kestrane
