#pragma once
// One print job handed to the system's print scheduler (CUPS) through its own library: a PDF
// document sent to a queue, the scheduler's answer checked at each step, so that a queue that
// refuses jobs (or a scheduler that is gone) is seen at once and never taken for a job printed.
#include <string>
#include <utility>
#include <vector>

namespace rt::qt {

using JobOptions = std::vector<std::pair<std::string, std::string>>;

// Sends the PDF file at pdfPath as one job named `title` to `printer`, a queue or one of its
// instances ("QUEUE/INSTANCE": the queue with options of its own, saved with lpoptions). The job
// goes to the queue with the printer's saved options under `options` (name, value), which win.
// An option that sets what an earlier one sets under another name (the paper: media, PageSize,
// PageRegion, media-col; the sides: sides, Duplex) is left out, so a saved paper or sides never
// replaces the caller's; every other saved option applies.
// Returns "" once the scheduler has taken the whole document, else its reason.
std::string sendPdfJob(const std::string& printer, const std::string& pdfPath, const std::string& title,
                       const JobOptions& options);

}  // namespace rt::qt
