#include "rt/qt/print_job.hpp"

#include <cups/cups.h>

#include <cstdio>
#include <memory>

namespace rt::qt {

namespace {

std::string lastError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : "the print scheduler did not answer";
}

}  // namespace

std::string sendPdfJob(const std::string& queue, const std::string& pdfPath, const std::string& title,
                       const JobOptions& options) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(pdfPath.c_str(), "rb"), std::fclose);
    if (!file) return "the document to print cannot be read";
    cups_option_t* list = nullptr;
    int count = 0;
    for (const auto& [name, value] : options) count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
    // A queue that does not accept jobs answers the creation with an error and no job.
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), count, list);
    cupsFreeOptions(count, list);
    if (job <= 0) return lastError();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        const std::string why = lastError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return why;
    }
    char buffer[65536];
    bool written = true;
    for (size_t n; written && (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, n) == HTTP_STATUS_CONTINUE;
    written = written && !std::ferror(file.get());
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
    if (!written || finished > IPP_STATUS_OK_CONFLICTING) {
        const std::string why = written ? lastError() : "the document could not be sent whole";
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return why;
    }
    return "";
}

}  // namespace rt::qt
