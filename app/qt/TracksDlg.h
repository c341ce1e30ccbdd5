#pragma once
// The small window "Tracks": the tracks of the scene, one line each (body and
// days either side of the date); a body and a span to add one, and removal.
// Each button changes the engine's Tracks once; the main window repaints.

#include <QDialog>

#include "engine/SolarSystem.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace kestrane {

class TTracksDlg : public QDialog {
    Q_OBJECT

public:
    explicit TTracksDlg(QWidget* parent = nullptr);

    // Shows the engine's tracks and the bodies that can have one; the buttons
    // then change engine.Tracks until the next Show.
    void ShowTracks(TSolarSystem& engine);

signals:
    // A track was added or removed.
    void tracksChanged();

private:
    // "Add": a track of the chosen body over the chosen span.
    void AddTrack();
    // "Remove": the chosen track.
    void RemoveTrack();
    void Refresh();

    TSolarSystem* engine_ = nullptr;
    QComboBox* body_ = nullptr;
    QSpinBox* span_ = nullptr;
    QListWidget* tracks_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace kestrane
