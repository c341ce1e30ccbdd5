#pragma once
// The catalogue in the running orrery: the selection window, created once and
// owned by the main window, holds the one catalogue table, opened at start
// from "kx.ini" and written back at exit; documents of versions 1.0 to 1.6
// switch it (W9, W10). The group "&Other objects" of the Objects page works
// through it: "Add" and the Insert key, "Rem." and the Delete key, "Clear",
// "Data file", and "Show all objects" (read off the user-interface thread),
// whose state a document keeps (W1) and presses again after loading. The
// rules (which table a document opens, the states of "Show all objects")
// are in app/CataloguePlugState.h; this class binds them to the windows.

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "app/CataloguePlugState.h"
#include "app/OtherObjects.h"
#include "app/SceneWindow.h"

class QWidget;

namespace kestrane {

class TAllElementsLoader;
class TOrreryHub;
class TPrompter;
class TSelectObjectForm;

class TCataloguePlug : public QObject, public TSceneWindow {
    Q_OBJECT
public:
    // The selection window is a child of `owner` (the main window); the
    // name question of "Add" and the failures of "Show all objects" go to
    // `prompter`.
    TCataloguePlug(TOrreryHub& hub, TPrompter& prompter, QWidget& owner);
    ~TCataloguePlug() override;

    // Opens the table of the settings; a table that cannot be opened is
    // reported and stays closed, and the start goes on.
    void ApplySettings(const TSettings& settings) override;
    void CollectSettings(TSettings& settings) const override;
    void ApplyDocument(const TDocument& document, TDocumentVersion version) override;
    void CollectDocument(TDocument& document) const override;

private:
    // "Add": the selection window, then its chosen bodies through the name rule.
    void Add();
    // After "OK": the chosen bodies (more than AddsWithoutAsking only when
    // the user agrees, read with progress and Cancel) into the list; the
    // user is told how many had no orbit and were left out.
    void AddChosenBodies();
    static constexpr int AddsWithoutAsking = 2000;
    // "Data file": the data files dialog; on "OK" the new table, then "Add".
    void ChooseDataFile();
    // "Show all objects" down (read the catalogue) or up (no catalogue bodies).
    void ShowAllObjects(bool down);
    void AllObjectsRead(TCatalogueBodies bodies);
    void AllObjectsFailed(const QString& message);
    // One of the reads ended: the state's answer; the busy cursor ends with the last.
    TCataloguePlugState::TReadEnd ReadEnded(bool succeeded);
    // The document's table; one that cannot be opened leaves the catalogue
    // closed under the fallback database and no table name.
    void OpenDocumentTable(const TDocumentTable& table);
    void ReportTable();

    TOrreryHub& hub_;
    TPrompter& prompter_;
    QWidget& owner_;
    TSelectObjectForm* form_;
    std::unique_ptr<TAllElementsLoader> loader_;
    // The state's rules of "&Other objects".
    TOtherObjects& objects_;
    TCataloguePlugState state_;
};

}  // namespace kestrane
