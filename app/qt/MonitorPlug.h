#pragma once
// The monitor window in the running orrery: created once, owned by the main
// window, refreshed on every date, centre and body change; its place and
// stay-on-top come from "kx.ini" and return there, a document shows or hides
// it and chooses its body; "SBMonitor", "CBMonitorStayOnTop", a click in the
// minor-body list and the monitor's "Show" reach it through the hub.

#include <QObject>

#include "app/SceneWindow.h"

class QWidget;

namespace kestrane {

class TMonitorForm;
class TOrreryHub;

class TMonitorPlug : public QObject, public TSceneWindow {
    Q_OBJECT
public:
    // The window is a child of `owner` (the main window).
    TMonitorPlug(TOrreryHub& hub, QWidget& owner);
    ~TMonitorPlug() override;

    void ApplySettings(const TSettings& settings) override;
    void CollectSettings(TSettings& settings) const override;
    void ApplyDocument(const TDocument& document, TDocumentVersion version) override;
    void CollectDocument(TDocument& document) const override;
    void SceneChanged(const TSolarSystem& engine) override;

private:
    void SetShown(bool shown);

    TOrreryHub& hub_;
    TMonitorForm* form_;
};

}  // namespace kestrane
