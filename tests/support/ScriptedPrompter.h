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
    // Answers for the next "Save changes to X?" questions, in order; one
    // beyond the script is answered Cancel and recorded as unexpected.
    void ChooseNext(TSaveChoice choice) { choices_.push_back(choice); }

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
    TSaveChoice AskSaveChanges(const std::string& text) override {
        Asked.push_back(text);
        if (choices_.empty()) {
            Unexpected.push_back(text);
            return TSaveChoice::Cancel;
        }
        const TSaveChoice choice = choices_.front();
        choices_.pop_front();
        return choice;
    }

    std::vector<std::string> Informed;
    std::vector<std::string> Asked;
    std::vector<std::string> Errors;
    std::vector<std::string> Unexpected;

private:
    std::deque<bool> answers_;
    std::deque<TSaveChoice> choices_;
};

}  // namespace kestrane::testing
