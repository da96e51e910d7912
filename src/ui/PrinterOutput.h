#pragma once

#include "output/PrintDocument.h"

#include <QPrinter>

namespace glyvant {

// Prints pages first .. last (from 0) of the document on a printer, a new
// job from each of the document's job starts on (a PDF printer keeps one
// file). Progress per page; stops between pages and drops the job.
Status PrintOnPrinter(QPrinter& printer, const PrintDocument& document, std::size_t first, std::size_t last,
                      Progress& progress, const Cancel& cancel);

} // namespace glyvant
