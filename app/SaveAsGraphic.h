#pragma once
// The rules of the save-as-graphic dialog without its widgets: the proposed
// file from the current document, what the file name field shows, when "OK"
// may be pressed, the file finally written and the folder remembered.
// Folders are kept with their trailing separator, as the program folder is.

#include <string>
#include <string_view>

namespace kestrane {

// The proposal of an export: the document's name with the extension ".png"
// in the image folder; the image folder alone when there is no document or
// it is "last.sky" (any letter case), the scene saved at every exit.
std::string GraphicProposal(const std::string& documentName, const std::string& bitmapPath);

class TSaveAsGraphicState {
public:
    static constexpr int MinSize = 50;
    static constexpr int MaxSize = 4000;
    static constexpr int SizeStep = 50;

    // Takes a full file name: its folder becomes the dialog's folder; the
    // file name field shows it when its name part is not empty, else
    // "default.png".
    void SetProposal(const std::string& fullName);
    const std::string& FileNameText() const { return fileNameText_; }
    const std::string& Folder() const { return folder_; }
    // The name part of the last proposal, where the file dialog starts.
    std::string ProposedName() const;

    // "OK" is enabled while the field's text, trimmed, is not empty.
    static bool CanAccept(std::string_view text);

    // The file written for the field's text (trimmed): ".png" appended unless
    // the extension is that of a picture format (".png", ".bmp", ".svg",
    // ".pdf") in any letter case; a name without an
    // absolute folder is taken in the dialog's folder. The result's folder
    // becomes the dialog's folder.
    std::string FinalFileName(std::string_view text);

    // The side of the square image, kept within MinSize..MaxSize.
    void SetSize(int size);
    int Size() const { return size_; }

private:
    std::string fullName_;
    std::string folder_;
    std::string fileNameText_ = "default.png";
    int size_ = 500;
};

}  // namespace kestrane
