#pragma once
// The picture as the image export makes it: the scene painted with colour
// scheme 2 and marker size 0 into a square image, and two header lines in its
// top-left corner (date and time with the Julian Date; the view plane with the
// centred body) in the complement of the background colour.

#include <string>

#include <QByteArray>
#include <QImage>

#include "app/ExportFormat.h"
#include "app/HeaderLines.h"
#include "engine/SolarSystem.h"

namespace kestrane {

// Paints the scene into a size x size image (font: Liberation Sans, the
// Arial-metric face, at the 8-point size of a 96-dpi screen) and writes the
// header lines at (round(size * 0.04), round(size * 0.03)). Needs a
// QGuiApplication. The engine does not keep the image's canvas.
QImage PaintExportImage(TSolarSystem& engine, int size, const TDateRec& date);

// The same picture as PaintExportImage, drawn through the same canvas as an
// SVG or PDF file of size x size pixels (PDF: points, one per pixel): lines,
// orbits and discs as paths, the texts as texts in the same font, dots of one
// colour merged into one path. The file's bytes; needs a QGuiApplication.
QByteArray PaintVectorPicture(TSolarSystem& engine, int size, const TDateRec& date, TExportFormat format);

// Writes the export picture into fileName in the format of its extension:
// PNG or BMP as WriteImageFile does, SVG or PDF whole or not at all (through
// a temporary file renamed over the target). Raises Exception for an
// extension of no picture format and the writers' errors.
void WriteExportPicture(TSolarSystem& engine, int size, const TDateRec& date, const std::string& fileName);

}  // namespace kestrane
