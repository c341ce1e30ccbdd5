#pragma once
// The prompter of a running program: modal message boxes over a parent window.

#include <QString>
#include <string>

#include "foundation/Prompter.h"

class QWidget;

namespace kestrane {

// The text of a message box: line breaks written as CR LF or a lone CR (as
// the program's questions are) become the line feeds Qt breaks lines at.
QString MessageBoxText(const std::string& text);

class TQtPrompter : public TPrompter {
public:
    // The boxes are centred on `parent` (the active window when nullptr).
    explicit TQtPrompter(QWidget* parent = nullptr) : parent_(parent) {}

    void Inform(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    void Error(const std::string& text) override;
    TSaveChoice AskSaveChanges(const std::string& text) override;

    // While the program ends on a termination signal no box may wait for a
    // person: messages go to the standard error stream and questions are
    // answered No. For every prompter of the program.
    static void SetQuiet(bool quiet);
    static bool Quiet();

private:
    QWidget* parent_;
};

}  // namespace kestrane
