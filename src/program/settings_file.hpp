#pragma once
// One description per settings file: its name, the length of its one record, and the fields of
// that record with the variable each one fills. Reading and writing follow the same table, so a
// field can never be read from one place and written to another.
//
// The rules every settings file shares:
// - A missing or empty file holds nothing: the variables keep their start values. Most settings
//   files are then left behind empty, as their writers expect.
// - A file that cannot be read or looked at (a folder of that name, no access, a share that
//   cannot answer) or that is shorter than one record is reported in the "ERROR" box naming it
//   and counts as not read: its write refuses (and reports) for the rest of the run, so stored
//   values are never replaced by blank ones.
// - A write replaces record 1 and keeps whatever follows it, through a temporary file, so a
//   failure leaves the file as it was; a failure is reported.
#include <functional>
#include <optional>
#include <vector>

#include "program/quorvex.hpp"

namespace settings {

// How a field's text reaches its variable.
enum class Reading {
    AsStored,   // the whole field, trailing blanks included; written as it is
    Trimmed,    // blanks around it removed, when read and when written
    FirstByte,  // the first byte of the trimmed field (a key); written as it is
};

struct Field {
    int offset;  // bytes from the start of the record
    int width;
    std::function<rt::Bytes&(Quorvex&)> variable;
    Reading reading = Reading::AsStored;
};

enum class MissingFile {
    Create,  // a missing file is left behind empty
    Leave,
};

enum class ReadResult {
    Stored,         // the record was read into the variables
    NothingStored,  // missing or empty: the variables keep their values
    NotRead,        // unreadable or short: reported, never rewritten in this run
};

class SettingsFile {
public:
    // `loadedFlag` is the file's own flag in the program's state: false while the file could not be
    // read in this run.
    SettingsFile(rt::Bytes name, int recordLength, std::vector<Field> fields, bool& (*loadedFlag)(Quorvex&),
                 MissingFile missing = MissingFile::Create);

    const rt::Bytes& name() const { return name_; }
    int recordLength() const { return length_; }
    const std::vector<Field>& fields() const { return fields_; }
    bool loaded(Quorvex& q) const { return loaded_(q); }
    MissingFile missing() const { return missing_; }

    // Reads record 1 into the variables and sets the loaded flag; only a record read changes the
    // variables. A box belongs to `owner` (the main window when null).
    ReadResult read(Quorvex& q, rt::Form* owner = nullptr) const;
    // The same for a file whose readers pass over its name where no file stands there (nothing,
    // or a folder): then the variables keep their values, the file counts as read and no box
    // shows. A name that cannot be looked at is read, and reported as the read reports it.
    ReadResult readWhereAFileStands(Quorvex& q, rt::Form* owner = nullptr) const;

    // Record 1 as the file holds it, without a box and without the variables (for a program that
    // only reads the setting): empty when the file is missing or empty, nothing when it cannot be
    // read or is shorter than one record.
    std::optional<rt::Bytes> storedRecord() const;
    // Field k's text in `record`, read as the field says.
    rt::Bytes fieldText(const rt::Bytes& record, size_t k) const;

    // Record 1 as the variables give it: each field left-justified and blank-padded, zero bytes
    // where no field lies.
    rt::Bytes record(Quorvex& q) const;

    // Stores record 1 from the variables. Refuses (reported) while the file is not read; a
    // failure is reported. Returns whether the record was stored.
    bool write(Quorvex& q, rt::Form* owner = nullptr) const;
    // The same, but a failed write raises its error for the caller's own message.
    bool writeOrRaise(Quorvex& q, rt::Form* owner = nullptr) const;

private:
    rt::Bytes name_;
    int length_;
    std::vector<Field> fields_;
    bool& (*loaded_)(Quorvex&);
    MissingFile missing_;
};

// A settings file that keeps one setting (a switch, a mode, a count, a folder): one text of `width`
// bytes at the start of its record, read and written trimmed.
SettingsFile flagFile(rt::Bytes name, int recordLength, int width, std::function<rt::Bytes&(Quorvex&)> variable,
                      bool& (*loadedFlag)(Quorvex&), MissingFile missing = MissingFile::Create);

}  // namespace settings
