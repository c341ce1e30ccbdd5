#pragma once
// A prompter for tests: it records every message and answers questions from a
// script, so no test waits on a person.

#include <deque>
#include <string>
#include <vector>

#include "foundation/Prompter.h"

namespace kestrane::testing {

class TScriptedPrompter : public TPrompter {
public:
    // Answers for the next questions, in order; a question beyond the script
    // is answered No and recorded as unexpected.
    void AnswerNext(bool yes) { answers_.push_back(yes); }

    void Inform(const std::string& text) override { Informed.push_back(text); }
    bool Confirm(const std::string& text) override {
        Asked.push_back(text);
        if (answers_.empty()) {
            Unexpected.push_back(text);
            return false;
        }
        const bool yes = answers_.front();
        answers_.pop_front();
        return yes;
    }
    void Error(const std::string& text) override { Errors.push_back(text); }

    std::vector<std::string> Informed;
    std::vector<std::string> Asked;
    std::vector<std::string> Errors;
    std::vector<std::string> Unexpected;

private:
    std::deque<bool> answers_;
};

}  // namespace kestrane::testing
