#include "rt/qt/print_job.hpp"

#include <cups/cups.h>

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>

namespace rt::qt {

namespace {

std::string lastError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : "the print scheduler did not answer";
}

// Names under which an option sets one and the same thing of a job: its paper, its sides. The
// print dialog names them `media` and `sides`; lpoptions keeps the paper mostly as `PageSize` (or
// `PageRegion`, `media-col`) and the sides as `Duplex`. A job carrying both names of one thing
// goes out as the scheduler picks, which took a saved Letter over the A4 the page is laid out for.
const std::initializer_list<const char*> kOneSetting[] = {
    {"media", "PageSize", "PageRegion", "media-col"},
    {"sides", "Duplex"},
};

// A job's options as the library takes them; an option whose setting is already there, under its
// own name or another of the same setting, keeps its value.
class Options {
public:
    Options() = default;
    ~Options() { cupsFreeOptions(count_, list_); }
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    void add(const char* name, const char* value) {
        if (!taken(name)) count_ = cupsAddOption(name, value, count_, &list_);
    }
    int count() const { return count_; }
    cups_option_t* list() const { return list_; }

private:
    // Whether the setting `name` makes is there already, under any of its names (compared as the
    // library compares option names, regardless of case).
    bool taken(const char* name) const {
        const auto has = [this](const char* n) { return cupsGetOption(n, count_, list_) != nullptr; };
        for (const auto& names : kOneSetting)
            if (std::any_of(names.begin(), names.end(), [&](const char* n) { return ::strcasecmp(n, name) == 0; }))
                return std::any_of(names.begin(), names.end(), has);
        return has(name);
    }

    cups_option_t* list_ = nullptr;
    int count_ = 0;
};

struct FreeDest {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

}  // namespace

std::string sendPdfJob(const std::string& printer, const std::string& pdfPath, const std::string& title,
                       const JobOptions& options) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(pdfPath.c_str(), "rb"), std::fclose);
    if (!file) return "the document to print cannot be read";
    // The scheduler knows queues only: an instance is its queue with the options saved for it
    // (the user's and the machine's lpoptions), which the library reads with the destination.
    const size_t slash = printer.find('/');
    const std::string queue = printer.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : printer.substr(slash + 1);
    const std::unique_ptr<cups_dest_t, FreeDest> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str()));
    if (!dest) return lastError();
    // The options chosen in the dialog first, then the destination's own that they leave open
    // (those that describe the printer rather than a job the library leaves out of the request):
    // a saved paper or sides never replaces the job's own under another name.
    Options list;
    for (const auto& [name, value] : options) list.add(name.c_str(), value.c_str());
    for (int i = 0; i < dest->num_options; ++i) list.add(dest->options[i].name, dest->options[i].value);
    // A queue that does not accept jobs answers the creation with an error and no job.
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), list.count(), list.list());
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
