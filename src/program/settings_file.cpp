#include "program/settings_file.hpp"

#include "program/file_error.hpp"
#include "rt/files.hpp"
#include "rt/text.hpp"

namespace settings {
namespace {

rt::Bytes readField(const rt::Bytes& record, const Field& f) {
    const rt::Bytes text = rt::field(record, f.offset, f.width);
    switch (f.reading) {
        case Reading::AsStored: return text;
        case Reading::Trimmed: return rt::trim(text);
        case Reading::FirstByte: return rt::left(rt::trim(text), 1);
    }
    return text;
}

}  // namespace

SettingsFile::SettingsFile(rt::Bytes name, int recordLength, std::vector<Field> fields, bool& (*loadedFlag)(Quorvex&),
                           MissingFile missing)
    : name_(std::move(name)),
      length_(recordLength),
      fields_(std::move(fields)),
      loaded_(loadedFlag),
      missing_(missing) {}

SettingsFile flagFile(rt::Bytes name, int recordLength, int width, std::function<rt::Bytes&(Quorvex&)> variable,
                      bool& (*loadedFlag)(Quorvex&), MissingFile missing) {
    return SettingsFile(std::move(name), recordLength, {{0, width, std::move(variable), Reading::Trimmed}}, loadedFlag,
                        missing);
}

ReadResult SettingsFile::read(Quorvex& q, rt::Form* owner) const {
    bool& readable = loaded_(q);
    readable = true;
    // The look at the name is the read's own: a name that cannot be looked at is reported as a
    // file that cannot be read, never taken for a missing one.
    const std::optional<rt::Bytes> content = storedRecord();
    if (!content) {
        readable = false;
        reportFileError(q, name_, owner);
        return ReadResult::NotRead;
    }
    if (!content->empty()) {
        for (const Field& f : fields_) f.variable(q) = readField(*content, f);
        return ReadResult::Stored;
    }
    if (missing_ == MissingFile::Create) {
        try {
            // A missing file is made empty; one already there is opened and left as it is.
            rt::RecordFile created(name_, length_, rt::RecordFile::OpenMode::CreateIfMissing);
        } catch (const rt::Error&) {
            // Nothing was stored, so nothing is at stake: the first write reports the folder.
        }
    }
    return ReadResult::NothingStored;
}

ReadResult SettingsFile::readWhereAFileStands(Quorvex& q, rt::Form* owner) const {
    loaded_(q) = true;
    try {
        if (!rt::fileExists(name_)) return ReadResult::NothingStored;
    } catch (const rt::Error&) {
        // Not known to be missing: the read looks again and reports the file.
    }
    return read(q, owner);
}

std::optional<rt::Bytes> SettingsFile::storedRecord() const {
    rt::Bytes content;
    try {
        if (!rt::lookAtFile(name_)) return content;
        content = rt::readWholeFile(name_);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
    if (content.empty()) return content;
    // Less than one record is a damaged file, not an empty one: rewriting it from blank fields
    // would lose what it still holds.
    if (content.size() < static_cast<size_t>(length_)) return std::nullopt;
    content.resize(static_cast<size_t>(length_));
    return content;
}

rt::Bytes SettingsFile::fieldText(const rt::Bytes& record, size_t k) const { return readField(record, fields_.at(k)); }

rt::Bytes SettingsFile::record(Quorvex& q) const {
    rt::Bytes record(static_cast<size_t>(length_), '\0');
    for (const Field& f : fields_) {
        const rt::Bytes& value = f.variable(q);
        rt::setField(record, f.offset, f.width, f.reading == Reading::Trimmed ? rt::trim(value) : value);
    }
    return record;
}

bool SettingsFile::writeOrRaise(Quorvex& q, rt::Form* owner) const {
    if (!loaded_(q)) {  // never blank a record that could not be read
        reportFileError(q, name_, owner);
        return false;
    }
    const rt::Bytes first = record(q);
    rt::Bytes content = rt::fileExists(name_) ? rt::readWholeFile(name_) : rt::Bytes();
    if (content.size() < first.size()) content.resize(first.size(), '\0');
    content.replace(0, first.size(), first);
    rt::writeFileAtomic(name_, content);
    return true;
}

bool SettingsFile::write(Quorvex& q, rt::Form* owner) const {
    try {
        return writeOrRaise(q, owner);
    } catch (const rt::Error&) {
        reportFileError(q, name_, owner);
        return false;
    }
}

}  // namespace settings
