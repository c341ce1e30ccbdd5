#pragma once
// The description window in the running orrery: created once, owned by the
// main window; its place and stay-on-top come from "kx.ini" and return there; a
// document brings its text, background colour and visibility (a version 1.0
// document the text of its companion ".rtf") and takes them back when saved;
// "SBDescription" and "CBDescriptionStayOnTop" reach it through the hub.

#include <QObject>

#include "app/SceneWindow.h"

class QWidget;

namespace kestrane {

class TDescriptionForm;
class TOrreryHub;

class TDescriptionPlug : public QObject, public TSceneWindow {
    Q_OBJECT
public:
    // The window is a child of `owner` (the main window); the owner's actions
    // "ActOpen" and "ActSave" (Ctrl+O, Ctrl+S) work in it too.
    TDescriptionPlug(TOrreryHub& hub, QWidget& owner);
    ~TDescriptionPlug() override;

    void ApplySettings(const TSettings& settings) override;
    void CollectSettings(TSettings& settings) const override;
    void ApplyDocument(const TDocument& document, TDocumentVersion version) override;
    void CollectDocument(TDocument& document) const override;

private:
    void SetShown(bool shown);

    TOrreryHub& hub_;
    TDescriptionForm* form_;
};

}  // namespace kestrane
