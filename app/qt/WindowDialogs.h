#pragma once
// The common dialogs of the main window behind an interface, so that the
// window runs in tests without a person: the program shows Qt's dialogs, a
// test answers from a script.

#include <optional>
#include <string>

#include "app/MainWindowState.h"
#include "engine/Canvas.h"

class QColor;
class QWidget;

namespace kestrane {

class TWindowDialogs {
public:
    virtual ~TWindowDialogs() = default;
    // The colour dialog preset with `color`; no value when cancelled.
    virtual std::optional<TColor> ChooseColor(TColor color) = 0;
    // "Open file" and "Save file" for documents, starting in the proposed
    // folder with the proposed name; no value when cancelled.
    virtual std::optional<std::string> OpenDocumentName(const TFileProposal& proposal) = 0;
    virtual std::optional<std::string> SaveDocumentName(const TFileProposal& proposal) = 0;
    // The about box, modal.
    virtual void ShowAbout() = 0;
};

// Qt's colour and file dialogs and the about box over `parent`.
class TQtWindowDialogs : public TWindowDialogs {
public:
    explicit TQtWindowDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<TColor> ChooseColor(TColor color) override;
    std::optional<std::string> OpenDocumentName(const TFileProposal& proposal) override;
    std::optional<std::string> SaveDocumentName(const TFileProposal& proposal) override;
    void ShowAbout() override;

private:
    QWidget* parent_;
};

// $00BBGGRR of a colour.
TColor FromQColor(const QColor& color);

}  // namespace kestrane
