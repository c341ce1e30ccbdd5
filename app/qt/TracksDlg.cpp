/*
 * Lets the user edit the engine's list of tracks. ShowTracks must come first: it stores the
 * engine's address and fills the body choice, and until then both buttons do nothing. Adding and
 * removing work directly on engine_->Tracks, rebuild the list through Refresh and then emit
 * tracksChanged. List rows and vector indices must stay in step, because removal uses the selected
 * row as an index. The dialog does not own the engine, which must outlive its use here.
 */
#include "app/qt/TracksDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/NumberText.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

TTracksDlg::TTracksDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TracksDlg"));
    setWindowTitle(QStringLiteral("Tracks"));
    tracks_ = new QListWidget(this);
    tracks_->setObjectName(QStringLiteral("LBTracks"));
    tracks_->setAccessibleName(QStringLiteral("Tracks"));
    body_ = new QComboBox(this);
    body_->setObjectName(QStringLiteral("CBBody"));
    body_->setAccessibleName(QStringLiteral("Body"));
    span_ = new QSpinBox(this);
    span_->setObjectName(QStringLiteral("SESpan"));
    span_->setAccessibleName(QStringLiteral("Days either side of the date"));
    // The range comes before the value because a spin box clips to its current range, which by
    // default ends at 99.
    span_->setRange(1, static_cast<int>(TTrack::MaxHalfSpan));
    span_->setValue(static_cast<int>(TTrack::DefaultHalfSpan));
    span_->setSuffix(QStringLiteral(" days"));
    add_ = new QPushButton(QStringLiteral("&Add"), this);
    add_->setObjectName(QStringLiteral("AddBtn"));
    add_->setAccessibleName(QStringLiteral("Add"));
    remove_ = new QPushButton(QStringLiteral("&Remove"), this);
    remove_->setObjectName(QStringLiteral("RemoveBtn"));
    remove_->setAccessibleName(QStringLiteral("Remove"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    close->setAccessibleName(QStringLiteral("Close"));

    auto* listLabel = new QLabel(QStringLiteral("&Tracks:"), this);
    listLabel->setBuddy(tracks_);
    auto* form = new QFormLayout;
    auto* bodyLabel = new QLabel(QStringLiteral("&Body:"), this);
    bodyLabel->setBuddy(body_);
    form->addRow(bodyLabel, body_);
    auto* spanLabel = new QLabel(QStringLiteral("&Either side:"), this);
    spanLabel->setBuddy(span_);
    form->addRow(spanLabel, span_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(tracks_);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(add_, &QPushButton::clicked, this, GuardedSlot([this] { AddTrack(); }));
    connect(remove_, &QPushButton::clicked, this, GuardedSlot([this] { RemoveTrack(); }));
    connect(tracks_, &QListWidget::currentRowChanged, this, [this](int row) { remove_->setEnabled(row >= 0); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TTracksDlg::AddTrack() {
    // The index is -1 when the body list is empty.
    if (engine_ == nullptr || body_->currentIndex() < 0) return;
    TTrack track;
    track.Body = ToStdString(body_->currentText());
    track.HalfSpan = span_->value();
    // The step between marks follows from the chosen span; the user does not enter it.
    track.Step = DefaultTrackStep(track.HalfSpan);
    engine_->Tracks.push_back(track);
    Refresh();
    // Refresh dropped the selection, so the new track, the last row, is selected here, which also
    // enables Remove.
    tracks_->setCurrentRow(tracks_->count() - 1);
    emit tracksChanged();
}

void TTracksDlg::RemoveTrack() {
    const int row = tracks_->currentRow();
    // The upper bound matters if Tracks has become shorter since the list was last filled.
    if (engine_ == nullptr || row < 0 || row >= static_cast<int>(engine_->Tracks.size())) return;
    // With three tracks and row 1 selected, this erases the second one.
    engine_->Tracks.erase(engine_->Tracks.begin() + row);
    Refresh();
    emit tracksChanged();
}

void TTracksDlg::ShowTracks(TSolarSystem& engine) {
    engine_ = &engine;
    body_->clear();
    for (const std::string& name : engine.TrackableBodies()) body_->addItem(ToQString(name));
    Refresh();
}

void TTracksDlg::Refresh() {
    tracks_->clear();
    for (const TTrack& track : engine_->Tracks) {
        tracks_->addItem(ToQString(track.Body + ", " + FormatGeneral(track.HalfSpan) +
                                   " days either side, marks every " + FormatGeneral(track.Step) + " days"));
    }
    // Clearing leaves no current row, and no signal comes if there was none before, so the button
    // is set here too.
    remove_->setEnabled(tracks_->currentRow() >= 0);
}

}  // namespace kestrane
