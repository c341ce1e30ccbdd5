#pragma once
// The main window's common dialogs for tests: colours and file names come
// from a script, and every dialog's preset is recorded.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/qt/WindowDialogs.h"

namespace kestrane::testing {

class TScriptedDialogs : public TWindowDialogs {
public:
    // A dialog beyond the script is cancelled.
    std::deque<std::optional<TColor>> Colors;
    std::deque<std::optional<std::string>> FileNames;

    std::optional<TColor> ChooseColor(TColor color) override {
        ColorPresets.push_back(color);
        return Next(Colors);
    }
    std::optional<std::string> OpenDocumentName(const TFileProposal& proposal) override {
        Proposals.push_back(proposal);
        return Next(FileNames);
    }
    std::optional<std::string> SaveDocumentName(const TFileProposal& proposal) override {
        Proposals.push_back(proposal);
        return Next(FileNames);
    }
    void ShowAbout() override { ++Abouts; }

    std::vector<TColor> ColorPresets;
    std::vector<TFileProposal> Proposals;
    int Abouts = 0;

private:
    template <typename T>
    static std::optional<T> Next(std::deque<std::optional<T>>& script) {
        if (script.empty()) return std::nullopt;
        std::optional<T> answer = script.front();
        script.pop_front();
        return answer;
    }
};

}  // namespace kestrane::testing
