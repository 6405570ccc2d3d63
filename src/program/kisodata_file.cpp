/*
 * Describes the KISODATA settings record as sixty 30-byte slots bound to KISODATA_FIELD, and
 * offers its read and save.
 */
#include "program/kisodata_file.hpp"

namespace {

std::vector<settings::Field> kisodataFields() {
    using namespace kisodata::slot;
    std::vector<settings::Field> fields;
    // Slot k begins at byte 30k: slot 1 at 30, slot 60 at 1800 to 1829, inside the 2000-byte
    // record. Bytes 0 to 29 belong to no slot.
    for (int k = 1; k <= kCount; ++k)
        fields.push_back({kWidth * k, kWidth, [k](Quorvex& q) -> rt::Bytes& { return q.program.KISODATA_FIELD(k); }});
    return fields;
}

}  // namespace

const settings::SettingsFile& kisodataFile() {
    static const settings::SettingsFile file("XR_SYSTEM\\KISODATA", 2000, kisodataFields(),
                                             [](Quorvex& q) -> bool& { return q.program.KISODATA_LOADED; });
    return file;
}

void readKisodata(Quorvex& q) { kisodataFile().read(q); }

bool KISODATA_SAVE(Quorvex& q) { return kisodataFile().write(q); }
