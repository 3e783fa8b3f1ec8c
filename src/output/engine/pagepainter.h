#pragma once

#include "output/engine/pagemodel.h"

class QPainter;
class QPagedPaintDevice;

namespace output {

// Draws one page; `scale` is the number of device pixels per report unit.
void paintPage(QPainter& painter, const Page& page, double scale);

// Draws every page on a printer or PDF writer, after giving the device the
// model's paper without margins (the items carry the margins). False when
// the device cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const PageModel& model);

// Writes the pages as a PDF file; the file appears only when complete.
// On failure the reason is in *error.
bool writePdf(const QString& fileName, const PageModel& model, QString* error = nullptr);

} // namespace output
