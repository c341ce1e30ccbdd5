/*
 * Lays out the Time page and connects it to the main window's state in both directions. Outward,
 * the entries go through TakeEntry, the two-state controls through the bindings in switches_, and
 * the plain buttons straight into a call on hub_.State(). Inward, the hub's signals lead to
 * ShowDate, ShowEntries and ShowSettings, which read the state afresh, so the page keeps no copy
 * of the values. The groups have to be built before the Wire functions run, because those use the
 * widget pointers.
 */
#include "app/qt/TimePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

#include "app/TimeSteps.h"
#include "app/qt/Controls.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PageParts.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

QLineEdit* MakeEntry(const QString& objectName, const QString& spokenName, int width, QWidget* parent) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(objectName);
    // The name a screen reader announces; no label is tied to these entries as a buddy that could
    // supply it.
    entry->setAccessibleName(spokenName);
    entry->setFixedWidth(width);
    return entry;
}

QLabel* MakeLabel(const QString& objectName, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

// Sets the text only when it differs, so a field being typed in keeps its cursor.
void ShowText(QLineEdit* entry, const std::string& text) {
    const QString shown = ToQString(text);
    if (entry->text() != shown) entry->setText(shown);
}

}  // namespace

// The widget pointers have no initial value in the class, so the three Build calls come first and
// the wiring after them. The two Show calls at the end fill the page once, as the signals report
// just later changes.
TTimePage::TTimePage(TOrreryHub& hub, QWidget* parent) : QWidget(parent), hub_(hub), switches_(*this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    layout->setSpacing(PageSpacing + 2);
    layout->addWidget(BuildTimeGroup());
    layout->addWidget(BuildAnimateGroup());
    layout->addStretch(1);
    // At the foot, below the stretch: the groups above keep their places.
    layout->addWidget(BuildMotionGroup());
    // Tab order would otherwise follow creation, where the unit buttons come between the step
    // value and the spin button. This chain goes step value, arrows, date, time.
    setTabOrder(timeValue_, spin_);
    setTabOrder(spin_, date_);
    setTabOrder(date_, time_);
    WireEntries();
    WireSwitches();
    WireHub();
    ShowEntries();
    ShowSettings();
}

// --- group "&Time" ------------------------------------------------------------

QGroupBox* TTimePage::BuildTimeGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBTime"), QStringLiteral("&Time"), this);
    QHBoxLayout* unitRow = BuildUnitRow(group);
    auto* stepLabel = MakeLabel(QStringLiteral("Label2"), QStringLiteral("Time step:"), group);
    // Empty until ShowEntries fills it at the end of the constructor.
    stepText_ = MakeLabel(QStringLiteral("LTimeStep"), QString(), group);
    QGridLayout* dateGrid = BuildDateGrid(group);
    jd_ = MakeLabel(QStringLiteral("JDLabel"), QStringLiteral("JD"), group);

    auto* layout = new QVBoxLayout(group);
    TightenGroupLayout(layout);
    layout->setSpacing(PageSpacing + 2);
    layout->addLayout(unitRow);
    layout->addWidget(stepLabel);
    layout->addWidget(stepText_);
    layout->addLayout(dateGrid);
    layout->addWidget(jd_);
    return group;
}

QHBoxLayout* TTimePage::BuildUnitRow(QGroupBox* group) {
    struct TUnitButton {
        const char* Name;
        const char* Caption;
        const char* Hint;
        // Serves as the button's id in units_ and as the argument of ChooseUnit, so no translation
        // is needed between the two.
        int Code;
    };
    static constexpr TUnitButton UnitButtons[] = {
        {"SBSidYears", "Y", "years", SiderealYearUnit},
        {"SBDays", "D", "days", DayUnit},
        {"SBHours", "H", "hours", HourUnit},
        {"SBMinutes", "M", "minutes", MinuteUnit},
    };
    timeValue_ = MakeEntry(QStringLiteral("ETimeValue"), QStringLiteral("Time step value"), 44, group);
    units_ = new QButtonGroup(this);
    // Exclusive means that pressing the unit that is down does not release it; WireSwitches deals
    // with that press separately.
    units_->setExclusive(true);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(timeValue_);
    for (const TUnitButton& u : UnitButtons) {
        QToolButton* button = MakeButton(QString::fromLatin1(u.Name), QString::fromLatin1(u.Caption),
                                         QString::fromLatin1(u.Hint), group, true);
        button->setFixedWidth(21);
        units_->addButton(button, u.Code);
        row->addWidget(button);
    }
    // Gives the group a button that is down from the start. It stays down if the state's unit
    // turns out to have no button; otherwise ShowSettings moves the mark.
    ShowChecked(units_->button(DayUnit), true);
    return row;
}

QGridLayout* TTimePage::BuildDateGrid(QGroupBox* group) {
    spin_ = new TSpinButton(QStringLiteral("SBDateUpDown"), QStringLiteral("time forward / backward"), group);
    date_ = MakeEntry(QStringLiteral("EDate"), QStringLiteral("Date"), 72, group);
    time_ = MakeEntry(QStringLiteral("ETime"), QStringLiteral("Time"), 44, group);
    QToolButton* now = MakeButton(QStringLiteral("SBNow"), QStringLiteral("N"), QStringLiteral("now"), group);
    QToolButton* zero = MakeButton(QStringLiteral("SBZero"), QStringLiteral("Z"), QStringLiteral("zero time"), group);
    realTime_ =
        MakeButton(QStringLiteral("SBRealTime"), QStringLiteral("R"), QStringLiteral("real time mode"), group, true);
    auto* ut = MakeLabel(QStringLiteral("Label1"), QStringLiteral("UT"), group);
    // "N" and "Z" are one-time actions with no state to show, so they are connected here; the
    // checkable realTime_ is bound in WireSwitches.
    connect(now, &QToolButton::clicked, this, GuardedSlot([this] { hub_.State().ShowNow(); }));
    connect(zero, &QToolButton::clicked, this, GuardedSlot([this] { hub_.State().ZeroTime(); }));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    // The spin button spans both rows, beside the date above and the time below. The date covers
    // two columns, the width of the time entry and "UT" together.
    grid->addWidget(spin_, 0, 0, 2, 1, Qt::AlignVCenter);
    grid->addWidget(date_, 0, 1, 1, 2);
    grid->addWidget(now, 0, 3);
    grid->addWidget(time_, 1, 1);
    grid->addWidget(ut, 1, 2);
    grid->addWidget(zero, 1, 3);
    grid->addWidget(realTime_, 1, 4);
    // Column 5 is empty and takes the spare width, which keeps the controls packed to the left.
    grid->setColumnStretch(5, 1);
    return grid;
}

// --- group "&Animate" -----------------------------------------------------------

QGroupBox* TTimePage::BuildAnimateGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBAnimate"), QStringLiteral("&Animate"), this);
    const auto pictureButton = [&](const char* name, const char* hint, QStyle::StandardPixmap picture, bool checkable) {
        QToolButton* button =
            MakeButton(QString::fromLatin1(name), QString(), QString::fromLatin1(hint), group, checkable);
        button->setIcon(style()->standardIcon(picture));
        return button;
    };
    start_ = pictureButton("SBStartAnimate", "start", QStyle::SP_MediaPlay, true);
    // The one button here that is not checkable: stopping leaves nothing to show as pressed, while
    // the other three mirror a state.
    stop_ = pictureButton("SBStopAnimate", "stop", QStyle::SP_MediaStop, false);
    pause_ = pictureButton("SBPauseAnimate", "wait", QStyle::SP_MediaPause, true);
    invert_ = pictureButton("SBInvert", "reverse", QStyle::SP_MediaSeekBackward, true);
    auto* layout = new QHBoxLayout(group);
    TightenGroupLayout(layout);
    for (QToolButton* button : {start_, stop_, pause_, invert_}) layout->addWidget(button);
    layout->addStretch(1);
    return group;
}

// --- "&Motion": the time scale of the theories and the minor bodies' motion ---

QGroupBox* TTimePage::BuildMotionGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBMotion"), QStringLiteral("&Motion"), this);
    applyDeltaT_ = MakeCheckBox(QStringLiteral("CBApplyDeltaT"), QStringLiteral("Apply \u0394T (TT \u2212 UT)"), group);
    perturbed_ = MakeCheckBox(QStringLiteral("CBPerturbedMotion"),
                              QStringLiteral("Perturbed motion for named minor bodies"), group);
    auto* layout = new QVBoxLayout(group);
    TightenGroupLayout(layout);
    layout->addWidget(applyDeltaT_);
    layout->addWidget(perturbed_);
    return group;
}

// --- what the controls do: one call into the state each ---------------------------

void TTimePage::WireEntries() {
    // Return and the loss of focus both end in TakeEntry, so a text confirmed with Return is taken
    // again when the focus moves on. The lambda captures entry by value because the loop variable
    // is gone when the signal arrives.
    for (QLineEdit* entry : {timeValue_, date_, time_}) {
        entry->installEventFilter(this);
        connect(entry, &QLineEdit::returnPressed, this, GuardedSlot([this, entry] { TakeEntry(entry); }));
    }
    // textEdited fires for the user's typing but not for setText, so a refresh through ShowText is
    // not sent back as an edit.
    connect(timeValue_, &QLineEdit::textEdited, this,
            GuardedSlot([this](const QString& text) { hub_.State().EditStepEntry(ToStdString(text)); }));
    connect(spin_, &TSpinButton::up, this, GuardedSlot([this] { hub_.State().ArrowForward(); }));
    connect(spin_, &TSpinButton::down, this, GuardedSlot([this] { hub_.State().ArrowBackward(); }));
}

// Each binding pairs a function that reads a value with one that changes it. The lambdas hold
// references to the hub's state and engine, so they read current values, and both objects must
// outlive these connections.
void TTimePage::WireSwitches() {
    TMainWindowState& state = hub_.State();
    const TSolarSystem& engine = hub_.Engine();
    switches_.Bind(
        units_, [&state] { return state.TimeUnit(); }, [&state](int unit) { state.ChooseUnit(unit); });
    // A press on the unit that is down already changes no state but takes
    // the step all the same.
    connect(units_, &QButtonGroup::idPressed, this,
            [this](int unit) { unitWasDown_ = units_->button(unit)->isChecked(); });
    // The press comes before the check mark moves, so it can tell whether the button was down; at
    // the click the button is down in either case. With "D" down, pressing "D" sets the flag and
    // the click calls ChooseUnit(DayUnit); pressing "H" leaves it false and the binding does the
    // work. The exchange clears the flag for the next click, and a press released elsewhere does
    // no harm, as the next press overwrites it.
    connect(units_, &QButtonGroup::idClicked, this, GuardedSlot([this, &state](int unit) {
                if (std::exchange(unitWasDown_, false)) state.ChooseUnit(unit);
            }));
    switches_.Bind(
        realTime_, [&state] { return state.RealTime(); }, [&state](bool on) { state.SetRealTime(on); });
    // Paused counts as started, so start_ and pause_ are both down during a pause.
    switches_.Bind(
        start_, [&state] { return state.Animation() != TAnimation::Stopped; },
        [&state](bool down) { down ? state.StartAnimation() : state.StopAnimation(); });
    connect(stop_, &QToolButton::clicked, this, GuardedSlot([&state] { state.StopAnimation(); }));
    switches_.Bind(
        pause_, [&state] { return state.Animation() == TAnimation::Paused; },
        [&state](bool down) { state.PauseAnimation(down); });
    switches_.Bind(
        invert_, [&state] { return state.Reverse(); }, [&state](bool down) { state.SetReverse(down); });
    // Each recomputes and shows the scene (TMainWindowState::SetMotion).
    switches_.Bind(
        applyDeltaT_, [&engine] { return engine.ApplyDeltaT(); },
        [&state, &engine](bool on) { state.SetMotion(on, engine.PerturbedMinorBodies()); });
    // SetMotion takes both switches at once, so each binding passes the engine's current value for
    // the other one. With ΔT applied, ticking this box calls SetMotion(true, true) and ΔT stays
    // on.
    switches_.Bind(
        perturbed_, [&engine] { return engine.PerturbedMinorBodies(); },
        [&state, &engine](bool on) { state.SetMotion(engine.ApplyDeltaT(), on); });
}

// --- what the page shows ---------------------------------------------------------

void TTimePage::WireHub() {
    connect(&hub_, &TOrreryHub::dateShown, this, &TTimePage::ShowDate);
    connect(&hub_, &TOrreryHub::timeEntriesReset, this, &TTimePage::ShowEntries);
    connect(&hub_, &TOrreryHub::timeSettingsChanged, this, &TTimePage::ShowSettings);
    // ShowEntries includes ShowDate, so these two calls refresh the whole page.
    connect(&hub_, &TOrreryHub::controlsChanged, this, [this] {
        ShowEntries();
        ShowSettings();
    });
}

// Expects one of the three entries wired in WireEntries; whatever is neither the step nor the date
// is treated as the time. It does not guard itself against exceptions: both callers wrap it.
void TTimePage::TakeEntry(QLineEdit* entry) {
    TMainWindowState& state = hub_.State();
    if (entry == timeValue_) {
        // Hands over the field's text once more, because text placed there by setText sends no
        // textEdited; TakeStep then works with what the field shows.
        state.EditStepEntry(ToStdString(entry->text()));
        state.TakeStep();
    } else if (entry == date_) {
        state.EnterDate(ToStdString(entry->text()));
    } else {
        state.EnterTime(ToStdString(entry->text()));
    }
}

// Installed on the three entries alone, which is what makes the cast to QLineEdit valid. Moving on
// with Tab or the mouse takes the entry, while switching to another program or opening a context
// menu leaves a half-typed date untouched.
bool TTimePage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == date_) {
        ShowText(date_, hub_.State().DateFieldText());
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the window for another one, or for a menu, is no end of the entry.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto* entry = static_cast<QLineEdit*>(watched);
            // Qt does not support exceptions passing through its event dispatch, so the call is
            // wrapped here as GuardedSlot does for the signals.
            Guarded([this, entry] { TakeEntry(entry); });
        }
    }
    // The event is passed on in every case, so the entry still handles its own focus change, such
    // as showing the cursor.
    return QWidget::eventFilter(watched, event);
}

void TTimePage::ShowDate() {
    const TMainWindowState& state = hub_.State();
    ShowText(date_, state.DateFieldText());
    ShowText(time_, state.TimeFieldText());
    jd_->setText(ToQString(state.JDText()));
}

// Covers the step as well as the date, time and Julian Date. The label is set directly, since it
// has no cursor to preserve.
void TTimePage::ShowEntries() {
    const TMainWindowState& state = hub_.State();
    ShowText(timeValue_, state.StepEntry());
    stepText_->setText(ToQString(state.StepText()));
    ShowDate();
}

// Repeats the step value and its text from ShowEntries because timeSettingsChanged calls this
// function alone.
void TTimePage::ShowSettings() {
    const TMainWindowState& state = hub_.State();
    ShowText(timeValue_, state.StepEntry());
    stepText_->setText(ToQString(state.StepText()));
    // Unit codes without a button (10 and those without a unit) leave the buttons as they are.
    switches_.ShowAll();
    // Stopped leaves just start_ enabled; running or paused disables it and enables the other
    // three. During a pause start_ is therefore down but disabled, and pause_ remains available to
    // resume.
    const bool animating = state.Animation() != TAnimation::Stopped;
    start_->setEnabled(!animating);
    stop_->setEnabled(animating);
    pause_->setEnabled(animating);
    invert_->setEnabled(animating);
}

}  // namespace kestrane
