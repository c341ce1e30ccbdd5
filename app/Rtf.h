#pragma once
// Rich text in the form the Windows rich-edit control stores it: RTF with
// code page 1252, read into a QTextDocument and written from one. Kept to
// what that control writes and reads: the font and colour tables, \'hh bytes,
// \uN with its fallback, \par, \line, \tab, \pard, \plain, \b, \i, \ul,
// \strike, \fs, \f, \cf, the four alignments and bullet or numbered
// paragraphs (\pntext and {\*\pn ...}). Unknown control words are ignored and
// unknown {\* ...} groups skipped. Needs Qt Gui only, and a QGuiApplication
// for the fonts of the document.
//
// The reader takes outside input (documents, companion files): it works in
// one pass without recursion, bounds the nesting of groups, and its memory
// grows with the input's size only.

#include <string>
#include <string_view>

class QTextDocument;

namespace kestrane {

// True when the bytes start as RTF does: "{\rtf".
bool IsRtf(std::string_view bytes);

// Replaces the document's content by the RTF's text and formatting. Returns
// false, leaving the document untouched, when the bytes are not RTF.
bool ReadRtf(std::string_view bytes, QTextDocument& document);

// ReadRtf, or, when the bytes are not RTF, their text as plain text in code
// page 1252 (the fallback of the rich-edit control); a line break at the
// very end adds no empty paragraph.
void ReadRtfOrPlainText(std::string_view bytes, QTextDocument& document);

// The whole document as RTF: 7-bit ASCII, one line per paragraph, each line
// ended by CR LF. Font sizes given in pixels are taken at 96 dots per inch.
std::string WriteRtf(const QTextDocument& document);

}  // namespace kestrane
