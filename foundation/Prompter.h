#pragma once
// The questions and messages a window puts to the user, as an interface, so
// that the rules behind the windows run and are tested without a person: the
// program answers through message boxes, a test from a script.

#include <string>

namespace kestrane {

// The answers to "Save changes to X?".
enum class TSaveChoice { Save, Discard, Cancel };

class TPrompter {
public:
    virtual ~TPrompter() = default;
    // A message with one "OK" button.
    virtual void Inform(const std::string& text) = 0;
    // A question with the buttons Yes and No; true on Yes.
    virtual bool Confirm(const std::string& text) = 0;
    // An error message (error icon, one "OK" button).
    virtual void Error(const std::string& text) = 0;
    // A question with the buttons Save, Discard and Cancel. A prompter
    // without the third button answers Yes as Save and No as Discard.
    virtual TSaveChoice AskSaveChanges(const std::string& text) {
        return Confirm(text) ? TSaveChoice::Save : TSaveChoice::Discard;
    }
};

}  // namespace kestrane
