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

TTimePage::TTimePage(TOrreryHub& hub, QWidget* parent) : QWidget(parent), hub_(hub) {
    TMainWindowState& state = hub_.State();

    // --- group "&Time" ---
    QGroupBox* timeGroup = MakeGroup(QStringLiteral("GBTime"), QStringLiteral("&Time"), this);
    timeValue_ = MakeEntry(QStringLiteral("ETimeValue"), QStringLiteral("Time step value"), 44, timeGroup);
    units_ = new QButtonGroup(this);
    units_->setExclusive(true);
    auto* unitRow = new QHBoxLayout;
    unitRow->setSpacing(1);
    unitRow->addWidget(timeValue_);
    struct TUnitButton {
        const char* Name;
        const char* Caption;
        const char* Hint;
        int Code;
    };
    const TUnitButton unitButtons[] = {
        {"SBSidYears", "Y", "years", SiderealYearUnit},
        {"SBDays", "D", "days", DayUnit},
        {"SBHours", "H", "hours", HourUnit},
        {"SBMinutes", "M", "minutes", MinuteUnit},
    };
    for (const TUnitButton& u : unitButtons) {
        QToolButton* button = MakeButton(QString::fromLatin1(u.Name), QString::fromLatin1(u.Caption),
                                         QString::fromLatin1(u.Hint), timeGroup, true);
        button->setFixedWidth(21);
        units_->addButton(button, u.Code);
        unitRow->addWidget(button);
    }
    ShowChecked(units_->button(DayUnit), true);

    auto* stepLabel = MakeLabel(QStringLiteral("Label2"), QStringLiteral("Time step:"), timeGroup);
    stepText_ = MakeLabel(QStringLiteral("LTimeStep"), QString(), timeGroup);

    spin_ = new TSpinButton(QStringLiteral("SBDateUpDown"), QStringLiteral("time forward / backward"), timeGroup);
    date_ = MakeEntry(QStringLiteral("EDate"), QStringLiteral("Date"), 72, timeGroup);
    time_ = MakeEntry(QStringLiteral("ETime"), QStringLiteral("Time"), 44, timeGroup);
    QToolButton* now = MakeButton(QStringLiteral("SBNow"), QStringLiteral("N"), QStringLiteral("now"), timeGroup);
    QToolButton* zero =
        MakeButton(QStringLiteral("SBZero"), QStringLiteral("Z"), QStringLiteral("zero time"), timeGroup);
    realTime_ = MakeButton(QStringLiteral("SBRealTime"), QStringLiteral("R"), QStringLiteral("real time mode"),
                           timeGroup, true);
    auto* ut = MakeLabel(QStringLiteral("Label1"), QStringLiteral("UT"), timeGroup);
    jd_ = MakeLabel(QStringLiteral("JDLabel"), QStringLiteral("JD"), timeGroup);

    auto* dateGrid = new QGridLayout;
    dateGrid->setHorizontalSpacing(2);
    dateGrid->setVerticalSpacing(2);
    dateGrid->addWidget(spin_, 0, 0, 2, 1, Qt::AlignVCenter);
    dateGrid->addWidget(date_, 0, 1, 1, 2);
    dateGrid->addWidget(now, 0, 3);
    dateGrid->addWidget(time_, 1, 1);
    dateGrid->addWidget(ut, 1, 2);
    dateGrid->addWidget(zero, 1, 3);
    dateGrid->addWidget(realTime_, 1, 4);
    dateGrid->setColumnStretch(5, 1);

    auto* timeLayout = new QVBoxLayout(timeGroup);
    TightenGroupLayout(timeLayout);
    timeLayout->setSpacing(PageSpacing + 2);
    timeLayout->addLayout(unitRow);
    timeLayout->addWidget(stepLabel);
    timeLayout->addWidget(stepText_);
    timeLayout->addLayout(dateGrid);
    timeLayout->addWidget(jd_);

    // --- group "&Animate" ---
    QGroupBox* animateGroup = MakeGroup(QStringLiteral("GBAnimate"), QStringLiteral("&Animate"), this);
    const auto pictureButton = [&](const char* name, const char* hint, QStyle::StandardPixmap picture, bool checkable) {
        QToolButton* button =
            MakeButton(QString::fromLatin1(name), QString(), QString::fromLatin1(hint), animateGroup, checkable);
        button->setIcon(style()->standardIcon(picture));
        return button;
    };
    start_ = pictureButton("SBStartAnimate", "start", QStyle::SP_MediaPlay, true);
    stop_ = pictureButton("SBStopAnimate", "stop", QStyle::SP_MediaStop, false);
    pause_ = pictureButton("SBPauseAnimate", "wait", QStyle::SP_MediaPause, true);
    invert_ = pictureButton("SBInvert", "reverse", QStyle::SP_MediaSeekBackward, true);
    auto* animateLayout = new QHBoxLayout(animateGroup);
    TightenGroupLayout(animateLayout);
    for (QToolButton* button : {start_, stop_, pause_, invert_}) animateLayout->addWidget(button);
    animateLayout->addStretch(1);

    // --- "&Motion": the time scale of the theories and the minor bodies' motion ---
    QGroupBox* motionGroup = MakeGroup(QStringLiteral("GBMotion"), QStringLiteral("&Motion"), this);
    applyDeltaT_ =
        MakeCheckBox(QStringLiteral("CBApplyDeltaT"), QStringLiteral("Apply \u0394T (TT \u2212 UT)"), motionGroup);
    perturbed_ = MakeCheckBox(QStringLiteral("CBPerturbedMotion"),
                              QStringLiteral("Perturbed motion for named minor bodies"), motionGroup);
    auto* motionLayout = new QVBoxLayout(motionGroup);
    TightenGroupLayout(motionLayout);
    motionLayout->addWidget(applyDeltaT_);
    motionLayout->addWidget(perturbed_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    layout->setSpacing(PageSpacing + 2);
    layout->addWidget(timeGroup);
    layout->addWidget(animateGroup);
    layout->addStretch(1);
    // At the foot, below the stretch: the groups above keep their places.
    layout->addWidget(motionGroup);

    setTabOrder(timeValue_, spin_);
    setTabOrder(spin_, date_);
    setTabOrder(date_, time_);

    // --- what the controls do: one call into the state each ---
    for (QLineEdit* entry : {timeValue_, date_, time_}) {
        entry->installEventFilter(this);
        connect(entry, &QLineEdit::returnPressed, this, GuardedSlot([this, entry] { TakeEntry(entry); }));
    }
    connect(timeValue_, &QLineEdit::textEdited, this,
            GuardedSlot([&state](const QString& text) { state.EditStepEntry(ToStdString(text)); }));
    connect(units_, &QButtonGroup::idToggled, this, GuardedSlot([&state](int unit, bool down) {
                if (down) state.ChooseUnit(unit);
            }));
    // A press on the unit that is down already changes no state but takes
    // the step all the same.
    connect(units_, &QButtonGroup::idPressed, this,
            [this](int unit) { unitWasDown_ = units_->button(unit)->isChecked(); });
    connect(units_, &QButtonGroup::idClicked, this, GuardedSlot([this, &state](int unit) {
                if (std::exchange(unitWasDown_, false)) state.ChooseUnit(unit);
            }));
    connect(spin_, &TSpinButton::up, this, GuardedSlot([&state] { state.ArrowForward(); }));
    connect(spin_, &TSpinButton::down, this, GuardedSlot([&state] { state.ArrowBackward(); }));
    connect(now, &QToolButton::clicked, this, GuardedSlot([&state] { state.ShowNow(); }));
    connect(zero, &QToolButton::clicked, this, GuardedSlot([&state] { state.ZeroTime(); }));
    connect(realTime_, &QToolButton::toggled, this, GuardedSlot([&state](bool on) { state.SetRealTime(on); }));
    connect(start_, &QToolButton::toggled, this, GuardedSlot([&state](bool down) {
                if (down) {
                    state.StartAnimation();
                } else {
                    state.StopAnimation();
                }
            }));
    connect(stop_, &QToolButton::clicked, this, GuardedSlot([&state] { state.StopAnimation(); }));
    connect(pause_, &QToolButton::toggled, this, GuardedSlot([&state](bool down) { state.PauseAnimation(down); }));
    connect(invert_, &QToolButton::toggled, this, GuardedSlot([&state](bool down) { state.SetReverse(down); }));
    // Each recomputes and shows the scene (TMainWindowState::SetMotion).
    connect(applyDeltaT_, &QCheckBox::toggled, this,
            GuardedSlot([this, &state](bool on) { state.SetMotion(on, perturbed_->isChecked()); }));
    connect(perturbed_, &QCheckBox::toggled, this,
            GuardedSlot([this, &state](bool on) { state.SetMotion(applyDeltaT_->isChecked(), on); }));

    // --- what the page shows ---
    connect(&hub_, &TOrreryHub::dateShown, this, &TTimePage::ShowDate);
    connect(&hub_, &TOrreryHub::timeEntriesReset, this, &TTimePage::ShowEntries);
    connect(&hub_, &TOrreryHub::timeSettingsChanged, this, &TTimePage::ShowSettings);
    connect(&hub_, &TOrreryHub::controlsChanged, this, [this] {
        ShowEntries();
        ShowSettings();
    });
    ShowEntries();
    ShowSettings();
}

void TTimePage::TakeEntry(QLineEdit* entry) {
    TMainWindowState& state = hub_.State();
    if (entry == timeValue_) {
        state.EditStepEntry(ToStdString(entry->text()));
        state.TakeStep();
    } else if (entry == date_) {
        state.EnterDate(ToStdString(entry->text()));
    } else {
        state.EnterTime(ToStdString(entry->text()));
    }
}

bool TTimePage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == date_) {
        ShowText(date_, hub_.State().DateFieldText());
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the window for another one, or for a menu, is no end of the entry.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto* entry = static_cast<QLineEdit*>(watched);
            Guarded([this, entry] { TakeEntry(entry); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTimePage::ShowDate() {
    const TMainWindowState& state = hub_.State();
    ShowText(date_, state.DateFieldText());
    ShowText(time_, state.TimeFieldText());
    jd_->setText(ToQString(state.JDText()));
}

void TTimePage::ShowEntries() {
    const TMainWindowState& state = hub_.State();
    ShowText(timeValue_, state.StepEntry());
    stepText_->setText(ToQString(state.StepText()));
    ShowDate();
}

void TTimePage::ShowSettings() {
    const TMainWindowState& state = hub_.State();
    ShowText(timeValue_, state.StepEntry());
    stepText_->setText(ToQString(state.StepText()));
    // Codes without a button (10 and those without a unit) leave the buttons as they are.
    if (QAbstractButton* unit = units_->button(state.TimeUnit())) ShowChecked(unit, true);
    ShowChecked(realTime_, state.RealTime());
    ShowChecked(applyDeltaT_, hub_.Engine().ApplyDeltaT());
    ShowChecked(perturbed_, hub_.Engine().PerturbedMinorBodies());

    const bool animating = state.Animation() != TAnimation::Stopped;
    start_->setEnabled(!animating);
    ShowChecked(start_, animating);
    stop_->setEnabled(animating);
    pause_->setEnabled(animating);
    ShowChecked(pause_, state.Animation() == TAnimation::Paused);
    invert_->setEnabled(animating);
    ShowChecked(invert_, state.Reverse());
}

}  // namespace kestrane
