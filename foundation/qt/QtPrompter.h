#pragma once
// The prompter of a running program: modal message boxes over a parent window.

#include "foundation/Prompter.h"

class QWidget;

namespace kestrane {

class TQtPrompter : public TPrompter {
public:
    // The boxes are centred on `parent` (the active window when nullptr).
    explicit TQtPrompter(QWidget* parent = nullptr) : parent_(parent) {}

    void Inform(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    void Error(const std::string& text) override;

private:
    QWidget* parent_;
};

}  // namespace kestrane
